#pragma once
// Shared by the physics tests: a component that counts and journals the
// physics events its object receives, and a world whose layers are set here
// (not taken from the game's layer file).
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/SceneObject.hpp"
#include "support/TestWorld.hpp"

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace physicstest {

// "Ball: enter Zone", in delivery order, across all probes.
std::vector<std::string>& journal();

class PhysicsProbe : public platform::Component {
public:
    int32_t triggerEnters = 0;
    int32_t triggerExits = 0;
    int32_t collisionEnters = 0;
    bool record = true;  // off where a test counts allocations
    platform::Collision lastCollision;
    // Reactions a test plugs in.
    std::function<void(platform::Collider&)> whenEntered;
    std::function<void(const platform::Collision&)> whenHit;

    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& c) override;

private:
    void note(const char* what, const platform::Collider& other);
};

// Holds a designer layer mask, for the field's own tests.
class PhysicsMaskHolder : public platform::Component {
public:
    platform::LayerMask mask;
};

// Layers used by the physics tests.
constexpr int kGround = 8, kPlayer = 9, kEnemy = 10, kPickup = 11;

class PhysicsWorldTest {
public:
    PhysicsWorldTest();
    // Loads {"name": "physics", "settings": settings, "objects": [objects]}.
    bool load(const std::string& objects, const std::string& settings = "{}");
    // Physics steps of 0.02 s, one per frame.
    void steps(int n) { world.step(n, 0.02); }

    platform::SceneObject& object(const std::string& path);
    template <class T>
    T& get(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    PhysicsProbe& probe(const std::string& path) { return get<PhysicsProbe>(path); }
    platform::Rigidbody2D& body(const std::string& path) { return get<platform::Rigidbody2D>(path); }
    platform::PhysicsWorld& physics() { return world.scene().service<platform::PhysicsWorld>(); }
    uint32_t mask(std::initializer_list<std::string_view> names);

    testsupport::TestWorld world{""};
};

}  // namespace physicstest
