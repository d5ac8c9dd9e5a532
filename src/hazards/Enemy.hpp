#pragma once
// A walking enemy: loops through its waypoints, faces where it walks, hurts the
// player on contact and is defeated when the player lands on it from above.
// It stays in the level once dead; removing it is whatever onDie is wired to.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Animator;
class Rigidbody2D;
}  // namespace platform

namespace game {

class Player;

// Nothing moves an enemy into Chasing: enemies only follow their route.
enum class EnemyState { Patrolling = 0, Chasing = 1, Dead = 2 };

class Enemy : public platform::Component {
public:
    static constexpr float kArrivalDistance = 0.1f;    // planar, strictly below
    static constexpr float kWalkingSpeed = 0.2f;       // |vx| above this shows walking
    static constexpr float kFacingThreshold = 0.5f;    // |vx| above this turns the enemy
    static constexpr float kStompHeightFactor = 0.8f;  // of the collider's height

    std::string WalkingParameter = "Walking";
    platform::EventHook onSpawn;
    platform::EventHook onTakeDamage;
    platform::EventHook onCauseDamage;
    platform::EventHook onDie;
    std::vector<platform::Ref<platform::SceneObject>> pointsToPatrol;
    float timePatrolling = 0.f;  // seconds paused at each waypoint
    int32_t Health = 1;
    bool canIDie = true;
    float speed = 1.f;  // world units per second
    int32_t damage = 1;
    platform::Ref<platform::Animator> anim;
    // Runtime.
    platform::Ref<Player> player;
    platform::Ref<platform::Rigidbody2D> rb;
    EnemyState myState = EnemyState::Patrolling;
    float timerToPatrol = 0.f;
    int32_t currentPatrol = 0;
    bool _hasWalkingParameter = false;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const platform::Collision& collision) override;

    void TakeDmg(int amount);

private:
    void patrol(platform::Rigidbody2D& body);
    void updateFacing(const platform::Rigidbody2D& body);
    void die();
    float colliderHeight() const;
};

}  // namespace game
