#pragma once
// LocalizedText: the localization service's own label. It shows `key`'s text in
// the current language on the Text of its object, and follows every language
// change while it is enabled. Optional:
//  - `argumentFrom`: another label whose text is the argument {0} ("{0}%" over a
//    label that code fills with digits); followed whenever that label changes;
//  - `keyFromText`: the key is whatever code last wrote into this label (a dialog
//    box that is given keys), so that code can stay unaware of languages.
#include "platform/loc/LocalizationKey.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class LocalizationService;
class Registry;
class Text;

class LocalizedText : public Component {
public:
    LocalizationKey key;
    std::vector<std::string> arguments;  // {0}, {1}, ... unless argumentFrom gives {0}
    Ref<Text> argumentFrom;
    bool keyFromText = false;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    // Shows the text again (the language or an argument changed).
    void refresh();
    // Replaces the arguments and writes the label at once, even while it is hidden, so
    // that whoever reads it before it shows sees the new text.
    void setArguments(std::vector<std::string> values);

    static void registerType(Registry& r);

private:
    LocalizationService& service() const;

    Text* label_ = nullptr;
    uint32_t token_ = 0;
    uint32_t sourceVersion_ = 0;  // argumentFrom's version last shown
    uint32_t ownVersion_ = 0;     // our label's version right after we wrote it
    std::string writtenKey_;      // keyFromText: the key code wrote
};

}  // namespace platform
