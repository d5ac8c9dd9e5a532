#include "menu/LevelBestTime.hpp"

#include "level/LevelStats.hpp"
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

}  // namespace game

PLATFORM_REGISTER(LevelBestTime) {
    using game::LevelBestTime;
    r.component<LevelBestTime>("LevelBestTime")
        .field("level", &LevelBestTime::level)
        .required("label", &LevelBestTime::label);
}
