/*
 * Shows a level's stored best step count as a time, read once at start, and passes the node's
 * selection on to the scene's LevelCard, looked up at each call.
 */
#include "menu/LevelBestTime.hpp"

#include "level/LevelStats.hpp"
#include "menu/LevelCard.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Text.hpp"

namespace game {
using namespace platform;

void LevelBestTime::start() {
    Text* text = label.get();
    if (!text) return;
    const int32_t steps = runtime().prefs().getInt(LevelStats::bestStepsKey(level));
    text->object().setActive(steps > 0);
    if (steps > 0) text->setText(LevelStats::formatSteps(steps));
}

void LevelBestTime::ShowCard() {
    if (LevelCard* card = scene().findObjectOfType<LevelCard>(true)) card->show(level);
}

// Hides the card only while it still shows this level. If selection moves from level 3 to 4 and
// node 4 shows its card first, shownLevel is 4 and node 3 leaves it open.
void LevelBestTime::HideCard() {
    LevelCard* card = scene().findObjectOfType<LevelCard>(true);
    if (card && card->shownLevel == level) card->hide();
}

}  // namespace game

PLATFORM_REGISTER(LevelBestTime) {
    using game::LevelBestTime;
    r.component<LevelBestTime>("LevelBestTime")
        .field("level", &LevelBestTime::level)
        .required("label", &LevelBestTime::label)
        .method("ShowCard", &LevelBestTime::ShowCard)
        .method("HideCard", &LevelBestTime::HideCard);
}
