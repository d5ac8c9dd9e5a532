#pragma once
// Turns scene and template JSON into definitions: object entries, template
// instances with their overrides, component entries. Field values are checked
// afterwards by the DefValidator, once the whole tree is known.
#include "platform/data/ObjectDef.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AssetDatabase;

class DefBuilder {
public:
    DefBuilder(AssetDatabase& assets, std::vector<std::string>& errors) : assets_(assets), errors_(errors) {}

    void buildScene(const nlohmann::json& j, const std::string& file, SceneAsset& out);
    void buildTemplate(const nlohmann::json& j, const std::string& file, TemplateAsset& out);

private:
    void buildObject(const nlohmann::json& j, const std::string& file, const std::string& ptr, int scope,
                     ScopeTable& scopes, ObjectDef& out);
    void buildComponent(const nlohmann::json& j, const std::string& file, const std::string& ptr, int scope,
                        ComponentDef& out);
    // False when the template could not be read (its errors are reported).
    bool expandTemplate(const nlohmann::json& j, const std::string& file, const std::string& ptr, int scope,
                        ScopeTable& scopes, ObjectDef& out);
    void applyOverrides(const nlohmann::json& j, const std::string& file, const std::string& ptr, int scope,
                        ObjectDef& root);
    void error(const std::string& file, const std::string& ptr, const std::string& what);
    // Each key of object `j` outside `known` is an error naming the known keys and the nearest.
    void onlyKeys(const nlohmann::json& j, const std::string& file, const std::string& ptr,
                  std::initializer_list<std::string_view> known);

    AssetDatabase& assets_;
    std::vector<std::string>& errors_;
};

// After building, the scope table points at the definitions that open each scope.
void linkScopes(std::vector<ObjectDef>& roots, ScopeTable& scopes);
void linkScopes(ObjectDef& root, ScopeTable& scopes);

}  // namespace platform
