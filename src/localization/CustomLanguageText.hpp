#pragma once
// Fills the text label of its object with a localized text that takes one
// argument, `CustomText`, as "{0}" (the level-completed caption gets the level's
// name). It does not follow language changes: the label is written when the
// component is enabled and when an operation is called.
#include "platform/loc/LocalizationKey.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <string>

namespace platform {
class Text;
}

namespace game {

class CustomLanguageText : public platform::Component {
public:
    platform::Ref<platform::Text> textMesh;  // the label on this object, taken on every enable
    platform::LocalizationKey keyText;
    std::string CustomText;

    void onEnable() override;

    // Shows keyText's text.
    void SetLanguageText();
    // Shows another key's text once; keyText stays, so the next enable shows it again.
    void SetLanguageText(const std::string& newKeyLanguage);
};

}  // namespace game
