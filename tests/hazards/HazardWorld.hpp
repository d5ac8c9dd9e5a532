#pragma once
// A small world for the hazard tests: a real runtime with real physics, a
// player built from plain components (no level controller around it) and
// builders for the objects the tests place around it.
#include "platform/physics/Rigidbody2D.hpp"
#include "player/Player.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace hazardtest {

using nlohmann::json;

inline json component(const std::string& type, json fields = json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}

inline json object(const std::string& name, std::vector<float> at, std::vector<json> components = {},
                   std::vector<json> children = {}) {
    json o = {{"name", name}, {"position", at}, {"components", components}};
    if (!children.empty()) o["children"] = children;
    return o;
}

// A box collider, solid or a trigger.
inline json box(float w, float h, bool trigger) {
    return component("BoxCollider2D", {{"size", {w, h}}, {"isTrigger", trigger}});
}

inline json body(const std::string& type, float gravityScale = 1.f) {
    return component("Rigidbody2D", {{"bodyType", type}, {"gravityScale", gravityScale}, {"fixedRotation", true}});
}

// The player: tag "Player", a dynamic body (gravity as asked), a 0.8 x 0.9 box,
// the character's animator and feet. Extra Player fields override the defaults.
inline json player(std::vector<float> at, float gravityScale = 1.f, json fields = json::object()) {
    json p = {{"myFeet", "Player/Feet"}, {"anim", "Player"}, {"groundLayer", {"Ground"}}, {"Health", 10}, {"damage", 1},
              {"Jumpforce", 5.0},        {"speed", 0.0}};
    p.update(fields);
    json o = object("Player", std::move(at),
                    {body("Dynamic", gravityScale), box(0.8f, 0.9f, false),
                     component("Animator", {{"controller", "Character0"}}), component("Player", p)},
                    {object("Feet", {0, -0.45f})});
    o["tag"] = "Player";
    o["layer"] = "Player";
    return o;
}

inline json ground(std::vector<float> at, float w, float h = 1.f) {
    json o = object("Ground", std::move(at), {box(w, h, false)});
    o["layer"] = "Ground";
    return o;
}

class HazardWorld : public testsupport::TestWorld {
public:
    // Loads a scene of these objects (gravity on) and runs its first frame, so
    // that every start step has run.
    void build(const std::vector<json>& objects) {
        const json scene = {{"name", "hazards"}, {"objects", objects}};
        ASSERT_TRUE(load(scene.dump())) << (loadErrors().empty() ? "" : loadErrors().front());
        step();
    }

    game::Player& thePlayer() { return *component<game::Player>("Player"); }
    platform::Rigidbody2D& bodyOf(const std::string& path) { return *component<platform::Rigidbody2D>(path); }
    // Moves an object's body (or transform) there at once; physics sees it on its next step.
    void teleport(const std::string& path, platform::Vec2 to) {
        if (auto* rb = component<platform::Rigidbody2D>(path))
            rb->setPosition(to);
        else
            find(path)->transform().setPosition({to.x, to.y, 0});
    }
    // Enough frames at 60 per second for at least `n` physics steps.
    void physicsSteps(int n) { step(n * 6 / 5 + 1); }
};

}  // namespace hazardtest
