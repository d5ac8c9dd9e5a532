/*
 * Moves an enemy along its waypoints in the physics step and settles contacts with the player.
 * myState steers both: patrolling sets the body's velocity, from which facing and the walking
 * animation are then read, while a dead enemy is held still and ignores contacts. A contact either
 * goes to the player as a stomp or costs the player health. Damage to the enemy comes in through
 * TakeDmg, which leads to die once Health is used up.
 */
#include "hazards/Enemy.hpp"

#include "hazards/PlayerContact.hpp"
#include "hazards/RouteStep.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "player/Player.hpp"

#include <cmath>

namespace game {
using platform::Vec2;
using platform::Vec3;

// The body and the player are looked up once, here; without a body fixedUpdate does nothing, and
// without a player contacts are ignored. The animator's parameter names are also searched only
// now, so changing WalkingParameter later does not refresh the flag.
void Enemy::start() {
    rb.reset(object().getComponent<platform::Rigidbody2D>());
    player.reset(Player::Instance(runtime()));
    onSpawn.invoke();
    _hasWalkingParameter = false;
    if (platform::Animator* a = anim.get()) {
        for (const std::string& name : a->parameterNames())
            if (name == WalkingParameter) {
                _hasWalkingParameter = true;
                break;
            }
    }
}

void Enemy::fixedUpdate() {
    platform::Rigidbody2D* body = rb.get();
    if (!body) return;
    if (myState == EnemyState::Patrolling) {
        patrol(*body);
        updateFacing(*body);
    } else if (myState == EnemyState::Dead) {
        // Both axes are zeroed on each step, so a dead enemy neither falls nor gets pushed along.
        // The walking flag below reads this zero and turns off.
        body->setVelocity({0, 0});
    }
    if (_hasWalkingParameter)
        if (platform::Animator* a = anim.get())
            a->setBool(WalkingParameter, std::fabs(body->velocity().x) > kWalkingSpeed);
}

void Enemy::patrol(platform::Rigidbody2D& body) {
    // The velocity was zeroed on arrival, so the enemy stands while this runs down. A pause of
    // 0.05 s at a 0.02 s step takes three steps (0.03, 0.01, -0.01), and walking resumes on the
    // fourth.
    if (timerToPatrol > 0) {
        timerToPatrol -= runtime().time().fixedDeltaTime();
        return;
    }
    if (pointsToPatrol.empty()) return;
    // An index that does not fit the list, such as 5 on a route of three points, restarts the
    // route at the first one.
    if (currentPatrol < 0 || currentPatrol >= static_cast<int32_t>(pointsToPatrol.size())) currentPatrol = 0;
    platform::SceneObject* point = pointsToPatrol[static_cast<std::size_t>(currentPatrol)].get();
    if (!point) return;

    const Vec3 own = transform().position();
    const Vec3 target = point->transform().position();
    body.setVelocity(RouteStep::velocityToward(own, target, speed));
    // Depth is left out here but counts in velocityToward: an offset of (3, 0, 4) at speed 5 gives
    // a velocity of (3, 0). The test follows setVelocity so that arrival can overwrite the
    // velocity with zero.
    if ((target.xy() - own.xy()).length() < kArrivalDistance) {
        timerToPatrol = timePatrolling;
        currentPatrol = RouteStep::next(currentPatrol, pointsToPatrol.size());
        body.setVelocity({0, 0});
    }
}

void Enemy::updateFacing(const platform::Rigidbody2D& body) {
    // The art faces left at unit scale; the whole scale is overwritten.
    const float vx = body.velocity().x;
    // Between -0.5 and 0.5 neither line applies, so the enemy keeps its last facing while it
    // pauses or moves almost vertically.
    if (vx > kFacingThreshold) transform().setLocalScale({-1, 1, 1});
    if (vx < -kFacingThreshold) transform().setLocalScale({1, 1, 1});
}

void Enemy::onCollisionEnter(const platform::Collision& collision) {
    if (!PlayerContact::isPlayer(collision.otherObject) || myState == EnemyState::Dead) return;
    Player* p = player.get();
    if (!p) return;
    const float dy = p->transform().position().y - transform().position().y;
    // Compares origins, not contact points. With a collider 1 unit high, a player 0.9 above counts
    // as a stomp and one 0.7 above gets hurt. When canIDie is false, landing on top hurts the
    // player too.
    if (dy > kStompHeightFactor * colliderHeight() && canIDie) {
        p->causeDamage(*this);
    } else {
        p->TakeDmg(damage);
        onCauseDamage.invoke();
    }
}

float Enemy::colliderHeight() const {
    const platform::Collider* c = object().getComponent<platform::Collider>();
    return c ? c->bounds().size().y : 0.f;
}

// Health may drop below zero, and onTakeDamage fires on each call, even after death; the check in
// die keeps onDie from firing again.
void Enemy::TakeDmg(int amount) {
    Health -= amount;
    onTakeDamage.invoke();
    if (Health <= 0) die();
}

void Enemy::die() {
    if (myState == EnemyState::Dead) return;
    // Set before the hook runs, so a TakeDmg call made from onDie stops at the check above.
    myState = EnemyState::Dead;
    if (platform::Animator* a = anim.get()) a->setTrigger("Die");
    onDie.invoke();
}

}  // namespace game

PLATFORM_REGISTER(Enemy) {
    using game::Enemy;
    // The names stand in the order of the enumerator values 0, 1 and 2; keep both lists in step.
    r.enumeration<game::EnemyState>("EnemyState", {"Patrolling", "Chasing", "Dead"});
    r.component<Enemy>("Enemy")
        .field("WalkingParameter", &Enemy::WalkingParameter)
        .field("onSpawn", &Enemy::onSpawn)
        .field("onTakeDamage", &Enemy::onTakeDamage)
        .field("onCauseDamage", &Enemy::onCauseDamage)
        .field("onDie", &Enemy::onDie)
        .field("pointsToPatrol", &Enemy::pointsToPatrol)
        .field("timePatrolling", &Enemy::timePatrolling)
        .field("Health", &Enemy::Health)
        .field("canIDie", &Enemy::canIDie)
        .field("speed", &Enemy::speed)
        .field("damage", &Enemy::damage)
        .field("anim", &Enemy::anim)
        .state("player", &Enemy::player)
        .state("rb", &Enemy::rb)
        .state("myState", &Enemy::myState)
        .state("timerToPatrol", &Enemy::timerToPatrol)
        .state("currentPatrol", &Enemy::currentPatrol)
        .state("_hasWalkingParameter", &Enemy::_hasWalkingParameter)
        .method("TakeDmg", &Enemy::TakeDmg);
}
