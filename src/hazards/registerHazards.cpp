/*
 * Gathers the registration blocks of the hazard components behind one function. The first list
 * declares the blocks, which are defined in the components' own source files, and registerHazards
 * then runs them against the given registry.
 */
#include "hazards/registerHazards.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(BlocaoTarget);
PLATFORM_REGISTERED(CheckPoint);
PLATFORM_REGISTERED(ColisionDamagePlayer);
PLATFORM_REGISTERED(DelayedHide);
PLATFORM_REGISTERED(DestructOnCollide);
PLATFORM_REGISTERED(DialogSystem);
PLATFORM_REGISTERED(Enemy);
PLATFORM_REGISTERED(FlyingBlock);
PLATFORM_REGISTERED(MoneyScript);
PLATFORM_REGISTERED(OnCollideFeel);
PLATFORM_REGISTERED(PatrolScript);
PLATFORM_REGISTERED(RotatingEnemie);
PLATFORM_REGISTERED(SideBlock);
PLATFORM_REGISTERED(StepEvent);
PLATFORM_REGISTERED(SwimZone);
PLATFORM_REGISTERED(TimerMisc);
PLATFORM_REGISTERED(UppingBlock);
PLATFORM_REGISTERED(WinCollider);

namespace game {

// A new component needs three things: its PLATFORM_REGISTER block, a PLATFORM_REGISTERED line
// above and a call here. Left out of this list, its block is not run by this function, even if it
// is declared above.
void registerHazards(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(BlocaoTarget, r);
    PLATFORM_CALL_REGISTER(CheckPoint, r);
    PLATFORM_CALL_REGISTER(ColisionDamagePlayer, r);
    PLATFORM_CALL_REGISTER(DelayedHide, r);
    PLATFORM_CALL_REGISTER(DestructOnCollide, r);
    PLATFORM_CALL_REGISTER(DialogSystem, r);
    PLATFORM_CALL_REGISTER(Enemy, r);
    PLATFORM_CALL_REGISTER(FlyingBlock, r);
    PLATFORM_CALL_REGISTER(MoneyScript, r);
    PLATFORM_CALL_REGISTER(OnCollideFeel, r);
    PLATFORM_CALL_REGISTER(PatrolScript, r);
    PLATFORM_CALL_REGISTER(RotatingEnemie, r);
    PLATFORM_CALL_REGISTER(SideBlock, r);
    PLATFORM_CALL_REGISTER(StepEvent, r);
    PLATFORM_CALL_REGISTER(SwimZone, r);
    PLATFORM_CALL_REGISTER(TimerMisc, r);
    PLATFORM_CALL_REGISTER(UppingBlock, r);
    PLATFORM_CALL_REGISTER(WinCollider, r);
}

}  // namespace game
