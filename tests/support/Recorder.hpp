#pragma once
// Test components that write every step they receive into one shared journal,
// so a test can compare the order of a frame with the expected one.
#include "platform/hook/EventHook.hpp"
#include "platform/reflect/FieldCodec.hpp"
#include "platform/scene/Component.hpp"

#include <string>
#include <vector>

namespace testsupport {

std::vector<std::string>& journal();

class Recorder : public platform::Component {
public:
    std::string id = "?";
    platform::TemplateRef spawnOnAwake;  // created from the creation step
    platform::TemplateRef spawnOnFixedUpdate;  // created once, from the first physics step
    platform::TemplateRef spawnOnUpdate;       // created once, from the first update
    int32_t updates = 0;
    int32_t fixedUpdates = 0;
    platform::EventHook onPing;

    void awake() override;
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override {
        ++fixedUpdates;
        note("fixedUpdate");
        spawnOnce(spawnOnFixedUpdate);
    }
    void update() override {
        ++updates;
        note("update");
        spawnOnce(spawnOnUpdate);
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onApplicationFocus(bool f) override { note(f ? "focus:true" : "focus:false"); }
    void onApplicationPause(bool p) override { note(p ? "pause:true" : "pause:false"); }

    // Bindable from hooks.
    void Ping() { note("Ping"); }
    void Say(std::string what) { note("Say:" + what); }
    void Count(int n) { note("Count:" + std::to_string(n)); }

    platform::SceneObject* spawned = nullptr;

private:
    void spawnOnce(const platform::TemplateRef& t);
    void note(const std::string& step) { journal().push_back(id + "." + step); }
};

// Steps nothing itself; used by the frame-loop benchmark and allocation tests.
class Idle : public platform::Component {
public:
    void update() override {}
};

}  // namespace testsupport
