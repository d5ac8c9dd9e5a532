#pragma once
// A small world for the tests of the moving blocks, dialog areas and timers: a
// real runtime with real physics, scene objects written as JSON, and a stand-in
// for the player's body (tag "Player", no gravity) that a test moves about.
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/runtime/Runtime.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace interactabletest {

using nlohmann::json;

inline json component(const std::string& type, json fields = json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}

inline json object(const std::string& name, std::vector<float> at, std::vector<json> components = {},
                   std::vector<json> children = {}) {
    json o = {{"name", name}, {"position", std::move(at)}, {"components", std::move(components)}};
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

inline json box(float w, float h, bool trigger, std::vector<float> offset = {0, 0}) {
    return component("BoxCollider2D", {{"size", {w, h}}, {"isTrigger", trigger}, {"offset", std::move(offset)}});
}

inline json body(const std::string& type, float gravityScale = 1.f) {
    return component("Rigidbody2D", {{"bodyType", type}, {"gravityScale", gravityScale}, {"fixedRotation", true}});
}

// A body that only carries the player's tag: what the blocks and dialog areas look at.
inline json playerBody(std::vector<float> at, float gravityScale = 0.f, std::vector<float> offset = {0, 0},
                       const std::string& tag = "Player") {
    json o = object("Player", std::move(at), {body("Dynamic", gravityScale), box(0.3f, 0.3f, false, std::move(offset))});
    o["tag"] = tag;
    return o;
}

// The real character: a Player component on a body without gravity, with the
// character animator and feet it requires. `root` is how paths name the
// character's own object: "Player" in a scene, "#root" in a template.
inline json character(std::vector<float> at, int health, const std::string& root = "Player") {
    json o = object("Player", std::move(at),
                    {body("Dynamic", 0.f), box(0.8f, 0.9f, false),
                     component("Animator", {{"controller", "Character0"}}),
                     component("Player", {{"myFeet", root == "#root" ? "Feet" : root + "/Feet"}, {"anim", root}, {"Health", health},
                                          {"groundLayer", {"Ground"}}})},
                    {object("Feet", {0, -0.45f})});
    o["tag"] = "Player";
    return o;
}

class InteractableWorld : public testsupport::TestWorld {
public:
    static constexpr double kStep = 0.02;  // one physics step per frame

    // Loads a scene of these objects (no gravity unless asked) and runs one frame,
    // so that every start step has run.
    void build(const std::vector<json>& objects, float gravityY = 0.f) {
        const json scene = {{"name", "interactables"},
                            {"settings", {{"physics", {{"gravity", {0.f, gravityY}}}}}},
                            {"objects", objects}};
        ASSERT_TRUE(load(scene.dump())) << (loadErrors().empty() ? "" : loadErrors().front());
        steps(1);
    }
    // Frames of one physics step each.
    void steps(int n) { step(n, kStep); }

    platform::Rigidbody2D& bodyOf(const std::string& path) { return *component<platform::Rigidbody2D>(path); }
    // Moves a body there at once; the physics world sees it on its next step.
    void teleport(const std::string& path, platform::Vec2 to) { bodyOf(path).setPosition(to); }
    platform::Vec3 positionOf(const std::string& path) const { return find(path)->transform().position(); }
    float timeScale() { return time().timeScale(); }
};

}  // namespace interactabletest
