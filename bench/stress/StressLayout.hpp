#pragma once
// The stress level's layout, shared by the game scene generator's numbers and
// the raw Box2D program, so both simulate the same bodies.
namespace stress {

constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;
constexpr float kDensity = 1.f, kFriction = 0.2f, kRestitution = 0.f;

// At 1x; a scaled level (tools/make_stress_scene.py --scale N) has N times the
// enemies, coins and blocks, the rows continued to the right on a ground N times as long.
constexpr int kEnemies = 200, kCoins = 500, kBlocks = 100, kTimers = 20, kLayers = 10;
constexpr float kGroundLength = 2000.f;
constexpr float kEnemySpeed = 2.f, kEnemyPause = 0.5f, kEnemyRoute = 3.f;
constexpr float kBlockSpeed = 3.f, kBlockPause = 0.5f, kBlockRoute = 4.f;
constexpr float kPlayerSpeed = 6.f;

inline float enemyX(int i) { return 10.f + 5.f * static_cast<float>(i); }
inline float coinX(int i) { return 5.f + 2.f * static_cast<float>(i); }
inline float blockX(int i) { return 10.f + 20.f * static_cast<float>(i); }

// Collision categories of the raw program (the game uses named layers).
enum Category : unsigned short { kGround = 1, kPlayer = 2, kEnemy = 4, kCoin = 8, kBlock = 16 };

}  // namespace stress
