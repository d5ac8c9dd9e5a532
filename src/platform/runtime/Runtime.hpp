#pragma once
// Runtime: owns time, routines, input, preferences, the game data and the
// active scene, and runs the frame:
//
//   1. input: sources write the input table; services route pointer events and clicks
//      (while a service holds the scene, it alone reads input and steps 2-6 but
//      rendering are skipped);
//      focus and pause reach the components
//   2. start steps of components that became enabled and have not started; then
//      the frame's scaled time is taken with the time scale they leave
//   3. physics steps while due: fixedUpdate -> scene services (physics world) ->
//      routines waiting for a physics step
//   4. update
//   5. routines: scaled waits, real-time waits, next-frame waits
//   6. lateUpdate, then services (rendering)
//   7. end of frame: destroyed objects freed; preferences flushed when changed;
//      a requested scene load carried out
#include "platform/data/AssetDatabase.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/math/Vec.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/reflect/FieldCodec.hpp"
#include "platform/routine/RoutineScheduler.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/runtime/RuntimeService.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneService.hpp"
#include "platform/scene/ServiceTable.hpp"
#include "platform/time/Time.hpp"

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Registry;

// A scene load started in the background; poll isDone().
class AsyncSceneLoad {
public:
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    float progress() const { return done_ ? 1.f : (ready_ ? 0.9f : 0.f); }
    int buildIndex() const { return buildIndex_; }

private:
    friend class Runtime;
    int buildIndex_ = -1;
    bool ready_ = false;
    bool done_ = false;
    bool failed_ = false;
    std::future<std::optional<nlohmann::json>> parsed;
    std::vector<std::string> errors;
};

class Runtime {
public:
    // Components are created from the types of the assets' registry.
    Runtime(std::unique_ptr<AssetDatabase> assets, std::unique_ptr<PrefsStore> prefs);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    const Registry& registry() const { return *registry_; }
    AssetDatabase& assets() { return *assets_; }
    PrefsStore& prefs() { return *prefs_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Scene& scene() { return *scene_; }

    // --- Scenes ---------------------------------------------------------------
    int sceneCount() const { return assets_->sceneCount(); }
    // Reads and checks every scene of the build list; the errors, one per line.
    std::vector<std::string> checkBuildList();
    // Replaces the scene at once (before the first frame, or from tests).
    bool loadSceneNow(int buildIndex, std::vector<std::string>& errors);
    bool loadSceneAsset(std::shared_ptr<const SceneAsset> asset, int buildIndex);
    // Takes effect at the end of the frame; a bad index is reported and ignored.
    void loadScene(int buildIndex);
    // Reads the scene on a worker thread during the rest of the frame; the switch
    // happens at the end of this frame, and isDone() then reads true.
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int buildIndex);
    bool sceneLoadPending() const { return pendingLoad_ >= 0 || static_cast<bool>(asyncLoad_); }

    // --- Templates -------------------------------------------------------------
    // Creates the template's objects at a world position, with no rotation; their
    // creation and enable steps have run when this returns.
    SceneObject* instantiate(const TemplateRef& templ, Vec3 position, SceneObject* parent = nullptr);
    SceneObject* instantiate(const TemplateAsset& templ, Vec3 position, SceneObject* parent = nullptr);
    SceneObject* instantiate(const std::string& templateName, Vec3 position, SceneObject* parent = nullptr);

    // --- Frame -----------------------------------------------------------------
    void frame(double unscaledDt);
    void addInputSource(InputSource* source) { sources_.push_back(source); }
    void removeInputSource(InputSource* source) { std::erase(sources_, source); }
    // Observers of the finished input table (a recorder), after the sources.
    void addInputObserver(InputSource* observer) { observers_.push_back(observer); }

    template <class S>
    S& service() {
        return services_.get<S>(*this);
    }
    template <class S>
    S* findService() const {
        return services_.find<S>();
    }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Writes changed preferences now (pause, focus loss, quit). False while changes are still
    // unsaved (the store's location refuses writes, a full disk).
    bool flushPreferences();

private:
    SceneContext sceneContext();
    void deliverAppEvents();
    void endFrame();
    void switchTo(std::shared_ptr<const SceneAsset> asset, int buildIndex);
    void finishAsyncLoad();

    std::unique_ptr<AssetDatabase> assets_;
    std::unique_ptr<PrefsStore> prefs_;
    const Registry* registry_;
    Time time_;
    RoutineScheduler routines_;
    Input input_;
    Random random_;
    std::vector<InputSource*> sources_;
    std::vector<InputSource*> observers_;
    ServiceTable<RuntimeService> services_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::shared_ptr<const SceneAsset>> sceneCache_;
    int pendingLoad_ = -1;
    std::shared_ptr<AsyncSceneLoad> asyncLoad_;
    bool quitRequested_ = false;
};

}  // namespace platform
