#pragma once
// Helpers for interface tests: a source that feeds pointer events and scripted
// clicks on the next frame, and a pointer handler that writes what it receives
// into a shared log ("Front.down@960,540").
#include "platform/input/Input.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/PointerHandler.hpp"

#include <string>
#include <vector>

namespace uitest {

class PointerFeed : public platform::InputSource {
public:
    void down(float x, float y, int id = 0) { events_.push_back({platform::PointerPhase::Down, x, y, id}); }
    void drag(float x, float y, int id = 0) { events_.push_back({platform::PointerPhase::Drag, x, y, id}); }
    void up(float x, float y, int id = 0) { events_.push_back({platform::PointerPhase::Up, x, y, id}); }
    void click(std::string path) { clicks_.push_back(std::move(path)); }

    void poll(platform::Input& input, int64_t) override {
        for (const auto& e : events_) input.pushPointer(e);
        for (const auto& c : clicks_) input.pushClick(c);
        events_.clear();
        clicks_.clear();
    }

private:
    std::vector<platform::PointerEvent> events_;
    std::vector<std::string> clicks_;
};

std::vector<std::string>& pressLog();

class PressRecorder : public platform::Component, public platform::PointerHandler {
public:
    std::string id = "?";
    void onPointerDown(const platform::PointerEvent& e) override { note("down", e); }
    void onDrag(const platform::PointerEvent& e) override { note("drag", e); }
    void onPointerUp(const platform::PointerEvent& e) override { note("up", e); }
    void onPointerClick(const platform::PointerEvent& e) override { note("click", e); }

private:
    void note(const char* what, const platform::PointerEvent& e);
};

}  // namespace uitest
