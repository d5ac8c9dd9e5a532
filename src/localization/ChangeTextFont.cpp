/*
 * Gives a list of labels one of two fonts, depending on the language of the MultiLanguageManager
 * on the same object. awake finds that manager, onEnable and onDisable keep a listener on it, and
 * both start-up and a language change end in ChangeFont. Labels and fonts are read through list(),
 * so a shared list replaces both together.
 */
#include "localization/ChangeTextFont.hpp"

#include "localization/MultiLanguageManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/ui/Text.hpp"

namespace game {
using namespace platform;

void ChangeTextFont::awake() {
    multiLanguageManager.reset(object().getComponent<MultiLanguageManager>());
    if (!multiLanguageManager)
        Log::errorf("{}: ChangeTextFont needs a MultiLanguageManager on the same object; fonts stay as they are",
                    object().path());
}

void ChangeTextFont::onEnable() {
    if (MultiLanguageManager* m = multiLanguageManager.get())
        token_ = m->OnChangeLanguage.add([this](LanguageEnum lang) { OnChangeFontText(lang); });
}

void ChangeTextFont::onDisable() {
    // token_ is zero when onEnable found no manager, and then there is no listener to remove.
    if (MultiLanguageManager* m = multiLanguageManager.get(); m && token_) m->OnChangeLanguage.remove(token_);
    token_ = 0;
}

// Follows sharedList a single step, so references can't loop: with A naming B and B naming C, A
// uses its own list and B uses C's, provided C names none.
const ChangeTextFont& ChangeTextFont::list() const {
    const ChangeTextFont* shared = sharedList.get();
    return shared && shared != this && !shared->sharedList ? *shared : *this;
}

void ChangeTextFont::InitializeChangeFont() {
    if (sharedList && sharedList->sharedList)
        Log::errorf("{}: ChangeTextFont.sharedList names a component that shares another's list; this one applies "
                    "its own",
                    object().path());
    const MultiLanguageManager* m = multiLanguageManager.get();
    // Other languages leave the labels as they are here; the general font is set only by a change
    // notification.
    if (m && m->Language == LanguageEnum::Russian) ChangeFont(list().fontTextRussian);
}

void ChangeTextFont::OnChangeFontText(LanguageEnum lang) {
    ChangeFont(lang == LanguageEnum::Russian ? list().fontTextRussian : list().fontTextGeneral);
}

void ChangeTextFont::ChangeFont(const FontName& font) {
    for (const Ref<Text>& label : list().textMeshList)
        if (Text* t = label.get()) t->setFont(font.name);
}

}  // namespace game

PLATFORM_REGISTER(ChangeTextFont) {
    using game::ChangeTextFont;
    r.component<ChangeTextFont>("ChangeTextFont")
        .field("textMeshList", &ChangeTextFont::textMeshList)
        .field("fontTextGeneral", &ChangeTextFont::fontTextGeneral)
        .field("fontTextRussian", &ChangeTextFont::fontTextRussian)
        .field("sharedList", &ChangeTextFont::sharedList);
}
