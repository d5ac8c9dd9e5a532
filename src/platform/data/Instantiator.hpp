#pragma once
// Creates scene objects from checked definitions: all objects and components
// first, then every field (so references find the whole batch), then the scene
// attaches the batch, which runs the creation steps.
#include "platform/data/ObjectDef.hpp"
#include "platform/math/Vec.hpp"
#include "platform/reflect/FieldContext.hpp"

#include <string>
#include <vector>

namespace platform {

class Scene;
class AssetDatabase;

class Instantiator : public FieldContext {
public:
    Instantiator(Scene& scene, AssetDatabase& assets, const ScopeTable& scopes);

    SceneObject& create(const ObjectDef& def, SceneObject* parent);
    // Sets every field of what was created, then attaches the batch to the scene.
    void finish();
    const std::vector<SceneObject*>& batch() const { return batch_; }

    bool validating() const override { return false; }
    void error(std::string_view what) override;
    void push(std::string_view) override {}
    void pop() override {}
    bool hasObject(std::string_view path, const ComponentTest& test) override;
    SceneObject* object(std::string_view path) override;
    const TemplateAsset* findTemplate(std::string_view name) override;
    AssetDatabase* assets() override { return &assets_; }
    const Registry* registry() const override;

private:
    struct Pending {
        const ComponentDef* def;
        Component* component;
        SceneObject* owner;
    };

    Scene& scene_;
    AssetDatabase& assets_;
    const ScopeTable& scopes_;
    std::vector<SceneObject*> scopeObjects_;
    std::vector<Pending> pending_;
    std::vector<SceneObject*> batch_;
    SceneObject* owner_ = nullptr;
    int scope_ = 0;
};

}  // namespace platform
