/*
 * Builds a ready runtime from a SessionPlan, one step feeding the next: component types, assets,
 * service settings, preferences, runtime, first scene. startSession stops at the first step that
 * fails, and what was built until then is released by its unique_ptr owners. Whatever the first
 * scene may look at while it loads, such as the seed, the services, the edition and the input
 * sources, is set before it.
 */
#include "app/SessionSetup.hpp"

#include "app/registerComponents.hpp"
#include "distribution/BuildEdition.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/prefs/PrefsBackend.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/services/AccountHost.hpp"
#include "platform/services/AccountSimulator.hpp"
#include "platform/services/AdServices.hpp"
#include "platform/services/ServicesFile.hpp"
#include "platform/services/StorefrontHost.hpp"
#include "platform/services/StorefrontSimulator.hpp"
#include "platform/ui/UiRouter.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>

namespace app {
using namespace platform;

namespace {

std::unique_ptr<AssetDatabase> openAssets(const Registry& registry, const SessionPlan& plan,
                                          std::vector<std::string>& errors) {
    auto assets = std::make_unique<AssetDatabase>(registry);
    assets->addFallbackRoot(plan.assets);
    if (plan.sceneFormats) plan.sceneFormats(*assets);
    // Without a build list only the layer table is loaded. Either way a failed load has its
    // reasons in `errors`.
    if (plan.buildList.empty() ? !assets->loadLayers(errors) : !assets->loadBuildList(plan.buildList, errors))
        return nullptr;
    // The first file that cannot be read ends the start, with the file's name and the reason in
    // one error.
    for (const auto& [name, file] : plan.templateFiles) {
        std::string text, why;
        if (!readTextFile(file, text, &why)) {
            errors.push_back(fmt::format("{}: {}", file, why));
            return nullptr;
        }
        assets->addTemplateText(name, text);
    }
    // The index is checked only when no scene file is given; with one, it is just the index the
    // scene runs under. With three scenes in the list, 0 to 2 pass and 3 is refused.
    if (plan.sceneFile.empty() && (plan.scene < 0 || plan.scene >= assets->sceneCount())) {
        errors.push_back(fmt::format("{} {}: the build list {} has scenes 0 to {}", plan.sceneArgument, plan.scene, plan.buildList,
                                     assets->sceneCount() - 1));
        return nullptr;
    }
    return assets;
}

// The storefront's and the account service's settings, from their members of the services
// file (read once; its other members belong to the advert services). Without a file both
// run with their defaults. Their errors name the file, like the file's own.
struct OutsideServices {
    StorefrontConfig storefront;
    AccountConfig account;
};

std::optional<OutsideServices> outsideServices(const SessionPlan& plan, std::vector<std::string>& errors) {
    // `member` hands out references to this object, so it has to live through both reads below. A
    // member that is null in the file is read as an empty object and so gets the defaults.
    const nlohmann::json none = nlohmann::json::object();
    const auto member = [&](const nlohmann::json& j) -> const nlohmann::json& { return j.is_null() ? none : j; };
    JsonErrors report(plan.servicesFile, errors);
    const auto store = StorefrontConfig::read(
        JsonCursor(plan.services ? member(plan.services->storefront) : none, report, "/storefront"));
    const auto account =
        AccountConfig::read(JsonCursor(plan.services ? member(plan.services->account) : none, report, "/account"));
    // Tested only after both reads, so faults in the storefront's and the account's settings are
    // reported in the same run.
    if (!store || !account) return std::nullopt;
    return OutsideServices{*store, *account};
}

void installOutsideServices(Runtime& runtime, const SessionPlan& plan, const OutsideServices& s) {
    if (plan.services) runtime.service<AdServices>().configure(plan.services->ads);
    // A service that is switched off in its settings gets no simulator installed at all.
    if (s.storefront.enabled)
        runtime.service<StorefrontHost>().install(std::make_unique<StorefrontSimulator>(s.storefront));
    if (s.account.enabled) runtime.service<AccountHost>().install(std::make_unique<AccountSimulator>(s.account));
}

// Both ways run the scene under plan.scene; a scene file is first loaded as an asset and then
// started under that index.
bool loadFirstScene(Runtime& runtime, const SessionPlan& plan, std::vector<std::string>& errors) {
    if (plan.sceneFile.empty()) return runtime.loadSceneNow(plan.scene, errors);
    auto asset = runtime.assets().loadScene(plan.sceneFile, errors);
    return asset && runtime.loadSceneAsset(asset, plan.scene);
}

}  // namespace

std::unique_ptr<Runtime> startSession(Registry& registry, const SessionPlan& plan, std::vector<std::string>& errors) {
    // The registry is filled before the asset database is built on it, as the scenes and templates
    // read later name component types.
    registerComponents(registry);
    auto assets = openAssets(registry, plan, errors);
    if (!assets) return nullptr;
    const auto outside = outsideServices(plan, errors);
    if (!outside) return nullptr;
    std::unique_ptr<PrefsBackend> backend;
    if (plan.prefs && !plan.prefs(backend)) return nullptr;
    // One empty pointer covers two cases: no opener in the plan, and an opener that left the
    // backend empty.
    auto prefs = backend ? std::make_unique<PrefsStore>(std::move(backend)) : std::make_unique<PrefsStore>();
    // The runtime owns the assets and the preferences from here on; the local pointers are empty
    // after the moves.
    auto runtime = std::make_unique<Runtime>(std::move(assets), std::move(prefs));
    // Scripted clicks and pointer events reach the interface even in scenes
    // that have no canvas (they are then reported, not lost).
    runtime->service<UiRouter>();
    // Seeded before the first scene loads, so code that draws random numbers while the scene
    // starts gets the same sequence for the same seed.
    runtime->random().seed(plan.seed.value_or(Random::kDefaultSeed));
    installOutsideServices(*runtime, plan, *outside);
    // The assignment replaces the list, so from here it holds only what checkBuildList found.
    if (errors = runtime->checkBuildList(); !errors.empty()) return nullptr;
    // Before the first scene: its build profiles read the edition on creation.
    runtime->service<game::BuildEdition>().edition = plan.edition;
    // Bare pointers: the caller keeps the sources and must let them live as long as the runtime
    // reads from them.
    for (InputSource* input : plan.inputs) runtime->addInputSource(input);
    if (!loadFirstScene(*runtime, plan, errors)) return nullptr;
    return runtime;
}

void printErrors(const std::vector<std::string>& errors) {
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
}

}  // namespace app
