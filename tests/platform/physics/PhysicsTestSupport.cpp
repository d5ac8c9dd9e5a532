/*
 * Counts and journals the physics events that probe components receive, and gives each test a
 * world with known layers. On an enter or a hit the counter rises first, then the journal line is
 * added, then the test's reaction runs, so a reaction sees both already updated. The journal is
 * shared by all probes and emptied whenever a test world is built. Lookups throw on an unknown
 * object or layer, so a misspelt name ends the test instead of giving a null.
 */
#include "platform/physics/PhysicsTestSupport.hpp"

#include "platform/reflect/Registry.hpp"

#include <stdexcept>

namespace physicstest {
using namespace platform;

std::vector<std::string>& journal() {
    // One list for the whole process, so it would carry lines from one test into the next without
    // the clear in the PhysicsWorldTest constructor.
    static std::vector<std::string> j;
    return j;
}

void PhysicsProbe::note(const char* what, const Collider& other) {
    if (record) journal().push_back(object().name() + ": " + what + " " + other.object().name());
}

void PhysicsProbe::onTriggerEnter(Collider& other) {
    ++triggerEnters;
    note("enter", other);
    if (whenEntered) whenEntered(other);
}

void PhysicsProbe::onTriggerExit(Collider& other) {
    ++triggerExits;
    note("exit", other);
}

void PhysicsProbe::onCollisionEnter(const Collision& c) {
    ++collisionEnters;
    lastCollision = c;
    note("hit", *c.otherCollider);
    if (whenHit) whenHit(c);
}

PhysicsWorldTest::PhysicsWorldTest() {
    LayerTable& layers = world.runtime().assets().layers();
    layers.setName(kGround, "Ground");
    layers.setName(kPlayer, "Player");
    layers.setName(kEnemy, "Enemy");
    layers.setName(kPickup, "Pickup");
    journal().clear();
}

bool PhysicsWorldTest::load(const std::string& objects, const std::string& settings) {
    // Both strings are pasted in unchecked: settings is a whole JSON object, objects only the
    // inside of an array, with its entries separated by commas.
    return world.load(R"({"name": "physics", "settings": )" + settings + R"(, "objects": [)" + objects + "]}");
}

SceneObject& PhysicsWorldTest::object(const std::string& path) {
    SceneObject* o = world.find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

uint32_t PhysicsWorldTest::mask(std::initializer_list<std::string_view> names) {
    std::vector<std::string> unknown;
    const uint32_t m = LayerMask::fromNames(world.runtime().assets().layers(), names, &unknown).bits;
    if (!unknown.empty()) throw std::runtime_error("unknown layer " + unknown.front());
    return m;
}

}  // namespace physicstest

// Registration lets scene JSON name these components as a type and set the listed fields.
PLATFORM_REGISTER(PhysicsTestComponents) {
    r.component<physicstest::PhysicsProbe>("PhysicsProbe")
        .field("triggerEnters", &physicstest::PhysicsProbe::triggerEnters)
        .field("collisionEnters", &physicstest::PhysicsProbe::collisionEnters);
    r.component<physicstest::PhysicsMaskHolder>("PhysicsMaskHolder")
        .field("mask", &physicstest::PhysicsMaskHolder::mask);
}
