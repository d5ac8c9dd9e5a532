#pragma once
// Player: the character the level spawns. Turns the stick and the jump inputs
// into motion of its physics body, probes the ground under its feet, flips to
// face where it goes and drives its animator. Also carries what the rest of the
// game calls on it: damage and death, the revive window shown with the lose
// panel, the money balance with its label, and the win.
#include "core/Singleton.hpp"
#include "platform/hook/EventHook.hpp"
#include "platform/hook/Notifier.hpp"
#include "platform/math/Vec.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>

namespace platform {
class Animator;
class Image;
class Rigidbody2D;
class Text;
}  // namespace platform

namespace game {

class Enemy;
class Joystick_Inputs;

enum class playerState { Moving = 0, Winning = 1, Dead = 2 };

class Player : public platform::Component, public Singleton<Player> {
public:
    static constexpr float kGroundGraceSeconds = 0.1f;
    static constexpr float kFacingThreshold = 0.5f;  // |vx| above this turns the character
    // Frame times summed in floats fall a hair short of the buffer they fill.
    static constexpr float kBufferSlackSeconds = 1e-4f;

    // Feedback.
    platform::EventHook onJumpFeel;
    platform::EventHook onFallWater;
    // Every jump request, performed or not (code subscribers only).
    platform::Notifier<> JumpEvent;
    platform::EventHook SurprisedFeel;
    platform::EventHook onTakeDmgFeel;
    platform::EventHook onDieFeel;
    platform::EventHook onHitEnemy;
    platform::EventHook onAddMoney;
    platform::EventHook onRemoveMoney;
    platform::EventHook touchGroundFeel;
    platform::EventHook onWinFeel;
    // Resources and stats.
    int32_t Money = 0;
    int32_t Health = 1;
    float speed = 5.f;     // world units per second
    int32_t damage = 1;    // dealt by a stomp
    float Jumpforce = 8.f;  // upward impulse of a jump and of a stomp bounce
    // A jump pressed in the air at most this long (scaled seconds) before the
    // feet touch down jumps on landing; 0 turns the buffer off.
    float jumpBufferSeconds = 0.1f;
    // Ground probe and presentation.
    platform::Ref<platform::SceneObject> myFeet;
    platform::LayerMask groundLayer;
    float feetSize = 0.2f;  // probe radius, world units
    platform::Ref<platform::Animator> anim;
    // Runtime.
    platform::Ref<platform::Text> moneyUI;
    playerState myState = playerState::Moving;
    platform::Ref<platform::Rigidbody2D> rb;
    platform::Ref<platform::Image> reviveImg;
    bool isGrounded = false;
    platform::Ref<Joystick_Inputs> InputJ;
    platform::Vec3 scale{1, 1, 1};
    bool grounded = false;
    bool canJump = false;
    bool canRevive = true;
    bool CanCount = false;
    float timeRevive = 5.f;
    float reviveTimeMax = 5.f;
    int32_t ThisMapMoney = 0;
    bool _canMove = true;

    static Player* Instance(const platform::Runtime& runtime) { return Singleton<Player>::Instance(runtime); }

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    void Jump();
    void TakeDmg(int amount);
    // The stomp on an enemy touched from above.
    void causeDamage(Enemy& target);
    // Bindable form: the stomp on the Enemy of that object (none: nothing).
    void causeDamage(platform::SceneObject* target);
    void AddMoney(int amount, bool isLoading);
    void RemoveMoney(int amount);
    void Revive();
    void Win();

private:
    void joystickMovement();
    void facing();
    void groundProbe();
    void reviveCountdown();
    void die();
    void holdStill();
    void showMoney();
    platform::TimedRoutine groundGrace();
    bool performJump();
    void landBufferedJump();

    float bufferedJumpLeft_ = 0.f;  // scaled seconds a jump pressed in the air still waits for ground

    bool frozenLastFrame_ = false;  // the time scale was 0 at the end of the last frame
};

}  // namespace game
