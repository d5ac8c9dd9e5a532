// The stress level in a browser page, for the web benchmark (make bench-web): the level of
// bench/scenes/stress.json with its player running right, drawn by the browser wing, its
// frames stepped by the page (window.platformer.advance). Not part of the shipped site.
#include "app/SessionSetup.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/web/WebLoop.hpp"

#include <memory>
#include <string>
#include <vector>

namespace {
class RunRight : public platform::InputSource {
public:
    void poll(platform::Input& input, int64_t) override { input.setAxis("Horizontal", 1.f); }
};

platform::Registry gRegistry;
std::unique_ptr<platform::Runtime> gRuntime;
RunRight gRunRight;
}  // namespace

int main() {
    using namespace platform;
    // As the native stress benchmark runs it: outside the build list, preferences in memory.
    app::SessionPlan plan;
    plan.sceneFile = "bench/scenes/stress.json";
    plan.scene = 1;
    plan.templateFiles = {{"StressPlayer", "bench/scenes/templates/StressPlayer.json"},
                          {"StressCanvas", "bench/scenes/templates/StressCanvas.json"}};
    plan.edition = game::Edition::WebGL;
    plan.inputs = {&gRunRight};
    std::vector<std::string> errors;
    gRuntime = app::startSession(gRegistry, plan, errors);
    if (!gRuntime) {
        app::printErrors(errors);
        return 2;
    }
    WebRun run;
    run.stepped = true;
    runWebLoop(*gRuntime, run);
    return 0;
}
