#pragma once
// LevelStats: what a player replays a level for. Counts the level's time in
// physics steps (frame-exact, the same on every machine and in a replay), the
// coins taken of the coins present and the deaths, and keeps the best of each
// won run in the preferences, per build index. A revive continues the run it
// interrupted: the steps and coins so far are carried across the reload; a
// restart or an entry from the map starts a new one.
#include "platform/hook/Notifier.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>
#include <string>

namespace platform {
class PrefsStore;
class Text;
}  // namespace platform

namespace game {

class GameManager;

class LevelStats : public platform::Component {
public:
    // Win panel: "NEW BEST" shown when the run beat the stored time, and the run's time.
    platform::Ref<platform::SceneObject> newBest;  // may be absent
    platform::Ref<platform::Text> runTime;         // may be absent

    int32_t steps = 0;         // physics steps of this run while the character could move
    int32_t coinsPresent = 0;  // active pickups when the level started
    int32_t coinsTaken = 0;    // found at the win: pickups hidden since
    bool won = false;

    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

    // Preference keys of level `index` (a build index).
    static std::string bestStepsKey(int index);
    static std::string bestCoinsKey(int index);
    static std::string coinsPresentKey(int index);
    static std::string deathsKey(int index);
    // "1:05.42": minutes, seconds and hundredths of `steps` physics steps.
    static std::string formatSteps(int32_t steps);
    // Removes every key this component writes, for a reset of the progress.
    static void forget(platform::PrefsStore& prefs, int sceneCount);

private:
    void onWin();
    void onFail();
    int32_t activePickups() const;
    // Coins taken so far in this run: those carried over plus the pickups hidden since the start.
    int32_t coinsSoFar() const;

    int index_ = 0;
    platform::Ref<GameManager> manager_;
    platform::Notifier<>::Token winToken_ = 0, failToken_ = 0;
};

}  // namespace game
