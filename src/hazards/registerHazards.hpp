#pragma once
namespace platform {
class Registry;
}

namespace game {

// Registers every component type of this folder (BlocaoTarget, CheckPoint, ColisionDamagePlayer, DelayedHide, DestructOnCollide, DialogSystem, Enemy, FlyingBlock, MoneyScript, OnCollideFeel, PatrolScript, RotatingEnemie, SideBlock, StepEvent, TimerMisc, UppingBlock, WinCollider).
void registerHazards(platform::Registry& r);

}  // namespace game
