/*
 * Drives objects and components from creation through the frame steps to destruction. Activation
 * wakes a component once, enters it in the lists of the steps it implements and queues its start;
 * step passes skip it until runStarts has run that start. Component steps may create, disable or
 * destroy things while a list is being walked, so leaving a step list only nulls the entry and a
 * destroyed object stays allocated. endFrame then frees the objects, closes the holes and
 * renumbers the entries. For a scene change, takeSurvivors lifts marked objects out and
 * adoptSurvivors enters them without waking or enabling them again.
 */
#include "platform/scene/Scene.hpp"

#include "platform/log/Log.hpp"
#include "platform/routine/RoutineScheduler.hpp"
#include "platform/scene/ComponentTypes.hpp"

#include <algorithm>

namespace platform {

Scene::Scene(SceneContext context, std::string name, int buildIndex)
    : context_(context), name_(std::move(name)), buildIndex_(buildIndex) {
    for (auto& list : steps_) list.reserve(256);
    pendingStart_.reserve(256);
}

Scene::~Scene() {
    unloadAll();
    // Services go after the objects, because onDisable and onDestroy run in unloadAll and may
    // still ask for one.
    services_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    // Objects are held by pointer, so references to them stay valid when this vector grows.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    if (parent)
        o.setParentInternal(parent);
    else
        roots_.push_back(&o);
    return o;
}

void Scene::attach(const std::vector<SceneObject*>& batch) {
    // Flags first, so that a creation step sees the whole batch as active.
    for (SceneObject* o : batch) {
        o->attached_ = true;
        // Reads the parent's flag, so within a batch a parent must come before its children;
        // creation order gives that.
        o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    }
    for (SceneObject* o : batch) {
        // Steps of an earlier object in the batch may have destroyed or deactivated this one.
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        // Walked by index with the size read again each time, since awake or onEnable may add
        // components to this same object.
        for (std::size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i)
            activateComponent(*o->components_[i]);
    }
}

SceneObject& Scene::spawnObject(std::string name, SceneObject* parent) {
    SceneObject& o = createObject(std::move(name), parent);
    attach({&o});
    return o;
}

void Scene::setParent(SceneObject& object, SceneObject* parent, bool keepWorldPosition) {
    // Read before the parent changes: afterwards the same local position gives another place. Only
    // the position is kept, not rotation or scale. With world x 5 and an unturned, unscaled new
    // parent at x 2, the local x becomes 3.
    const Vec3 world = object.transform().position();
    if (!object.parent_) std::erase(roots_, &object);
    object.setParentInternal(parent);
    if (!parent) roots_.push_back(&object);
    if (keepWorldPosition) object.transform().setPosition(world);
    // An object not yet attached gets its active flag from attach instead.
    if (object.attached_) refreshActive(object, parent ? parent->activeInHierarchy_ : true);
}

void Scene::activateComponent(Component& c) {
    SceneObject& o = *c.object_;
    if (!c.awoken_) {
        // Set before awake runs, so that an activation nested inside awake goes straight on to
        // enabling.
        c.awoken_ = true;
        c.type_ = c.type_ ? c.type_ : context_.types->typeOf(c);
        // A type that was never registered may implement anything.
        c.steps_ = c.type_ ? context_.types->frameStepsOf(*c.type_) : kAllFrameSteps;
        c.awake();
        // awake may have switched off or destroyed its own object. The component then stays awoken
        // but not live, and a later activation skips awake.
        if (o.destroyed_ || !o.activeInHierarchy_) return;
    }
    // Already live here means that awake turned its object off and on again, and the nested call
    // did the rest.
    if (!c.enabled_ || c.live_) return;
    c.live_ = true;
    joinSteps(c);
    c.onEnable();
    // onEnable may have disabled the component again. Disabling and enabling before the first
    // start can queue it twice; runStarts skips the second entry.
    if (!c.started_ && c.live_) pendingStart_.push_back(&c);
}

void Scene::deactivateComponent(Component& c) {
    if (!c.live_) return;
    // Cleared before onDisable, so a nested deactivation returns at once.
    c.live_ = false;
    leaveSteps(c);
    c.onDisable();
}

void Scene::joinSteps(Component& c) {
    for (int s = 0; s < kFrameStepCount; ++s) {
        if (!(c.steps_ & frameStepBit(static_cast<FrameStep>(s)))) continue;
        // The index is the place the component is about to take: with 5 entries in the list, holes
        // included, it gets 5.
        c.stepIndex_[s] = static_cast<int32_t>(steps_[s].size());
        steps_[s].push_back(&c);
    }
}

void Scene::leaveSteps(Component& c) {
    for (int s = 0; s < kFrameStepCount; ++s) {
        if (c.stepIndex_[s] < 0) continue;
        // Nulled rather than erased, so that a running pass skips no neighbour and the indexes
        // stored in other components stay right.
        steps_[s][static_cast<std::size_t>(c.stepIndex_[s])] = nullptr;
        c.stepIndex_[s] = -1;
        stepsHaveHoles_ = true;
    }
}

void Scene::refreshActive(SceneObject& o, bool parentActive) {
    // A destroyed object can never turn active again, even if its own onDisable asks for it.
    const bool now = parentActive && o.activeSelf_ && !o.destroyed_;
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    if (!o.attached_) return;
    // Routines stop before any onDisable of this object runs.
    if (!now) context_.routines->stopOwnedBy(o.handle());
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        // The nested call has already walked the components with the newer state; going on would
        // undo its work.
        if (now != o.activeInHierarchy_) break;  // a step changed it again
        Component& c = *o.components_[i];
        if (now)
            activateComponent(c);
        else
            deactivateComponent(c);
    }
    // Children may be added or removed by the steps above: walk a copy.
    const std::vector<SceneObject*> children = o.children_;
    // Passes the current flag rather than the one computed above, as a component step may have
    // changed it.
    for (SceneObject* child : children) refreshActive(*child, o.activeInHierarchy_);
}

void Scene::destroy(SceneObject& object) {
    // Makes a repeated destroy harmless, also one made from the object's own onDisable.
    if (object.destroyed_) return;
    // Deactivate first: onDisable of everything below, then onDestroy.
    object.destroyed_ = true;
    refreshActive(object, false);
    destroyRecursive(object);
    hasDestroyed_ = true;
}

void Scene::destroyRecursive(SceneObject& o) {
    o.destroyed_ = true;
    if (o.activeInHierarchy_) refreshActive(o, false);
    // Needed even after refreshActive, which returns early for an inactive object, and onDisable
    // may have started a routine.
    context_.routines->stopOwnedBy(o.handle());
    // onDestroy pairs with awake: a component that never woke gets neither.
    for (auto& c : o.components_)
        if (c->awoken_) c->onDestroy();
    // Removed only after the onDestroy calls, so references to this object still resolve while
    // they run.
    ObjectTable::remove(o.handle_);
    const std::vector<SceneObject*> children = o.children_;
    // A destroyed child whose handle is dead has already had its onDestroy.
    for (SceneObject* child : children)
        if (!child->destroyed_ || ObjectTable::alive(child->handle_)) destroyRecursive(*child);
}

SceneObject* Scene::findByName(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

SceneObject* Scene::findByPath(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->destroyed_ || r->name_ != first) continue;
        if (slash == std::string_view::npos) return r;
        // Roots may share a name, so a miss below one moves on to the next. For "A/B/C" the root
        // must be "A" and "B/C" is looked up beneath it.
        if (SceneObject* found = r->findDescendant(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

template <class F>
void Scene::forEachStep(FrameStep step, F&& f) {
    // Components added during the pass take part once they have started, each at
    // most once: a click that hides a screen and shows it again (or two screens that
    // show each other) cannot run a component over and over within one frame.
    const int s = static_cast<int>(step);
    const uint64_t pass = ++passes_;
    // A reference and an index, not iterators: a component step may append to this list and make
    // it reallocate.
    const std::vector<Component*>& list = steps_[s];
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || c->ranInPass_[s] == pass) continue;
        c->ranInPass_[s] = pass;
        f(*c);
    }
}

void Scene::runStarts() {
    // Components enabled by a start are appended and started in this same loop.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        c->start();
    }
    // Components disabled before their start are queued again when enabled.
    pendingStart_.clear();
}

void Scene::fixedUpdate() {
    forEachStep(FrameStep::FixedUpdate, [](Component& c) { c.fixedUpdate(); });
}

void Scene::physicsStep(double dt) {
    services_.forEach([&](SceneService& s) { s.physicsStep(*this, dt); });
}

void Scene::update() {
    forEachStep(FrameStep::Update, [](Component& c) { c.update(); });
}

void Scene::lateUpdate() {
    forEachStep(FrameStep::LateUpdate, [](Component& c) { c.lateUpdate(); });
}

void Scene::deliverFocus(bool focused) {
    forEachStep(FrameStep::Focus, [focused](Component& c) { c.onApplicationFocus(focused); });
}

void Scene::deliverPause(bool paused) {
    forEachStep(FrameStep::Pause, [paused](Component& c) { c.onApplicationPause(paused); });
}

void Scene::endFrame() {
    if (hasDestroyed_) {
        hasDestroyed_ = false;
        // Must come before the objects are freed, as the test reads each component's object.
        std::erase_if(pendingStart_, [](Component* c) { return c->object_->destroyed_; });
        std::erase_if(roots_, [](SceneObject* o) { return o->destroyed_; });
        // Only a destroyed child of a living parent needs unlinking; below a destroyed parent the
        // whole branch goes. It reads the parent, so it too precedes the freeing.
        for (auto& o : objects_)
            if (o->destroyed_ && o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o.get());
        std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
    }
    if (stepsHaveHoles_) {
        stepsHaveHoles_ = false;
        for (int s = 0; s < kFrameStepCount; ++s) {
            std::erase(steps_[s], nullptr);
            // leaveSteps relies on these indexes. When [A, null, B] closes up to [A, B], B's index
            // drops from 2 to 1.
            for (std::size_t i = 0; i < steps_[s].size(); ++i) steps_[s][i]->stepIndex_[s] = static_cast<int32_t>(i);
        }
    }
    services_.forEach([&](SceneService& s) { s.endFrame(*this); });
}

std::vector<std::unique_ptr<SceneObject>> Scene::takeSurvivors() {
    // A survivor takes its children along; only roots can be marked.
    std::vector<SceneObject*> keep;
    std::vector<SceneObject*> stack;
    for (SceneObject* r : roots_)
        if (r->surviveLoads_ && !r->destroyed_) stack.push_back(r);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        keep.push_back(o);
        for (SceneObject* c : o->children_) stack.push_back(c);
    }
    std::vector<std::unique_ptr<SceneObject>> out;
    // Walking the owning list rather than the stack's result keeps survivors in creation order.
    for (auto& o : objects_)
        if (std::find(keep.begin(), keep.end(), o.get()) != keep.end()) {
            // Moved quietly: a survivor is not disabled by the load.
            for (auto& c : o->components_) {
                // The live and started flags stay as they are; adoptSurvivors reads them to rejoin
                // the lists.
                leaveSteps(*c);
                std::erase(pendingStart_, c.get());
            }
            out.push_back(std::move(o));
        }
    std::erase(objects_, nullptr);
    stepsHaveHoles_ = true;
    std::erase_if(roots_, [&](SceneObject* r) { return std::find(keep.begin(), keep.end(), r) != keep.end(); });
    return out;
}

void Scene::adoptSurvivors(std::vector<std::unique_ptr<SceneObject>> survivors) {
    std::vector<SceneObject*> batch;
    for (auto& o : survivors) {
        o->scene_ = this;
        if (!o->parent_) roots_.push_back(o.get());
        batch.push_back(o.get());
        objects_.push_back(std::move(o));
    }
    for (SceneObject* o : batch)
        for (auto& c : o->components_) {
            // A disabled component joins the lists later, through activateComponent.
            if (!c->live_) continue;
            joinSteps(*c);
            if (!c->started_) pendingStart_.push_back(c.get());
        }
}

void Scene::unloadAll() {
    // Walks a copy, since onDisable and onDestroy may change the roots.
    for (SceneObject* r : std::vector<SceneObject*>(roots_)) destroy(*r);
    pendingStart_.clear();
    for (auto& list : steps_) list.clear();
    roots_.clear();
    // Freed at once, without waiting for endFrame, and only after the lists of plain pointers are
    // empty.
    objects_.clear();
    hasDestroyed_ = false;
    stepsHaveHoles_ = false;
}

}  // namespace platform
