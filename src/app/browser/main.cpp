// The web edition's program: the WebGL edition in a browser page. The page passes its
// choices as arguments (`--scene N`, `--stepped`, `--edition NAME` for tests); the assets are the preloaded files under assets/.
#include "app/registerComponents.hpp"
#include "distribution/BuildEdition.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/services/AccountConfig.hpp"
#include "platform/services/AccountHost.hpp"
#include "platform/services/AccountSimulator.hpp"
#include "platform/services/StorefrontConfig.hpp"
#include "platform/services/StorefrontHost.hpp"
#include "platform/services/StorefrontSimulator.hpp"
#include "platform/ui/UiRouter.hpp"
#include "platform/web/LocalStoragePrefsBackend.hpp"
#include "platform/web/WebLoop.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// The game's build list with its editor maps turned into scenes when the data was packed (cmake/Web.cmake).
constexpr const char* kBuildList = "assets/levels/build.json";

void printErrors(const std::vector<std::string>& errors) {
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
}

// Lives as long as the page: the browser loop keeps running after main returns.
platform::Registry gRegistry;
std::unique_ptr<platform::Runtime> gRuntime;
}  // namespace

int main(int argc, char** argv) {
    using namespace platform;
    int scene = 0;
    WebRun run;
    game::Edition edition = game::Edition::WebGL;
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
            edition = *named;
            continue;
        }
        if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc) {
            const char* value = argv[++i];
            const char* end = value + std::strlen(value);
            if (auto [at, ec] = std::from_chars(value, end, scene); ec != std::errc() || at != end) {
                std::fprintf(stderr, "--scene: expected a build index, got '%s'\n", value);
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "unknown argument '%s' (the page passes --scene N, --stepped and --edition NAME)\n", argv[i]);
        return 2;
    }
    app::registerComponents(gRegistry);
    std::vector<std::string> errors;
    auto assets = std::make_unique<AssetDatabase>(gRegistry);
    assets->addFallbackRoot("assets");
    if (!assets->loadBuildList(kBuildList, errors)) {
        printErrors(errors);
        return 2;
    }
    if (scene < 0 || scene >= assets->sceneCount()) {
        std::fprintf(stderr, "--scene %d: the build list has scenes 0 to %d\n", scene, assets->sceneCount() - 1);
        return 2;
    }
    auto prefs = std::make_unique<PrefsStore>(std::make_unique<LocalStoragePrefsBackend>());
    gRuntime = std::make_unique<Runtime>(std::move(assets), std::move(prefs));
    Runtime& rt = *gRuntime;
    rt.service<UiRouter>();
    rt.random().seed(Random::kDefaultSeed);
    // The simulated storefront and account, with their default settings, as a desktop run without --services.
    const auto store = StorefrontConfig::fromJson(nlohmann::json::object(), errors);
    const auto account = AccountConfig::fromJson(nlohmann::json::object(), errors);
    if (store && store->enabled) rt.service<StorefrontHost>().install(std::make_unique<StorefrontSimulator>(*store));
    if (account && account->enabled) rt.service<AccountHost>().install(std::make_unique<AccountSimulator>(*account));
    if (errors = rt.checkBuildList(); !errors.empty()) {
        printErrors(errors);
        return 2;
    }
    rt.service<game::BuildEdition>().edition = edition;
    if (!rt.loadSceneNow(scene, errors)) {
        printErrors(errors);
        return 2;
    }
    runInBrowser(rt, run);
    return 0;
}
