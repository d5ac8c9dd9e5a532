#pragma once
// Switches a designer-chosen list of labels between the general font and the
// Russian one: at start-up when the language is Russian, and on every language
// change while enabled. Lives beside the MultiLanguageManager. A scene keeps one
// list: a second manager in it (the language screen's) names the scene's list in
// `sharedList` instead of holding a shorter copy of its own.
#include "localization/LanguageEnum.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/FontName.hpp"

#include <cstdint>
#include <vector>

namespace platform {
class Text;
}

namespace game {

class MultiLanguageManager;

class ChangeTextFont : public platform::Component {
public:
    platform::Ref<MultiLanguageManager> multiLanguageManager;  // on this object, taken on creation
    std::vector<platform::Ref<platform::Text>> textMeshList;
    platform::FontName fontTextGeneral;
    platform::FontName fontTextRussian;
    platform::Ref<ChangeTextFont> sharedList;  // when set: its labels and fonts, not these

    // The labels and fonts this component applies (the shared list's when it has one).
    const ChangeTextFont& list() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override { InitializeChangeFont(); }

private:
    void InitializeChangeFont();
    void ChangeFont(const platform::FontName& font);
    void OnChangeFontText(LanguageEnum lang);

    uint32_t token_ = 0;
};

}  // namespace game
