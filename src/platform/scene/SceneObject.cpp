/*
 * Keeps an object's own state and its links to parent, children and components, and leaves
 * activation steps to the scene. Construction takes a handle from ObjectTable, and destruction
 * gives it back.
 */
#include "platform/scene/SceneObject.hpp"

#include "platform/scene/Scene.hpp"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this), handle_(ObjectTable::add(this)) {}

// Does nothing if the scene's destroy already removed the handle, as its generation no longer
// matches.
SceneObject::~SceneObject() { ObjectTable::remove(handle_); }

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    scene_->refreshActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (SceneObject* c : children_)
        if (!c->destroyed_ && c->name_ == name) return c;
    return nullptr;
}

SceneObject* SceneObject::findDescendant(std::string_view path) const {
    const SceneObject* at = this;
    // Takes one name per round: "a/b" finds a, then b below it. A missing name gives null, an
    // empty path this object.
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        at = at->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    // Otherwise awake waits until the object is attached and active.
    if (attached_ && activeInHierarchy_) scene_->activateComponent(c);
    return c;
}

void SceneObject::setParentInternal(SceneObject* parent) {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform_.parentChanged();
}

}  // namespace platform
