#pragma once
// Which contact a contact component reacts to: the player entering its trigger
// area, or the player starting to touch its solid collider.
namespace game {

enum class CollisionType { Trigger = 0, Collision = 1 };

}  // namespace game
