// The stress level in a browser page, for the web benchmark (make bench-web): the level of
// bench/scenes/stress.json with its player running right, drawn by the browser wing, its
// frames stepped by the page (window.platformer.advance). Not part of the shipped site.
#include "app/registerComponents.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/web/WebLoop.hpp"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
class RunRight : public platform::InputSource {
public:
    void poll(platform::Input& input, int64_t) override { input.setAxis("Horizontal", 1.f); }
};

bool readText(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

platform::Registry gRegistry;
std::unique_ptr<platform::Runtime> gRuntime;
RunRight gRunRight;
}  // namespace

int main() {
    using namespace platform;
    app::registerComponents(gRegistry);
    std::vector<std::string> errors;
    auto assets = std::make_unique<AssetDatabase>(gRegistry, "assets");
    assets->addFallbackRoot("bench/scenes");  // the stress level's own templates
    assets->loadLayers(errors);
    std::string scene;
    if (!readText("bench/scenes/stress.json", scene)) {
        std::fprintf(stderr, "stress: the bench scenes are not in the preloaded files\n");
        return 2;
    }
    gRuntime = std::make_unique<Runtime>(std::move(assets), std::make_unique<PrefsStore>());
    auto asset = gRuntime->assets().loadSceneText(scene, "bench/scenes/stress.json", errors);
    if (!asset || !gRuntime->loadSceneAsset(asset, 1)) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 2;
    }
    gRuntime->addInputSource(&gRunRight);
    WebRun run;
    run.stepped = true;
    runInBrowser(*gRuntime, run);
    return 0;
}
