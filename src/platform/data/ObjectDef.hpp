#pragma once
// Definitions read from scene and template files: everything needed to create
// the objects, checked before anything is created.
#include "platform/math/Vec.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct ComponentType;
struct ObjectDef;

// Where the references of a block of field values resolve: the scene's roots,
// or the root object of one template instance.
struct DefScope {
    const ObjectDef* root = nullptr;  // null: the scene
};

// A block of field values for one component, as written in one file.
struct FieldBlock {
    // An object: field name -> value. Shared, not copied, by every placement of a template.
    std::shared_ptr<const nlohmann::json> values;
    std::string file;
    std::string pointer;  // JSON pointer of `values` inside `file`
    int scope = 0;        // index into the asset's scope table
    // A template's block that its template's own check found right without asking anything of
    // the scene around it: where the template is placed, the same check would give the same
    // answer, so a scene's check passes over it.
    bool checkedAlone = false;
};

struct ComponentDef {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldBlock> blocks;  // template values first, then overrides
    std::string file;
    std::string pointer;
};

struct ObjectDef {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{};
    float rotation = 0;  // degrees about z
    Vec3 scale{1, 1, 1};
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;
    std::string file;
    std::string pointer;
    int scope = 0;        // the scope this object's own names belong to
    int opensScope = -1;  // a template instance's root opens the scope of its template
};

// Scope table shared by a scene or template and every template expanded into it.
struct ScopeTable {
    std::vector<const ObjectDef*> roots{nullptr};  // scope 0 is the file's own top level
};

class TemplateAsset {
public:
    std::string name;
    std::string file;
    ObjectDef root;
    ScopeTable scopes;  // scope 0 is the template's root object
};

class SceneAsset {
public:
    std::string name;
    std::string file;
    std::vector<ObjectDef> roots;
    ScopeTable scopes;
    nlohmann::json settings;  // scene-wide settings for runtime services ("physics", ...)
};

}  // namespace platform
