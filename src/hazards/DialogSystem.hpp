#pragma once
// A dialog area: walking into it freezes the game and shows its lines one by one
// on the dialog panel, each with the speaker's portrait on the left or the right.
// The panel's button advances; after the last line the game resumes and the area
// switches itself off.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/SpriteName.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class DialogSystem : public platform::Component {
public:
    std::vector<bool> isLeft;                     // per line: portrait in the left slot
    std::vector<std::string> dialogs;             // the lines, shown as written
    std::vector<platform::SpriteName> dialogImage;  // per line: the speaker's portrait
    int32_t currentDiag = 0;                      // the line on screen
    platform::Ref<platform::SceneObject> dialogUI;
    platform::Ref<platform::Text> dialogText;
    platform::Ref<platform::Image> imageUIperson1;  // left slot
    platform::Ref<platform::Image> imageUIperson2;  // right slot
    bool on = false;                              // this area's dialog is open

    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

    // Bindable: the panel's button. One button may serve several areas; only the open one moves on.
    void AdvanceButton();

private:
    void showLine(int32_t k);
    int32_t lineCount() const { return static_cast<int32_t>(dialogs.size()); }
};

}  // namespace game
