/*
 * Looks up the label each time the component is enabled, then writes the localized text for
 * keyText into it. Both SetLanguageText forms end in the one taking a key, which asks the
 * localization service for the text. The label must have been found first, so a call before the
 * first enable only logs an error.
 */
#include "localization/CustomLanguageText.hpp"

#include "platform/loc/LocalizationService.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Text.hpp"

namespace game {
using namespace platform;

void CustomLanguageText::onEnable() {
    textMesh.reset(object().getComponent<Text>());
    if (!textMesh) Log::errorf("{}: CustomLanguageText needs a Text on the same object", object().path());
    SetLanguageText();
}

void CustomLanguageText::SetLanguageText() { SetLanguageText(keyText.key); }

void CustomLanguageText::SetLanguageText(const std::string& newKeyLanguage) {
    Text* label = textMesh.get();
    if (!label) {
        Log::errorf("{}: CustomLanguageText.SetLanguageText(\"{}\") before the label was enabled; nothing is shown",
                    object().path(), newKeyLanguage);
        return;
    }
    // CustomText is read at the time of the call, so a change to it shows only after the next call
    // or enable. With CustomText "Cave", a text "{0} done" becomes "Cave done".
    label->setText(runtime().service<LocalizationService>().text(newKeyLanguage, std::string_view(CustomText)));
}

}  // namespace game

PLATFORM_REGISTER(CustomLanguageText) {
    using game::CustomLanguageText;
    // The cast below picks the overload that takes a key, since the method name alone is
    // ambiguous.
    r.component<CustomLanguageText>("CustomLanguageText")
        .field("keyText", &CustomLanguageText::keyText)
        .field("CustomText", &CustomLanguageText::CustomText)
        .method("SetLanguageText",
                static_cast<void (CustomLanguageText::*)(const std::string&)>(&CustomLanguageText::SetLanguageText))
        .checkArg([](const nlohmann::json& arg, platform::FieldContext& ctx) {
            platform::checkLocalizationKey(arg.get<std::string>(), ctx);
        });
}
