/*
 * Checks the field values of built definitions against their component types. validate() walks an
 * object and its children and hands each value to its field's own check, passing itself along so
 * that the check can report errors and look up objects or templates. Those calls depend on owner_,
 * block_ and pointer_, which say what is being checked and must be set beforehand. Without scene
 * roots, as for a template read on its own, blocks that pass without needing the scene are
 * collected in checkedAlone_.
 */
#include "platform/data/DefValidator.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/data/NearestName.hpp"
#include "platform/reflect/Registry.hpp"

#include <fmt/format.h>

namespace platform {

const Registry* DefValidator::registry() const { return &assets_.registry(); }

DefValidator::DefValidator(AssetDatabase& assets, const ScopeTable& scopes, const std::vector<ObjectDef>* sceneRoots,
                           std::vector<std::string>& errors)
    : assets_(assets), scopes_(scopes), sceneRoots_(sceneRoots), errors_(errors) {}

DefValidator::~DefValidator() = default;

void DefValidator::error(std::string_view what) {
    const std::string& file = block_ ? block_->file : owner_->file;
    errors_.push_back(fmt::format("{}: {}: {}", file, pointer_.empty() ? "/" : pointer_, what));
}

void DefValidator::push(std::string_view segment) { pointer_ = jsonPointerAppend(pointer_, segment); }

// Undoes one push by cutting at the last slash, so a segment must not hold a bare slash; JSON
// Pointer writes one as ~1.
void DefValidator::pop() {
    const auto slash = pointer_.rfind('/');
    pointer_.resize(slash == std::string::npos ? 0 : slash);
}

// A path is relative to the root of the current scope, taken from the block if there is one and
// otherwise from the owner: "#root/Arm/Hand" and "Arm/Hand" find the same object. A leading slash,
// or a scope without a root, sends the search to the scene's roots instead. The result is null
// when nothing matches or there is no scene to search.
const ObjectDef* DefValidator::resolve(std::string_view path) const {
    if (path == "#self") return owner_;
    const int scope = block_ ? block_->scope : owner_->scope;
    const ObjectDef* root =
        scope >= 0 && static_cast<std::size_t>(scope) < scopes_.roots.size() ? scopes_.roots[static_cast<std::size_t>(scope)] : nullptr;
    auto walk = [](const ObjectDef* at, std::string_view rest) -> const ObjectDef* {
        while (!rest.empty() && at) {
            const auto slash = rest.find('/');
            const std::string_view name = rest.substr(0, slash);
            const ObjectDef* next = nullptr;
            for (const auto& c : at->children)
                if (c.name == name) {
                    next = &c;
                    break;
                }
            at = next;
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
        return at;
    };
    const bool fromScene = path.starts_with('/');
    if (fromScene) path.remove_prefix(1);
    if (root && !fromScene) {
        if (path == "#root") return root;
        if (path.starts_with("#root/")) path.remove_prefix(6);
        return walk(root, path);
    }
    if (!sceneRoots_) return nullptr;
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : *sceneRoots_) {
        if (r.name != first) continue;
        if (slash == std::string_view::npos) return &r;
        // A root of the right name without the rest of the path does not end the search: if only
        // the second of two "Enemy" roots has a "Gun", "Enemy/Gun" still finds it.
        if (const ObjectDef* found = walk(&r, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
template <class Pred>
bool anyDef(const std::vector<ObjectDef>& defs, Pred pred) {
    for (const auto& d : defs)
        if (pred(d) || anyDef(d.children, pred)) return true;
    return false;
}
}  // namespace

bool DefValidator::hasObjectNamed(std::string_view name) const {
    return sceneRoots_ && anyDef(*sceneRoots_, [&](const ObjectDef& d) { return d.name == name; });
}

bool DefValidator::hasObjectTagged(std::string_view tag) const {
    return sceneRoots_ && anyDef(*sceneRoots_, [&](const ObjectDef& d) { return d.tag == tag; });
}

// One instance per type is created on first use and shared by later tests. The field values of `c`
// are not applied to it, so a test can judge the type but not this entry's settings.
const Component& DefValidator::prototype(const ComponentDef& c) {
    auto& p = prototypes_[c.type];
    if (!p) p = c.type->create();
    return *p;
}

// An empty `test` accepts any object that is found; otherwise one component passing it is enough.
// Setting askedScene_ keeps the current block out of checkedAlone_, because its result may differ
// once the template is placed.
bool DefValidator::hasObject(std::string_view path, const ComponentTest& test) {
    // A template read on its own cannot see the scene; its scene paths are checked where it is placed.
    if (path.starts_with('/') && !sceneRoots_) {
        askedScene_ = true;
        return true;
    }
    const ObjectDef* d = resolve(path);
    if (!d) {
        // Where the template is placed, the instance may bring the child that is missing here.
        askedScene_ = true;
        return false;
    }
    if (!test) return true;
    for (const auto& c : d->components)
        if (test(prototype(c))) return true;
    return false;
}

const TemplateAsset* DefValidator::findTemplate(std::string_view name) {
    if (!assets_.hasTemplate(std::string(name))) {
        error(fmt::format("unknown template '{}'{}", name, didYouMean(name, assets_.templateNames())));
        return nullptr;
    }
    std::vector<std::string> errs;
    const TemplateAsset* t = assets_.findTemplate(std::string(name), errs);
    for (auto& e : errs) errors_.push_back(e);
    return t;
}

// `set` gathers names over all blocks of a component, so an override can supply a required
// reference that the template leaves open. A null value does not count as setting a field.
void DefValidator::validate(const ObjectDef& object) {
    for (const ComponentDef& c : object.components) {
        owner_ = &object;
        std::vector<std::string> set;
        for (const FieldBlock& b : c.blocks) {
            if (b.checkedAlone) {
                // Its template's check passed it; only what it sets counts for the required ones.
                for (auto& [name, value] : b.values->items())
                    if (c.type->field(name) && !value.is_null()) set.push_back(name);
                continue;
            }
            block_ = &b;
            askedScene_ = false;
            const std::size_t errorsBefore = errors_.size();
            for (auto& [name, value] : b.values->items()) {
                pointer_ = jsonPointerAppend(b.pointer, name);
                const FieldInfo* f = c.type->field(name);
                if (!f) {
                    // What a designer may set; runtime state is left out of the list.
                    std::vector<std::string> designer;
                    std::string known;
                    for (const auto& fi : c.type->fields)
                        if (!fi.runtime) {
                            designer.push_back(fi.name);
                            known += (known.empty() ? "" : ", ") + fi.name;
                        }
                    error(fmt::format("unknown field '{}' of {} (fields: {}){}", name, c.type->name,
                                      known.empty() ? "none" : known, didYouMean(name, designer)));
                    continue;
                }
                f->validate(value, *this);
                if (!value.is_null()) set.push_back(name);
            }
            // errors_ is shared with earlier checks, so a clean block is recognised by the count
            // not having grown, not by an empty list.
            if (!sceneRoots_ && !askedScene_ && errors_.size() == errorsBefore) checkedAlone_.push_back(&b);
        }
        // The remaining checks concern the component as a whole, so error() takes the file, and
        // resolve() the scope, from owner_. Required fields are checked even without a scene, the
        // type's sceneCheck only with one.
        block_ = nullptr;
        pointer_ = c.pointer;
        for (const auto& f : c.type->fields)
            if (f.required && std::find(set.begin(), set.end(), f.name) == set.end())
                error(fmt::format("{} needs the reference '{}', which is not set", c.type->name, f.name));
        if (c.type->sceneCheck && sceneRoots_)
            for (const std::string& problem : c.type->sceneCheck(*this)) error(problem);
    }
    for (const ObjectDef& child : object.children) validate(child);
}

}  // namespace platform
