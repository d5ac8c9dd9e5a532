#pragma once
// SceneObject: a named, tagged object of the loaded scene with a transform, an
// own active flag, a parent and children, and its components.
#include "platform/scene/Component.hpp"
#include "platform/scene/ObjectTable.hpp"
#include "platform/scene/Transform.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating ends the object's routines and calls onDisable; activating runs
    // the creation step of components that never had it, then onEnable.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* findChild(std::string_view name) const;
    // "a/b": a descendant by names.
    SceneObject* findDescendant(std::string_view path) const;
    // Names from the scene root, joined by '/'.
    std::string path() const;

    Scene& scene() const { return *scene_; }
    ObjectHandle handle() const { return handle_; }
    bool destroyed() const { return destroyed_; }
    bool attached() const { return attached_; }

    // Survives scene loads (and takes its children along).
    void markSurviveSceneLoads() { surviveLoads_ = true; }
    bool survivesSceneLoads() const { return surviveLoads_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (SceneObject* child : children_)
            if (auto* t = child->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // Adds a component. On an active object in a running scene its creation and
    // enable steps run before this returns.
    Component& addComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    // Bindable from data as "SceneObject.SetActive".
    void SetActive(bool active) { setActive(active); }

private:
    friend class Scene;
    friend class Instantiator;
    void setParentInternal(SceneObject* parent);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool surviveLoads_ = false;
    bool attached_ = false;  // creation finished: activation runs component steps
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    ObjectHandle handle_;
};

}  // namespace platform
