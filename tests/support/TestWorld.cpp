/*
 * Starts a complete runtime for one test and records what it logs and which hooks it fires. Both
 * constructors lead to init, which makes a temp folder, fills the registry, builds the asset
 * database on it and hands that to the runtime, then attaches a log sink and a hook observer.
 * Loading and stepping go through that runtime, while the recorded lines and labels pile up until
 * cleared. The sink and the observer hold a pointer to this world, so the destructor must detach
 * both.
 */
#include "support/TestWorld.hpp"

#include "app/MapImport.hpp"
#include "app/registerComponents.hpp"
#include "platform/hook/EventHook.hpp"
#include "platform/log/Log.hpp"
#include "support/registerTestComponents.hpp"
#include "platform/ui/UiRouter.hpp"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace testsupport {
using namespace platform;
namespace fs = std::filesystem;

// Climbs from the working directory until a folder holds assets/build.json, so a test may start in
// a subfolder such as a build directory. With none found it falls back to the relative "assets".
std::string gameAssetsRoot() {
    for (fs::path dir = fs::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "assets/build.json")) return (dir / "assets").string();
        // The root's parent_path is the root itself, so without this stop the climb would never
        // end.
        if (dir == dir.root_path()) break;
    }
    return "assets";
}

TestWorld::TestWorld() { init(gameAssetsRoot()); }

TestWorld::TestWorld(const std::string& assetsRoot) { init(assetsRoot); }

void TestWorld::init(const std::string& assetsRoot) {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart; the counter does the same for
    // several worlds within one process.
    folder_ = fs::temp_directory_path() /
              ("testworld-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    fs::create_directories(folder_ / "scenes");
    ownsFolder_ = true;
    const std::string root = assetsRoot.empty() ? folder_.string() : assetsRoot;
    app::registerComponents(registry_);
    registerTestComponents(registry_);
    auto assets = std::make_unique<AssetDatabase>(registry_, root);
    // As the game does: a build list may name maps drawn in the level editor.
    app::installGameMapImport(*assets);
    std::vector<std::string> errors;
    assets->loadLayers(errors);
    runtime_ = std::make_unique<Runtime>(std::move(assets), std::make_unique<PrefsStore>());
    // As the app does: clicks and pointer events reach the interface even without a canvas.
    runtime_->service<UiRouter>();
    Log::setStderr(false);
    // Attached after the runtime is built, so lines logged during construction are not recorded.
    // An error line goes into both lists.
    sinkToken_ = Log::addSink([this](LogLevel level, std::string_view line) {
        lines_.emplace_back(line);
        if (level == LogLevel::Error) errors_.emplace_back(line);
    });
    EventHook::setObserver([this](const EventHook& h) { hooks_.push_back(h.label()); });
}

TestWorld::~TestWorld() {
    // The runtime goes first, while the sink, the observer and the vectors they fill are still
    // there to take what it logs or fires on the way down.
    runtime_.reset();
    EventHook::setObserver(nullptr);
    Log::removeSink(sinkToken_);
    // With an error_code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    if (ownsFolder_) fs::remove_all(folder_, ec);
}

void TestWorld::addTemplate(const std::string& name, const std::string& json) {
    runtime_->assets().addTemplateText(name, json);
}

void TestWorld::setBuildScenes(const std::vector<std::string>& sceneTexts) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < sceneTexts.size(); ++i) {
        const fs::path p = folder_ / "scenes" / ("scene" + std::to_string(i) + ".json");
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // build list names the file. A text's position in the vector is its build index.
        std::ofstream(p) << sceneTexts[i];
        files.push_back(p.string());
    }
    runtime_->assets().setBuildList(files);
}

bool TestWorld::load(const std::string& sceneJson, int buildIndex) {
    // Cleared first, so loadErrors() speaks of the latest load alone.
    loadErrors_.clear();
    auto asset = runtime_->assets().loadSceneText(sceneJson, "test scene", loadErrors_);
    if (!asset) return false;
    return runtime_->loadSceneAsset(asset, buildIndex);
}

bool TestWorld::loadBuildScene(int buildIndex) {
    loadErrors_.clear();
    return runtime_->loadSceneNow(buildIndex, loadErrors_);
}

void TestWorld::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) runtime_->frame(dt);
}

int TestWorld::stepSeconds(double seconds, double dt) {
    int frames = 0;
    // The small slack absorbs rounding: sixty steps of 1/60 may add up to just under 1.0, and a
    // 61st frame would then run. Zero seconds steps no frame.
    const double end = runtime_->time().unscaledTime() + seconds - 1e-9;
    while (runtime_->time().unscaledTime() < end) {
        runtime_->frame(dt);
        ++frames;
    }
    return frames;
}

bool TestWorld::logged(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

// Leaves the recorded hook calls alone; clearHooks() drops those.
void TestWorld::clearLog() {
    lines_.clear();
    errors_.clear();
}

// Compares whole labels, unlike logged(), which accepts a fragment.
int TestWorld::hookCount(const std::string& label) const {
    int n = 0;
    for (const auto& h : hooks_) n += h == label ? 1 : 0;
    return n;
}

}  // namespace testsupport
