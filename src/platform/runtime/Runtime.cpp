#include "platform/runtime/Runtime.hpp"

#include "platform/runtime/StoredBindings.hpp"

#include "platform/data/Instantiator.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"

#include <fmt/format.h>

namespace platform {

Runtime::Runtime(std::unique_ptr<AssetDatabase> assets, std::unique_ptr<PrefsStore> prefs)
    : assets_(std::move(assets)),
      prefs_(prefs ? std::move(prefs) : std::make_unique<PrefsStore>()),
      registry_(&assets_->registry()),
      scene_(std::make_unique<Scene>(sceneContext(), "", -1)) {
    sources_.reserve(8);
    input_.setBindings(loadBindings(*prefs_));
}

SceneContext Runtime::sceneContext() { return SceneContext{this, &time_, &routines_, registry_}; }

Runtime::~Runtime() {
    // Objects go first: their last steps may still use services and routines.
    scene_->unloadAll();
    scene_.reset();
    services_.clear();
    // Comes last so that preferences changed while objects and services were torn down are flushed
    // too.
    flushPreferences();
}

std::vector<std::string> Runtime::checkBuildList() {
    std::vector<std::string> errors;
    sceneCache_.assign(static_cast<std::size_t>(sceneCount()), nullptr);
    assets_->readAheadAll();
    for (int i = 0; i < sceneCount(); ++i)
        sceneCache_[static_cast<std::size_t>(i)] = assets_->loadScene(assets_->scenePath(i), errors);
    assets_->endReadAhead();
    return errors;
}

bool Runtime::loadSceneNow(int buildIndex, std::vector<std::string>& errors) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        errors.push_back(fmt::format("there is no scene with build index {} (the build list has {} scenes)", buildIndex,
                                     sceneCount()));
        return false;
    }
    std::shared_ptr<const SceneAsset> asset;
    // The cache is empty until checkBuildList has run, hence the size test.
    if (static_cast<std::size_t>(buildIndex) < sceneCache_.size()) asset = sceneCache_[static_cast<std::size_t>(buildIndex)];
    if (!asset) asset = assets_->loadScene(assets_->scenePath(buildIndex), errors);
    if (!asset) return false;
    switchTo(asset, buildIndex);
    return true;
}

bool Runtime::loadSceneAsset(std::shared_ptr<const SceneAsset> asset, int buildIndex) {
    if (!asset) return false;
    switchTo(std::move(asset), buildIndex);
    return true;
}

void Runtime::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::errorf("cannot load scene {}: the build list has {} scenes", buildIndex, sceneCount());
        return;
    }
    // A later request in the same frame overwrites this one: after loadScene(2) and loadScene(3),
    // only 3 is loaded.
    pendingLoad_ = buildIndex;
}

namespace {
// A build without threads (the browser's, without its worker option) has no worker to hand the
// parse to: an asynchronous launch there waits for ever. It parses when the frame ends instead,
// which is where the result is taken in any case.
#if defined(_LIBCPP_HAS_NO_THREADS) || (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
constexpr auto kParsePolicy = std::launch::deferred;
#else
constexpr auto kParsePolicy = std::launch::async;
#endif
}  // namespace

std::shared_ptr<AsyncSceneLoad> Runtime::loadSceneAsync(int buildIndex) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->buildIndex_ = buildIndex;
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::errorf("cannot load scene {}: the build list has {} scenes", buildIndex, sceneCount());
        load->failed_ = true;
        load->done_ = true;
        return load;
    }
    const std::string path = assets_->scenePath(buildIndex);
    // Reading and parsing a scene file happen on a worker; building the objects on the game
    // thread. A scene of another form (a level editor's map) is read by its format's reader,
    // which uses the asset database, so it is read on the game thread when the load finishes.
    if (assets_->readsSceneFormat(path)) {
        std::promise<std::optional<nlohmann::json>> none;
        none.set_value(std::nullopt);
        load->parsed = none.get_future();
    } else {
        load->parsed = std::async(kParsePolicy, [path] {
            std::vector<std::string> errs;
            return readJsonFile(path, errs);
        });
    }
    asyncLoad_ = load;
    return load;
}

void Runtime::finishAsyncLoad() {
    if (!asyncLoad_) return;
    auto& load = *asyncLoad_;
    // The worker had the rest of the frame; waiting for it here keeps runs
    // deterministic (the switch always lands at the end of the requesting frame).
    load.parsed.wait();
    load.ready_ = true;
    auto json = load.parsed.get();
    std::shared_ptr<AsyncSceneLoad> keep = std::move(asyncLoad_);
    const std::string path = assets_->scenePath(load.buildIndex_);
    std::shared_ptr<const SceneAsset> asset;
    if (assets_->readsSceneFormat(path)) asset = assets_->loadScene(path, load.errors);
    else if (json) asset = assets_->buildScene(*json, path, load.errors);
    else load.errors.push_back(fmt::format("{}: cannot read or parse the scene", path));
    if (!asset) {
        for (auto& e : load.errors) Log::error(e);
        load.failed_ = true;
        load.done_ = true;
        return;
    }
    switchTo(asset, load.buildIndex_);
    load.done_ = true;
}

void Runtime::switchTo(std::shared_ptr<const SceneAsset> asset, int buildIndex) {
    pendingLoad_ = -1;
    auto survivors = scene_->takeSurvivors();
    scene_->unloadAll();
    scene_.reset();
    // Time owed to the old scene's physics would shift every step of the new one.
    time_.sceneLoaded();
    scene_ = std::make_unique<Scene>(sceneContext(), asset->name, buildIndex);
    scene_->adoptSurvivors(std::move(survivors));
    scene_->settings_ = asset->settings;
    Instantiator inst(*scene_, *assets_, asset->scopes);
    for (const auto& root : asset->roots) inst.create(root, nullptr);
    inst.finish();
    Log::infof("scene '{}' (build index {}) loaded: {} objects", scene_->name(), buildIndex,
               scene_->objects().size());
    services_.forEach([&](RuntimeService& s) { s.sceneLoaded(*this); });
    flushPreferences();
}

SceneObject* Runtime::instantiate(const TemplateAsset& templ, Vec3 position, SceneObject* parent) {
    Instantiator inst(*scene_, *assets_, templ.scopes);
    SceneObject& root = inst.create(templ.root, parent);
    // A parented object is placed in world space; without a parent, local and world position are
    // the same. The rotation below is zeroed relative to the parent, so a child still follows its
    // parent's turn.
    if (parent)
        root.transform().setPosition(position);
    else
        root.transform().setLocalPosition(position);
    root.transform().setLocalRotation(0);
    inst.finish();
    return &root;
}

SceneObject* Runtime::instantiate(const TemplateRef& templ, Vec3 position, SceneObject* parent) {
    if (!templ.asset) {
        Log::error("cannot create an object from an empty template reference");
        return nullptr;
    }
    return instantiate(*templ.asset, position, parent);
}

SceneObject* Runtime::instantiate(const std::string& templateName, Vec3 position, SceneObject* parent) {
    std::vector<std::string> errors;
    const TemplateAsset* t = assets_->findTemplate(templateName, errors);
    if (!t) {
        for (auto& e : errors) Log::error(e);
        return nullptr;
    }
    return instantiate(*t, position, parent);
}

// The two flags have opposite senses: focus false and pause true both mean the game is being left.
// Preferences are flushed after the components have reacted, so values they set in response are
// included.
void Runtime::deliverAppEvents() {
    for (const AppEvent& e : input_.appEvents()) {
        if (e.kind == AppEventKind::Focus) {
            scene_->deliverFocus(e.value);
            if (!e.value) flushPreferences();
        } else {
            scene_->deliverPause(e.value);
            if (e.value) flushPreferences();
        }
    }
}

void Runtime::frame(double unscaledDt) {
    time_.beginFrame(unscaledDt);

    // 1. input
    input_.beginFrame();
    const int64_t frameIndex = time_.frameCount();
    for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->poll(input_, frameIndex);
    for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->poll(input_, frameIndex);
    RuntimeService* holder = nullptr;
    services_.forEach([&](RuntimeService& s) {
        if (!holder && s.holdsScene()) holder = &s;
    });
    if (holder)
        holder->afterInput(*this);
    else
        services_.forEach([&](RuntimeService& s) { s.afterInput(*this); });
    deliverAppEvents();
    if (holder && holder->holdsScene()) {
        services_.forEach([&](RuntimeService& s) { s.afterLateUpdate(*this); });
        endFrame();
        return;
    }

    // 2. start steps
    scene_->runStarts();
    // The scaled time of this frame follows what the start steps left: a level
    // that opens with a freeze takes no physics step on its first frame.
    time_.settleScale();

    // 3. physics steps
    while (time_.takePhysicsStep()) {
        time_.setInFixedStep(true);
        Transform::setSteppingNow(static_cast<uint64_t>(time_.physicsStepCount()) + 1);
        scene_->fixedUpdate();
        scene_->physicsStep(time_.fixedDeltaTime());
        Transform::setSteppingNow(0);
        time_.setInFixedStep(false);
        time_.endPhysicsStep();
        routines_.resumePhysicsWaits(time_);
    }

    // 4. update, 5. routines
    scene_->update();
    routines_.resumeFrameWaits(time_);

    // 6. late step, presentation
    scene_->lateUpdate();
    services_.forEach([&](RuntimeService& s) { s.afterLateUpdate(*this); });

    // 7. end of frame
    endFrame();
}

bool Runtime::flushPreferences() { return !prefs_ || prefs_->confirmSaved(); }

void Runtime::endFrame() {
    scene_->endFrame();
    if (prefs_ && prefs_->dirty()) prefs_->flush();
    if (asyncLoad_) finishAsyncLoad();
    if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        pendingLoad_ = -1;
        std::vector<std::string> errors;
        if (!loadSceneNow(index, errors))
            for (auto& e : errors) Log::error(e);
    }
}

}  // namespace platform
