/*
 * Runs the player as a small state machine: while Moving, each frame steers from the stick, turns
 * the body and probes the ground, while Winning and Dead hold it still. Jumps from the key, the
 * on-screen button and the buffer all go through performJump(). They rest on shared flags:
 * isGrounded is the latest probe, grounded outlasts it by a short grace, canJump is spent by a
 * jump and restored by a probe that finds ground, and bufferedJumpLeft_ remembers an early press.
 * Health running out leads to die(), which starts the GameManager's fail phase.
 */
#include "player/Player.hpp"

#include "core/PrefsKeys.hpp"
#include "hazards/Enemy.hpp"
#include "level/GameManager.hpp"
#include "player/Joystick_Inputs.hpp"
#include "player/SaturatingInt.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace game {
using namespace platform;

// --- Creation and start ----------------------------------------------------------

void Player::awake() { claimInstance(this); }

void Player::onDestroy() { releaseInstance(this); }

void Player::start() {
    // Must come before AddMoney below, which shows the balance through moneyUI.
    if (GameManager* gm = GameManager::Instance(runtime())) {
        moneyUI = gm->MoneyUI;
        reviveImg = gm->ReviveImg;
    }
    PrefsStore& prefs = runtime().prefs();
    const Vec3 at = transform().position();
    // The starting position serves as the checkpoint until something else writes these keys.
    prefs.setFloat(keys::CheckpointX, at.x);
    prefs.setFloat(keys::CheckpointY, at.y);
    scale = transform().lossyScale();
    rb.reset(object().getComponent<Rigidbody2D>());
    InputJ.reset(Joystick_Inputs::Instance(runtime()));
    // The saved balance is added with isLoading set, so it counts neither as money earned on this
    // map nor as a pickup that fires onAddMoney.
    AddMoney(prefs.getInt(keys::Money), true);
}

// --- Every frame ---------------------------------------------------------------------

void Player::update() {
    // A press that closes a dialog or resumes a pause with the jump key is the
    // panel's, not a jump: no jump while the game is frozen or on the frame it thaws.
    const bool frozen = runtime().time().timeScale() == 0.f || frozenLastFrame_;
    // Counted down before the key is read, so a press made in this frame keeps its full time.
    if (bufferedJumpLeft_ > 0.f) bufferedJumpLeft_ -= runtime().time().deltaTime();
    if (runtime().input().getButtonDown("Jump") && !frozen) {
        // isGrounded still holds the previous frame's probe, as groundProbe() runs further down. A
        // press is buffered only if it was made in the air and refused; one within the grace jumps
        // at once.
        const bool inTheAir = !isGrounded && myState == playerState::Moving;
        if (!performJump() && inTheAir) bufferedJumpLeft_ = jumpBufferSeconds + kBufferSlackSeconds;
        // Listeners hear of the press even when no jump came of it, just as with Jump().
        JumpEvent.notify();
    }
    switch (myState) {
        case playerState::Moving:
            if (_canMove) joystickMovement();
            facing();
            groundProbe();
            break;
        case playerState::Winning:
            holdStill();
            break;
        case playerState::Dead:
            if (CanCount) reviveCountdown();
            holdStill();
            break;
    }
}

// Stored after update(), so the next update() still knows this frame was frozen even if the time
// scale is restored before it runs.
void Player::lateUpdate() { frozenLastFrame_ = runtime().time().timeScale() == 0.f; }

void Player::holdStill() {
    if (rb) rb->setVelocity({0.f, 0.f});
}

void Player::joystickMovement() {
    // Only the stick's direction counts; how far it is pushed does not.
    const Vec2 v = InputJ ? InputJ->JoystickVec * 1.5f : Vec2{};
    const float len = v.length();
    // A push of (0.3, 0.4) gives 0.6 of the speed and (0.2, 0) gives all of it; the factor 1.5
    // cancels out. A push near zero gives 0, which stops the walk and avoids a division by zero.
    const float a = len > 0.00001f ? v.x / len : 0.f;
    if (!rb) return;
    // The vertical speed is passed through, or steering would cancel gravity and jumps.
    rb->setVelocity({speed * a, rb->velocity().y});
    if (anim) anim->setBool("Walk", std::fabs(rb->velocity().x) >= kFacingThreshold);
}

// Between the two thresholds nothing changes, so a player who stops keeps facing the way it last
// walked.
void Player::facing() {
    if (!rb) return;
    const float vx = rb->velocity().x;
    if (vx > kFacingThreshold)
        transform().setLocalScale(scale);
    else if (vx < -kFacingThreshold)
        transform().setLocalScale({-scale.x, scale.y, scale.z});
}

void Player::groundProbe() {
    const Vec3 feet = myFeet ? myFeet->transform().position() : transform().position();
    isGrounded = PhysicsWorld::of(*this).overlapCircle(feet.xy(), feetSize, groundLayer.bits) != nullptr;
    if (!isGrounded) {
        if (anim) anim->setBool("Grounded", false);
        // Each frame in the air starts its own timer, and grounded falls when one of them ends
        // with the feet still off the floor.
        startRoutine(groundGrace());
        return;
    }
    canJump = true;
    if (anim) anim->setBool("Grounded", true);
    // grounded is still set while standing, or when contact returns before the grace clears it, so
    // the landing effect does not repeat then.
    if (!grounded) {
        touchGroundFeel.invoke();
        grounded = true;
    }
    // Comes last because performJump() refuses unless grounded and canJump have been restored
    // above.
    landBufferedJump();
}

// The jump pressed just before touching down. Only on the way down: right after
// a take-off the feet still overlap the floor, and a second press there must not
// stack a second impulse on the first.
void Player::landBufferedJump() {
    if (bufferedJumpLeft_ <= 0.f) return;
    if (rb && rb->velocity().y > 0.f) return;
    bufferedJumpLeft_ = 0.f;
    performJump();
}

// Lets a jump start just after walking off an edge.
TimedRoutine Player::groundGrace() {
    co_await WaitSeconds{kGroundGraceSeconds};
    // Checked again after the wait, since the feet may have found the floor in the meantime.
    if (!isGrounded) grounded = false;
}

// The picture shows the share of time left: 2 seconds of 5 fill 0.4 of it. Once the time is up,
// clearing canRevive makes Revive() do nothing, and the HUD is hidden.
void Player::reviveCountdown() {
    if (timeRevive > 0.f) {
        timeRevive -= runtime().time().deltaTime();
        if (reviveImg) reviveImg->setFillAmount(timeRevive / reviveTimeMax);
        return;
    }
    canRevive = false;
    if (GameManager* gm = GameManager::Instance(runtime()))
        if (gm->uiHUD) gm->uiHUD->setActive(false);
}

// --- Operations ------------------------------------------------------------------------

void Player::Jump() {
    performJump();
    JumpEvent.notify();
}

bool Player::performJump() {
    // Tests grounded rather than isGrounded, which is what lets the grace work. canJump then stops
    // a second jump in the air while the grace still holds grounded true.
    if (!grounded || myState == playerState::Dead || !canJump) return false;
    if (rb) {
        // Falling speed is cleared first, so a jump taken late in the grace gets the same take-off
        // as one from the floor.
        rb->setVelocity({rb->velocity().x, 0.f});
        rb->addImpulse({0.f, Jumpforce});
    }
    onJumpFeel.invoke();
    if (anim) anim->setTrigger("Jump");
    canJump = false;
    // The press has been answered; left in place, it could fire another jump on landing.
    bufferedJumpLeft_ = 0.f;
    return true;
}

void Player::TakeDmg(int amount) {
    // The subtraction saturates, so a huge amount cannot wrap Health round to a positive number.
    Health = saturatingSub(Health, amount);
    onTakeDmgFeel.invoke();
    if (Health <= 0) die();
}

// The bounce off an enemy skips performJump(), since it happens without ground under the feet. It
// leaves canJump and the buffer as they were.
void Player::causeDamage(Enemy& target) {
    onHitEnemy.invoke();
    target.TakeDmg(damage);
    if (rb) {
        rb->setVelocity({rb->velocity().x, 0.f});
        rb->addImpulse({0.f, Jumpforce});
    }
    if (anim) anim->setTrigger("Jump");
}

void Player::causeDamage(SceneObject* target) {
    if (Enemy* enemy = target ? target->getComponent<Enemy>() : nullptr) causeDamage(*enemy);
}

void Player::die() {
    // Later hits still lower Health, but the death effects and the fail phase start once per
    // death.
    if (myState == playerState::Dead) return;
    myState = playerState::Dead;
    bufferedJumpLeft_ = 0.f;
    if (anim) anim->setTrigger("Die");
    onDieFeel.invoke();
    // Nothing may react to the body any more: hazards, pickups, the goal.
    if (rb) {
        const std::vector<Collider*> colliders = rb->colliders();  // disabling edits the body's list
        for (Collider* c : colliders) c->setEnabled(false);
    }
    // Reaches colliders on this object that are not in the body's list, including when there is no
    // body.
    for (const auto& c : object().components())
        if (auto* collider = dynamic_cast<Collider*>(c.get())) collider->setEnabled(false);
    // With no collider under it, gravity would pull the body through the floor
    // between the frames that hold it still: it stays where it died.
    if (rb) {
        rb->setGravityScale(0.f);
        rb->setVelocity({0.f, 0.f});
    }
    if (GameManager* gm = GameManager::Instance(runtime())) startRoutine(gm->FailPhase());
}

void Player::Revive() {
    if (!canRevive) return;
    if (GameManager* gm = GameManager::Instance(runtime())) gm->PlayerRevive();
}

void Player::showMoney() {
    if (moneyUI) moneyUI->setText("$" + std::to_string(Money));
}

void Player::AddMoney(int amount, bool isLoading) {
    PrefsStore& prefs = runtime().prefs();
    // Income is added on each call, loading included, while ThisMapMoney grows by amount alone:
    // Money 100, amount 5 and Income 2 give 107 and 5 more for the map. The sum is made in 64 bits
    // so that it cannot overflow before the clamp.
    Money = clampToInt32(int64_t{Money} + amount + prefs.getInt(keys::Income));
    prefs.setInt(keys::Money, Money);
    showMoney();
    if (isLoading) return;
    ThisMapMoney = saturatingAdd(ThisMapMoney, amount);
    onAddMoney.invoke();
}

void Player::RemoveMoney(int amount) {
    onRemoveMoney.invoke();
    Money = saturatingSub(Money, amount);
    runtime().prefs().setInt(keys::Money, Money);
    showMoney();
}

void Player::Win() {
    onWinFeel.invoke();
    myState = playerState::Winning;
}

}  // namespace game

PLATFORM_REGISTER(Player) {
    using game::Player;
    r.enumeration<game::playerState>("playerState", {"Moving", "Winning", "Dead"});
    // causeDamage is overloaded, so the cast at the end picks the SceneObject form; the Enemy one
    // is for direct calls.
    r.component<Player>("Player")
        .field("onJumpFeel", &Player::onJumpFeel)
        .field("onFallWater", &Player::onFallWater)
        .field("SurprisedFeel", &Player::SurprisedFeel)
        .field("onTakeDmgFeel", &Player::onTakeDmgFeel)
        .field("onDieFeel", &Player::onDieFeel)
        .field("onHitEnemy", &Player::onHitEnemy)
        .field("onAddMoney", &Player::onAddMoney)
        .field("onRemoveMoney", &Player::onRemoveMoney)
        .field("touchGroundFeel", &Player::touchGroundFeel)
        .field("onWinFeel", &Player::onWinFeel)
        .field("Money", &Player::Money)
        .field("Health", &Player::Health)
        .field("speed", &Player::speed)
        .field("damage", &Player::damage)
        .field("Jumpforce", &Player::Jumpforce)
        .field("jumpBufferSeconds", &Player::jumpBufferSeconds)
        .required("myFeet", &Player::myFeet)
        .field("groundLayer", &Player::groundLayer)
        .field("feetSize", &Player::feetSize)
        .required("anim", &Player::anim)
        .state("moneyUI", &Player::moneyUI)
        .state("myState", &Player::myState)
        .state("rb", &Player::rb)
        .state("reviveImg", &Player::reviveImg)
        .state("isGrounded", &Player::isGrounded)
        .state("InputJ", &Player::InputJ)
        .state("scale", &Player::scale)
        .state("grounded", &Player::grounded)
        .state("canJump", &Player::canJump)
        .state("canRevive", &Player::canRevive)
        .state("CanCount", &Player::CanCount)
        .state("timeRevive", &Player::timeRevive)
        .state("reviveTimeMax", &Player::reviveTimeMax)
        .state("ThisMapMoney", &Player::ThisMapMoney)
        .state("_canMove", &Player::_canMove)
        .method("Jump", &Player::Jump)
        .method("TakeDmg", &Player::TakeDmg)
        .method("RemoveMoney", &Player::RemoveMoney)
        .method("Revive", &Player::Revive)
        .method("Win", &Player::Win)
        .method("causeDamage", static_cast<void (Player::*)(platform::SceneObject*)>(&Player::causeDamage));
}
