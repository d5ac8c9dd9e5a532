// The web edition's program: the WebGL edition in a browser page. The page passes its
// choices as arguments (`--scene N`, `--stepped`, `--edition NAME` for tests); the assets are the preloaded files under assets/.
#include "app/SessionSetup.hpp"
#include "distribution/Edition.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/web/LocalStoragePrefsBackend.hpp"
#include "platform/web/WebLoop.hpp"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// Lives as long as the page: the browser loop keeps running after main returns.
platform::Registry gRegistry;
std::unique_ptr<platform::Runtime> gRuntime;
}  // namespace

int main(int argc, char** argv) {
    using namespace platform;
    app::SessionPlan plan;
    // The game's build list with its editor maps turned into scenes when the data was packed (cmake/Web.cmake).
    plan.buildList = "assets/levels/build.json";
    plan.edition = game::Edition::WebGL;
    plan.prefs = [](std::unique_ptr<PrefsBackend>& backend) {
        backend = std::make_unique<LocalStoragePrefsBackend>();
        return true;
    };
    WebRun run;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stepped") == 0) {
            run.stepped = true;
            continue;
        }
        // Tests show another edition's profile in the page (the touch stick of the phone editions).
        if (std::strcmp(argv[i], "--edition") == 0 && i + 1 < argc) {
            const auto named = game::editionNamed(argv[++i]);
            if (!named) {
                std::fprintf(stderr, "--edition: no edition is named '%s'\n", argv[i]);
                return 2;
            }
            plan.edition = *named;
            continue;
        }
        if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc) {
            const char* value = argv[++i];
            const char* end = value + std::strlen(value);
            if (auto [at, ec] = std::from_chars(value, end, plan.scene); ec != std::errc() || at != end) {
                std::fprintf(stderr, "--scene: expected a build index, got '%s'\n", value);
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "unknown argument '%s' (the page passes --scene N, --stepped and --edition NAME)\n", argv[i]);
        return 2;
    }
    std::vector<std::string> errors;
    gRuntime = app::startSession(gRegistry, plan, errors);
    if (!gRuntime) {
        app::printErrors(errors);
        return 2;
    }
    runWebLoop(*gRuntime, run);
    return 0;
}
