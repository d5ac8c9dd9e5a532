/*
 * Registers the contact enum's names, listed in value order.
 */
#include "core/CollisionType.hpp"

#include "platform/reflect/Registry.hpp"

PLATFORM_REGISTER(CollisionType) { r.enumeration<game::CollisionType>("CollisionType", {"Trigger", "Collision"}); }
