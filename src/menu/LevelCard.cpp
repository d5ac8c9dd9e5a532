/*
 * Fills the card from the preferences at each show, so it needs no refresh of its own when
 * statistics change. Two separate tests choose the visible parts: a best time above zero means
 * won, and a stored count of present coins means played. shownLevel changes together with the
 * panel, which lets LevelBestTime tell whose card is open.
 */
#include "menu/LevelCard.hpp"

#include "level/LevelStats.hpp"
#include "platform/loc/LocalizedText.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

#include <algorithm>
#include <string>

namespace game {
using namespace platform;

namespace {
// Accepts null, so a card may leave out optional texts.
void setShown(LocalizedText* text, bool on) {
    if (text) text->object().setActive(on);
}
}  // namespace

void LevelCard::show(int level) {
    const PrefsStore& prefs = runtime().prefs();
    const int32_t best = prefs.getInt(LevelStats::bestStepsKey(level));
    const bool won = best > 0;
    // Tests for the key, not its value: a played level without coins still shows "0/0".
    const bool played = prefs.hasKey(LevelStats::coinsPresentKey(level));
    if (title.get()) title->setArguments({std::to_string(level)});
    if (bestTime.get()) bestTime->setArguments({LevelStats::formatSteps(best)});
    setShown(bestTime.get(), won);
    if (notWon.get()) notWon->setActive(!won);
    // Negative stored counts are shown as 0.
    if (coins.get())
        coins->setArguments({std::to_string(std::max(prefs.getInt(LevelStats::bestCoinsKey(level)), 0)),
                             std::to_string(std::max(prefs.getInt(LevelStats::coinsPresentKey(level)), 0))});
    setShown(coins.get(), played);
    if (deaths.get()) deaths->setArguments({std::to_string(std::max(prefs.getInt(LevelStats::deathsKey(level)), 0))});
    if (panel.get()) panel->setActive(true);
    shownLevel = level;
}

void LevelCard::hide() {
    if (panel.get()) panel->setActive(false);
    // Makes a later HideCard from a node with a nonzero level do nothing.
    shownLevel = 0;
}

}  // namespace game

PLATFORM_REGISTER(LevelCard) {
    using game::LevelCard;
    r.component<LevelCard>("LevelCard")
        .required("panel", &LevelCard::panel)
        .field("title", &LevelCard::title)
        .field("bestTime", &LevelCard::bestTime)
        .field("notWon", &LevelCard::notWon)
        .field("coins", &LevelCard::coins)
        .field("deaths", &LevelCard::deaths)
        .field("shownLevel", &LevelCard::shownLevel);
}
