#include "hazards/TimerMisc.hpp"

#include "level/GameManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Text.hpp"
#include "player/Player.hpp"

#include <string>

namespace game {
using namespace platform;

void TimerMisc::onEnable() { routine_ = startRoutine(countDown()); }

void TimerMisc::start() {
    GameManager* gm = GameManager::Instance(runtime());
    const ComponentType* t = type() ? type() : runtime().registry().typeOf(*this);  // also when added from code
    const MethodInfo* off = t ? t->method("turnOff") : nullptr;
    if (!gm || !off) return;
    // A designer-style call on this very component, so the hooks skip it once the timer is gone.
    EventHook::Call call;
    call.target = object().handle();
    call.component = this;
    call.method = off;
    call.targetPath = object().path();
    call.methodName = off->name;
    gm->LoseGame.addCall(call);
    gm->WinGame.addCall(call);
}

void TimerMisc::onDisable() {
    // What was counted leaves the budget; a later enable starts from the rest.
    // Switched off, it counts no further, also when only the component is disabled.
    time -= i;
    if (routine_) stopRoutine(routine_);
    routine_ = {};
}

void TimerMisc::turnOff() { object().setActive(false); }

void TimerMisc::show(int32_t seconds) {
    if (Text* t = myText.get()) t->setText(std::to_string(seconds));
}

TimedRoutine TimerMisc::countDown() {
    Log::info("Started");
    i = 0;
    show(time);
    while (i <= time) {
        co_await WaitSeconds{1.0};
        show(time - i);
        ++i;
    }
    // A timer placed before the level controller is enabled, and may run out,
    // before the player is spawned: it fires once the level is built.
    if (!Player::Instance(runtime())) co_await NextFrame{};
    timeFinishedFeel.invoke();
    if (Player* p = Player::Instance(runtime()))
        p->TakeDmg(1);
    else
        Log::errorf("'{}': the countdown ran out, but the level has no player to take the damage", object().path());
}

}  // namespace game

PLATFORM_REGISTER(TimerMisc) {
    using game::TimerMisc;
    r.component<TimerMisc>("TimerMisc")
        .field("time", &TimerMisc::time)
        .field("timeFinishedFeel", &TimerMisc::timeFinishedFeel)
        .field("myText", &TimerMisc::myText)
        .field("i", &TimerMisc::i)
        .method("turnOff", &TimerMisc::turnOff);
}
