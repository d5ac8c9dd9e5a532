#include "menu/LevelBestTime.hpp"

#include "level/LevelStats.hpp"
#include "menu/LevelCard.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Text.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace game {
using namespace platform;

void LevelBestTime::start() {
    Text* text = label.get();
    if (!text) return;
    const PrefsStore& prefs = runtime().prefs();
    const int32_t steps = prefs.getInt(LevelStats::bestStepsKey(level));
    text->object().setActive(steps > 0);
    if (steps > 0) text->setText(LevelStats::formatSteps(steps));
    if (Text* count = coins.get()) {
        SceneObject* row = count->object().parent() ? count->object().parent() : &count->object();
        row->setActive(steps > 0);
        if (steps > 0)
            count->setText(fmt::format("{}/{}", std::max(prefs.getInt(LevelStats::bestCoinsKey(level)), 0),
                                       std::max(prefs.getInt(LevelStats::coinsPresentKey(level)), 0)));
    }
}

void LevelBestTime::ShowCard() {
    if (LevelCard* card = scene().findObjectOfType<LevelCard>(true)) card->show(level);
}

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
        .field("coins", &LevelBestTime::coins)
        .method("ShowCard", &LevelBestTime::ShowCard)
        .method("HideCard", &LevelBestTime::HideCard);
}
