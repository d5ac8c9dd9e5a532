/*
 * Builds live scene objects from definitions in two phases. create() makes an object, its
 * components and its children depth first, noting each component in pending_; finish() then
 * applies the field blocks, passing itself as the context through which fields look up objects and
 * templates. During that pass owner_ and scope_ say whose field is being set and where relative
 * paths start. finish() belongs once, after the last create(), since pending_ and batch_ stay
 * filled.
 */
#include "platform/data/Instantiator.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

const Registry* Instantiator::registry() const { return &assets_.registry(); }

Instantiator::Instantiator(Scene& scene, AssetDatabase& assets, const ScopeTable& scopes)
    : scene_(scene), assets_(assets), scopes_(scopes), scopeObjects_(scopes.roots.size(), nullptr) {}

SceneObject& Instantiator::create(const ObjectDef& def, SceneObject* parent) {
    SceneObject& o = scene_.createObject(def.name, parent);
    o.setTag(def.tag);
    o.setLayer(def.layer);
    o.activeSelf_ = def.active;
    o.transform().setLocalPosition(def.position);
    o.transform().setLocalRotation(def.rotation);
    o.transform().setLocalScale(def.scale);
    // A negative opensScope opens no scope. Otherwise this object becomes the root that object()
    // searches for blocks of that scope.
    if (def.opensScope >= 0 && static_cast<std::size_t>(def.opensScope) < scopeObjects_.size())
        scopeObjects_[static_cast<std::size_t>(def.opensScope)] = &o;
    batch_.push_back(&o);
    for (const ComponentDef& c : def.components) {
        auto comp = c.type->create();
        comp->type_ = c.type;
        comp->enabled_ = c.enabled;
        Component& ref = o.addComponent(std::move(comp));
        // Only a pointer to the definition is kept, so the definitions must stay alive and unmoved
        // until finish() has run.
        pending_.push_back({&c, &ref, &o});
    }
    for (const ObjectDef& child : def.children) create(child, &o);
    return o;
}

void Instantiator::finish() {
    for (const Pending& p : pending_) {
        owner_ = p.owner;
        // Hooks are labelled by their owner even when the data leaves them empty.
        for (const FieldInfo& f : p.def->type->fields)
            if (f.init) f.init(*p.component);
        for (const FieldBlock& b : p.def->blocks) {
            scope_ = b.scope;
            // Names the type does not know are skipped without a message.
            for (auto& [name, value] : b.values->items())
                if (const FieldInfo* f = p.def->type->field(name)) f->apply(*p.component, value, *this);
        }
    }
    // A separate loop, so that each afterLoad runs when the fields of the whole batch are set, not
    // just its own.
    for (const Pending& p : pending_)
        if (p.def->type->afterLoad) p.def->type->afterLoad(*p.component);
    scene_.attach(batch_);
}

void Instantiator::error(std::string_view what) {
    Log::errorf("while creating '{}': {}", owner_ ? owner_->path() : std::string("?"), what);
}

SceneObject* Instantiator::object(std::string_view path) {
    if (path == "#self") return owner_;
    if (path.starts_with('/')) return scene_.findByPath(path.substr(1));
    // The cast turns a negative scope into a huge index, so it finds no root and the path is
    // looked up from the scene instead. With a root, "#root/Door/Handle" loses its first six
    // characters and "Door/Handle" is searched below that root.
    SceneObject* root = static_cast<std::size_t>(scope_) < scopeObjects_.size() ? scopeObjects_[static_cast<std::size_t>(scope_)] : nullptr;
    if (root) {
        if (path == "#root") return root;
        if (path.starts_with("#root/")) path.remove_prefix(6);
        return root->findDescendant(path);
    }
    return scene_.findByPath(path);
}

bool Instantiator::hasObject(std::string_view path, const ComponentTest& test) {
    SceneObject* o = object(path);
    // Without a test, the object being there is enough.
    if (!o || !test) return o != nullptr;
    for (auto& c : o->components())
        if (test(*c)) return true;
    return false;
}

const TemplateAsset* Instantiator::findTemplate(std::string_view name) {
    std::vector<std::string> errors;
    return assets_.findTemplate(std::string(name), errors);
}

}  // namespace platform
