#pragma once
// TestWorld: a real runtime for tests. Builds or loads scenes from JSON text,
// steps frames with a chosen frame time, feeds input, and captures log lines and
// hook invocations. Preferences live in memory.
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class TestWorld {
public:
    // Templates and sprites come from the game's own assets folder.
    TestWorld();
    // Or from a folder of the test's own (created empty in a temp directory when "").
    explicit TestWorld(const std::string& assetsRoot);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    platform::Runtime& runtime() { return *runtime_; }
    const platform::Registry& registry() const { return registry_; }
    platform::Scene& scene() { return runtime_->scene(); }
    platform::Input& input() { return runtime_->input(); }
    platform::PrefsStore& prefs() { return runtime_->prefs(); }
    platform::Time& time() { return runtime_->time(); }

    // A template available by name to the scenes of this world.
    void addTemplate(const std::string& name, const std::string& json);
    // Scenes by build index, as JSON texts (written to the world's folder).
    void setBuildScenes(const std::vector<std::string>& sceneTexts);
    // Loads scene JSON text now; false with loadErrors() filled on bad data.
    bool load(const std::string& sceneJson, int buildIndex = 0);
    // Loads the build-list scene with this index now.
    bool loadBuildScene(int buildIndex);
    const std::vector<std::string>& loadErrors() const { return loadErrors_; }

    void step(int frames = 1, double dt = 1.0 / 60.0);
    // Steps frames of dt until at least `seconds` of real time passed; returns the frames stepped.
    int stepSeconds(double seconds, double dt = 1.0 / 60.0);

    platform::SceneObject* find(const std::string& path) const { return runtime_->scene().findByPath(path); }
    template <class T>
    T* component(const std::string& path) const {
        platform::SceneObject* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    const std::vector<std::string>& logLines() const { return lines_; }
    const std::vector<std::string>& errorLines() const { return errors_; }
    bool logged(const std::string& fragment) const;
    void clearLog();

    // Labels of invoked hooks ("Player/onJumpFeel"), in order.
    const std::vector<std::string>& hookCalls() const { return hooks_; }
    int hookCount(const std::string& label) const;
    void clearHooks() { hooks_.clear(); }

    const std::filesystem::path& folder() const { return folder_; }

private:
    void init(const std::string& assetsRoot);

    std::filesystem::path folder_;
    bool ownsFolder_ = false;
    platform::Registry registry_;  // this world's own, built like the app's
    std::unique_ptr<platform::Runtime> runtime_;
    std::vector<std::string> loadErrors_;
    std::vector<std::string> lines_, errors_, hooks_;
    int sinkToken_ = 0;
};

// The game's assets folder, found from the test's working directory.
std::string gameAssetsRoot();

}  // namespace testsupport
