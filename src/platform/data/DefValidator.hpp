#pragma once
// Checks every field value of a built scene or template before anything is
// created: unknown fields, wrong value types, unresolved references and hook
// targets, unset required references.
#include "platform/data/ObjectDef.hpp"
#include "platform/reflect/FieldContext.hpp"
#include "platform/reflect/Registry.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AssetDatabase;
class Component;

class DefValidator : public FieldContext, public SceneQuery {
public:
    DefValidator(AssetDatabase& assets, const ScopeTable& scopes, const std::vector<ObjectDef>* sceneRoots,
                 std::vector<std::string>& errors);
    ~DefValidator() override;

    void validate(const ObjectDef& object);
    // Checking a template on its own (no scene roots): the blocks found right without a
    // question whose answer depends on the scene the template is placed in.
    const std::vector<const FieldBlock*>& checkedAlone() const { return checkedAlone_; }

    bool validating() const override { return true; }
    void error(std::string_view what) override;
    void push(std::string_view segment) override;
    void pop() override;
    bool hasObject(std::string_view path, const ComponentTest& test) override;
    SceneObject* object(std::string_view) override { return nullptr; }
    const TemplateAsset* findTemplate(std::string_view name) override;
    bool hasObjectNamed(std::string_view name) const override;
    bool hasObjectTagged(std::string_view tag) const override;
    AssetDatabase* assets() override { return &assets_; }
    const Registry* registry() const override;

private:
    const ObjectDef* resolve(std::string_view path) const;
    const Component& prototype(const ComponentDef& c);

    AssetDatabase& assets_;
    const ScopeTable& scopes_;
    const std::vector<ObjectDef>* sceneRoots_;
    std::vector<std::string>& errors_;
    std::map<const void*, std::unique_ptr<Component>> prototypes_;
    // Where we are: the object, the block being read and the JSON path inside it.
    const ObjectDef* owner_ = nullptr;
    const FieldBlock* block_ = nullptr;
    std::string pointer_;
    // The block being checked asked about a scene path, or a path that did not resolve.
    bool askedScene_ = false;
    std::vector<const FieldBlock*> checkedAlone_;
};

}  // namespace platform
