#pragma once
// Scene: the loaded objects, their lifecycle and the per-step lists of the
// components that take part in the frame.
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/SceneService.hpp"
#include "platform/scene/ServiceTable.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ComponentTypes;
class RoutineScheduler;
class Runtime;
class Time;

// What a scene is given when it is built. The runtime is only handed on to
// components (Component::runtime()); the scene itself never calls it.
struct SceneContext {
    Runtime* runtime = nullptr;
    const Time* time = nullptr;
    RoutineScheduler* routines = nullptr;
    const ComponentTypes* types = nullptr;
};

class Scene {
public:
    Scene(SceneContext context, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Runtime& runtime() const { return *context_.runtime; }
    const Time& time() const { return *context_.time; }
    RoutineScheduler& routines() const { return *context_.routines; }

    // --- Creating and destroying --------------------------------------------
    // A new object takes part in the frame only once attached: loaders create a
    // whole batch, set fields, then attach it, which runs creation and enable
    // steps of the active objects in creation order.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    void attach(const std::vector<SceneObject*>& batch);
    // An empty object, attached at once.
    SceneObject& spawnObject(std::string name, SceneObject* parent = nullptr);
    void setParent(SceneObject& object, SceneObject* parent, bool keepWorldPosition);
    // Deactivates at once (onDisable, then onDestroy; references read empty);
    // the object is freed at the end of the frame.
    void destroy(SceneObject& object);

    // --- Finding --------------------------------------------------------------
    // First active object with this name / tag, in creation order.
    SceneObject* findByName(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // "Root/Child/Grandchild", inactive objects included.
    SceneObject* findByPath(std::string_view path) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_)
            if (!o->destroyed_ && (includeInactive || o->activeInHierarchy_))
                if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (!o->destroyed_ && (includeInactive || o->activeInHierarchy_))
                for (auto& c : o->components_)
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    const std::vector<SceneObject*>& roots() const { return roots_; }
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // --- Services -------------------------------------------------------------
    template <class S>
    S& service() {
        return services_.get<S>(*this);
    }
    template <class S>
    S* findService() const {
        return services_.find<S>();
    }

    // --- Frame steps (called by the runtime) -----------------------------------
    void runStarts();
    void fixedUpdate();
    void physicsStep(double dt);
    void update();
    void lateUpdate();
    void deliverFocus(bool focused);
    void deliverPause(bool paused);
    void endFrame();
    // Components in a step's list (holes left by removals count until the end of the frame).
    std::size_t stepListSize(FrameStep step) const { return steps_[static_cast<int>(step)].size(); }

    // Scene-wide settings from the scene file ("physics": {...}), for services.
    const nlohmann::json& settings() const { return settings_; }

    // Objects marked to survive a scene load move to the next scene.
    std::vector<std::unique_ptr<SceneObject>> takeSurvivors();
    void adoptSurvivors(std::vector<std::unique_ptr<SceneObject>> survivors);
    // Destroys every object (scene unload).
    void unloadAll();

private:
    friend class SceneObject;
    friend class Component;
    friend class Runtime;

    void refreshActive(SceneObject& object, bool parentActive);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void destroyRecursive(SceneObject& object);
    template <class F>
    void forEachStep(FrameStep step, F&& f);
    void joinSteps(Component& c);
    void leaveSteps(Component& c);

    SceneContext context_;
    std::string name_;
    int buildIndex_;
    nlohmann::json settings_;
    ServiceTable<SceneService> services_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    // One list per frame step, each in activation order; holes are null until the end of the frame.
    std::vector<Component*> steps_[kFrameStepCount];
    std::vector<Component*> pendingStart_;
    bool hasDestroyed_ = false;
    bool stepsHaveHoles_ = false;
    uint64_t passes_ = 0;  // step passes run so far (forEachStep)
};

}  // namespace platform
