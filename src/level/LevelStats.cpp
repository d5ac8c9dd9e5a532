/*
 * Measures a run through a level and keeps its records in the prefs, under keys built from the
 * scene's build index. start counts the pickups and subscribes to the GameManager's win and
 * failure notifications; fixed steps are then counted until the win. A run broken off by a revive
 * is parked in the carry keys by onDestroy and picked up by a later start, which clears them.
 */
#include "level/LevelStats.hpp"

#include "core/PrefsKeys.hpp"
#include "hazards/MoneyScript.hpp"
#include "level/GameManager.hpp"
#include "player/Player.hpp"
#include "player/SaturatingInt.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Text.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace game {
using namespace platform;

namespace {

// A run interrupted by a revive: its level, steps and coins, read back once by the reloaded level.
constexpr std::string_view kCarryLevel = "Stats.Carry.Level";
constexpr std::string_view kCarrySteps = "Stats.Carry.Steps";
constexpr std::string_view kCarryCoins = "Stats.Carry.Coins";

// All three go together, so that no part of an old run is left behind.
void forgetCarry(PrefsStore& prefs) {
    prefs.deleteKey(kCarryLevel);
    prefs.deleteKey(kCarrySteps);
    prefs.deleteKey(kCarryCoins);
}

}  // namespace

// Index 3 gives "Stats.3.BestSteps". Changing a format leaves values stored under the old key
// unread.
std::string LevelStats::bestStepsKey(int index) { return fmt::format("Stats.{}.BestSteps", index); }
std::string LevelStats::bestCoinsKey(int index) { return fmt::format("Stats.{}.BestCoins", index); }
std::string LevelStats::coinsPresentKey(int index) { return fmt::format("Stats.{}.CoinsPresent", index); }
std::string LevelStats::deathsKey(int index) { return fmt::format("Stats.{}.Deaths", index); }

std::string LevelStats::formatSteps(int32_t steps) {
    // 3761 steps are 7522 hundredths: 1 minute, 75 % 60 = 15 seconds and 22 over, shown as
    // 1:15.22. The 64-bit type keeps the doubling from overflowing, and negative counts become 0.
    const int64_t hundredths = int64_t{std::max(steps, 0)} * 2;  // a step is 0.02 s
    return fmt::format("{}:{:02}.{:02}", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
}

// Clears indices 0 to sceneCount - 1, so records at higher indices stay.
void LevelStats::forget(PrefsStore& prefs, int sceneCount) {
    for (int i = 0; i < sceneCount; ++i)
        for (const std::string& key : {bestStepsKey(i), bestCoinsKey(i), coinsPresentKey(i), deathsKey(i)})
            prefs.deleteKey(key);
    forgetCarry(prefs);
}

void LevelStats::start() {
    index_ = scene().buildIndex();
    PrefsStore& prefs = runtime().prefs();
    // Counted first, because the carried coins are clamped to it below.
    coinsPresent = activePickups();
    prefs.setInt(coinsPresentKey(index_), coinsPresent);
    // A carry from another level is ignored but still deleted, so it cannot turn up in a later
    // run.
    if (prefs.hasKey(kCarryLevel) && prefs.getInt(kCarryLevel) == index_) {
        steps = std::max(prefs.getInt(kCarrySteps), 0);
        coinsTaken = std::clamp(prefs.getInt(kCarryCoins), 0, coinsPresent);
    }
    forgetCarry(prefs);
    if (GameManager* gm = GameManager::Instance(runtime())) {
        manager_.reset(gm);
        winToken_ = gm->OnWinned.add([this] { onWin(); });
        failToken_ = gm->OnFailed.add([this] { onFail(); });
    }
    if (newBest) newBest->setActive(false);
}

void LevelStats::fixedUpdate() {
    const Player* player = Player::Instance(runtime());
    // Only steps spent in the Moving state count.
    if (won || !player || player->myState != playerState::Moving) return;
    steps = saturatingAdd(steps, 1);
}

int32_t LevelStats::activePickups() const {
    int32_t active = 0;
    for (const MoneyScript* coin : scene().findObjectsOfType<MoneyScript>())
        if (coin->object().activeInHierarchy()) ++active;
    return active;
}

int32_t LevelStats::coinsSoFar() const {
    // Pickups no longer active count as taken. With 20 present, 7 carried over and 15 active, the
    // result is 7 + 5 = 12.
    const int32_t hidden = std::max(coinsPresent - activePickups(), 0);
    return std::min(saturatingAdd(coinsTaken, hidden), coinsPresent);
}

void LevelStats::onWin() {
    // A second pass would add the hidden coins to a coinsTaken that already includes them.
    if (won) return;
    won = true;
    coinsTaken = coinsSoFar();
    PrefsStore& prefs = runtime().prefs();
    const std::string bestKey = bestStepsKey(index_);
    // A missing or non-positive record is beaten by any run; otherwise a tie is not enough:
    // against 3000, 2999 wins and 3000 does not.
    const bool beaten = !prefs.hasKey(bestKey) || prefs.getInt(bestKey) <= 0 || steps < prefs.getInt(bestKey);
    if (beaten) prefs.setInt(bestKey, steps);
    prefs.setInt(bestCoinsKey(index_), std::max(prefs.getInt(bestCoinsKey(index_)), coinsTaken));
    if (newBest) newBest->setActive(beaten);
    if (runTime) runTime->setText(formatSteps(steps));
}

void LevelStats::onFail() {
    PrefsStore& prefs = runtime().prefs();
    prefs.setInt(deathsKey(index_), saturatingAdd(std::max(prefs.getInt(deathsKey(index_)), 0), 1));
}

void LevelStats::onDestroy() {
    if (GameManager* gm = manager_.get()) {
        gm->OnWinned.remove(winToken_);
        gm->OnFailed.remove(failToken_);
    }
    // The level unloads: a revive reloads it with the run still going.
    PrefsStore& prefs = runtime().prefs();
    // Only an unfinished run with a revive pending is parked; otherwise the next start begins from
    // zero.
    if (won || !prefs.hasKey(keys::Revived)) return;
    prefs.setInt(kCarryLevel, index_);
    prefs.setInt(kCarrySteps, steps);
    prefs.setInt(kCarryCoins, coinsSoFar());
}

}  // namespace game

PLATFORM_REGISTER(LevelStats) {
    using game::LevelStats;
    r.component<LevelStats>("LevelStats")
        .field("newBest", &LevelStats::newBest)
        .field("runTime", &LevelStats::runTime)
        .state("steps", &LevelStats::steps)
        .state("coinsPresent", &LevelStats::coinsPresent)
        .state("coinsTaken", &LevelStats::coinsTaken)
        .state("won", &LevelStats::won);
}
