/*
 * Builds the stress level as bare Box2D bodies and drives them by setting velocities. The
 * constructor creates the ground, the player, and the scaled rows of enemies, coins and blocks;
 * enemies and blocks are also kept as patrollers. Each step sets the player's speed, lets move
 * steer each patroller, and then advances the world.
 */
#include "stress/RawStress.hpp"

#include "stress/StressLayout.hpp"

#include <cmath>

namespace stress {
namespace {
b2Fixture* box(b2Body* body, float w, float h, unsigned short category, unsigned short mask, bool sensor = false) {
    b2PolygonShape s;
    // SetAsBox takes half extents, hence the division.
    s.SetAsBox(w / 2, h / 2);
    b2FixtureDef f;
    f.shape = &s;
    f.density = kDensity;
    f.friction = kFriction;
    f.restitution = kRestitution;
    f.isSensor = sensor;
    f.filter.categoryBits = category;
    f.filter.maskBits = mask;
    return body->CreateFixture(&f);
}
}  // namespace

RawStress::RawStress(int scale) : world_(std::make_unique<b2World>(b2Vec2(0, kGravity))) {
    world_->SetContactListener(&listener_);
    const float length = kGroundLength * static_cast<float>(scale);
    b2BodyDef gd;
    // At scale 1 the centre is x = 990, so the ground spans -10 to 1990; its top lies at y = 0,
    // where the player and enemies stand.
    gd.position.Set(length / 2 - 10.f, -0.5f);
    box(world_->CreateBody(&gd), length, 1.f, kGround, kPlayer | kEnemy);

    b2BodyDef pd;
    pd.type = b2_dynamicBody;
    pd.fixedRotation = true;
    pd.position.Set(0.f, 0.8f);
    player_ = world_->CreateBody(&pd);
    // Box2D needs both masks to agree, so the player meets ground, coins and blocks but passes
    // through enemies.
    box(player_, 0.8f, 1.6f, kPlayer, kGround | kCoin | kBlock);

    for (int i = 0; i < kEnemies * scale; ++i) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.fixedRotation = true;
        d.position.Set(enemyX(i), 0.5f);
        b2Body* b = world_->CreateBody(&d);
        box(b, 1.f, 1.f, kEnemy, kGround | kBlock);
        // Starts at waypoint a with target 1, so the first walk goes towards b.
        enemies_.push_back({b, enemyX(i), enemyX(i) + kEnemyRoute, 1, 0, kEnemySpeed, kEnemyPause});
    }
    for (int i = 0; i < kCoins * scale; ++i) {
        b2BodyDef d;
        d.position.Set(coinX(i), 0.8f);
        b2Body* b = world_->CreateBody(&d);
        b2CircleShape c;
        c.m_radius = 0.3f;
        b2FixtureDef f;
        f.shape = &c;
        f.isSensor = true;
        f.density = kDensity;
        f.filter.categoryBits = kCoin;
        f.filter.maskBits = kPlayer;
        b->CreateFixture(&f);
    }
    for (int i = 0; i < kBlocks * scale; ++i) {
        b2BodyDef d;
        d.type = b2_kinematicBody;
        d.position.Set(blockX(i), 4.f);
        b2Body* b = world_->CreateBody(&d);
        box(b, 2.f, 0.5f, kBlock, kPlayer | kEnemy);
        blocks_.push_back({b, blockX(i), blockX(i) + kBlockRoute, 1, 0, kBlockSpeed, kBlockPause});
    }
}

void RawStress::move(Patroller& p) {
    if (p.pause > 0) {
        p.pause -= kStep;
        p.body->SetLinearVelocity(b2Vec2(0, p.body->GetLinearVelocity().y));
        return;
    }
    const float goal = p.target == 0 ? p.a : p.b;
    const float dx = goal - p.body->GetPosition().x;
    // A step moves an enemy 0.04 and a block 0.06, so neither can jump over this 0.2 wide window.
    if (std::fabs(dx) < 0.1f) {
        p.target = 1 - p.target;
        p.pause = p.pauseTime;
        p.body->SetLinearVelocity(b2Vec2(0, p.body->GetLinearVelocity().y));
        return;
    }
    // Dynamic bodies keep their vertical speed so that gravity still acts on them.
    const float vy = p.body->GetType() == b2_kinematicBody ? 0.f : p.body->GetLinearVelocity().y;
    p.body->SetLinearVelocity(b2Vec2(dx > 0 ? p.speed : -p.speed, vy));
}

void RawStress::step() {
    player_->SetLinearVelocity(b2Vec2(kPlayerSpeed, player_->GetLinearVelocity().y));
    for (Patroller& e : enemies_) move(e);
    for (Patroller& b : blocks_) move(b);
    world_->Step(kStep, 8, 3);
}

}  // namespace stress
