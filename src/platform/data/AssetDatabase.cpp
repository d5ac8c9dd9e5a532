#include "platform/data/AssetDatabase.hpp"

#include "platform/data/DefBuilder.hpp"
#include "platform/data/DefValidator.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/reflect/JsonValue.hpp"
#include "platform/reflect/Registry.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace platform {
namespace fs = std::filesystem;

namespace {
void dedupe(std::vector<std::string>& errors) {
    std::set<std::string> seen;
    std::vector<std::string> out;
    for (auto& e : errors)
        if (seen.insert(e).second) out.push_back(std::move(e));
    errors = std::move(out);
}
}  // namespace

AssetDatabase::AssetDatabase(const Registry& registry, std::string root)
    : registry_(&registry), root_(std::move(root)) {}

bool AssetDatabase::loadBuildList(const std::string& file, std::vector<std::string>& errors) {
    auto j = readJsonFile(file, errors);
    if (!j) return false;
    if (!j->is_object() || !j->contains("scenes") || !(*j)["scenes"].is_array() || (*j)["scenes"].empty()) {
        errors.push_back(fmt::format("{}: /scenes: expected a non-empty array of scene files", file));
        return false;
    }
    std::vector<std::string> scenes;
    const auto& list = (*j)["scenes"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) {
            errors.push_back(fmt::format("{}: /scenes/{}: expected a file name (a string)", file, i));
            return false;
        }
        scenes.push_back(list[i].get<std::string>());
    }
    // Scene paths are relative to the folder of the build list.
    root_ = fs::path(file).parent_path().string();
    if (root_.empty()) root_ = ".";
    scenes_ = std::move(scenes);
    return loadLayers(errors);
}

std::string AssetDatabase::scenePath(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCount()) return {};
    const fs::path p = scenes_[static_cast<std::size_t>(buildIndex)];
    return p.is_absolute() ? p.string() : (fs::path(root_) / p).string();
}

bool AssetDatabase::loadLayers(std::vector<std::string>& errors) {
    const std::string file = (fs::path(root_) / "layers.json").string();
    if (!fs::exists(file)) return true;
    auto j = readJsonFile(file, errors);
    if (!j) return false;
    if (!j->is_object() || !j->contains("layers") || !(*j)["layers"].is_object()) {
        errors.push_back(fmt::format("{}: /layers: expected {{\"Name\": number from 0 to 31, ...}}", file));
        return false;
    }
    bool ok = true;
    for (auto& [name, index] : (*j)["layers"].items()) {
        const int at = jsonInt32(index).value_or(-1);
        if (at < 0 || at >= LayerTable::kCount) {
            errors.push_back(fmt::format("{}: /layers/{}: expected a number from 0 to 31", file, name));
            ok = false;
            continue;
        }
        layers_.setName(at, name);
    }
    return ok;
}

std::shared_ptr<const SceneAsset> AssetDatabase::loadScene(const std::string& path, std::vector<std::string>& errors) {
    auto j = readJsonFile(path, errors);
    if (!j) return nullptr;
    return buildScene(*j, path, errors);
}

std::shared_ptr<const SceneAsset> AssetDatabase::loadSceneText(const std::string& text, const std::string& label,
                                                               std::vector<std::string>& errors) {
    auto j = parseJsonText(text, label, errors);
    if (!j) return nullptr;
    return buildScene(*j, label, errors);
}

std::shared_ptr<const SceneAsset> AssetDatabase::buildScene(const nlohmann::json& j, const std::string& label,
                                                            std::vector<std::string>& errors) {
    auto scene = std::make_shared<SceneAsset>();
    std::vector<std::string> found;
    DefBuilder(*this, found).buildScene(j, label, *scene);
    // Scene-wide settings are checked here too, so a bad layer name refuses the scene.
    if (found.empty() && !scene->settings.is_null())
        for (const auto& check : registry_->settingsChecks()) check(scene->settings, layers_, label, found);
    if (found.empty()) {
        DefValidator v(*this, scene->scopes, &scene->roots, found);
        for (const auto& r : scene->roots) v.validate(r);
    }
    if (!found.empty()) {
        dedupe(found);
        errors.insert(errors.end(), found.begin(), found.end());
        return nullptr;
    }
    return scene;
}

const TemplateAsset* AssetDatabase::findTemplate(const std::string& name, std::vector<std::string>& errors) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    if (auto it = templateErrors_.find(name); it != templateErrors_.end()) {
        errors.insert(errors.end(), it->second.begin(), it->second.end());
        return nullptr;
    }
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        errors.push_back(fmt::format("template '{}' contains itself", name));
        return nullptr;
    }
    const bool safeName = !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    if (!safeName) {
        errors.push_back(fmt::format("'{}' is not a template name", name));
        return nullptr;
    }
    std::vector<std::string> found;
    std::optional<nlohmann::json> j;
    std::string file;
    if (auto it = templateTexts_.find(name); it != templateTexts_.end()) {
        file = "template " + name;
        j = parseJsonText(it->second, file, found);
    } else {
        file = (fs::path(root_) / "templates" / (name + ".json")).string();
        if (!fs::exists(file)) {
            errors.push_back(fmt::format("unknown template '{}' (no file {})", name, file));
            return nullptr;
        }
        j = readJsonFile(file, found);
    }
    auto t = std::make_unique<TemplateAsset>();
    t->name = name;
    if (j) {
        loading_.push_back(name);
        DefBuilder(*this, found).buildTemplate(*j, file, *t);
        loading_.pop_back();
        if (found.empty()) DefValidator(*this, t->scopes, nullptr, found).validate(t->root);
    }
    if (!found.empty()) {
        dedupe(found);
        templateErrors_[name] = found;
        errors.insert(errors.end(), found.begin(), found.end());
        return nullptr;
    }
    const TemplateAsset* out = t.get();
    templates_[name] = std::move(t);
    return out;
}

std::vector<std::string> AssetDatabase::templateNames() const {
    std::vector<std::string> names;
    for (auto& [n, t] : templateTexts_) names.push_back(n);
    const fs::path dir = fs::path(root_) / "templates";
    std::error_code ec;
    if (fs::is_directory(dir, ec))
        for (auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string> AssetDatabase::validateAll() {
    std::vector<std::string> errors;
    for (int i = 0; i < sceneCount(); ++i) loadScene(scenePath(i), errors);
    for (const auto& name : templateNames()) findTemplate(name, errors);
    dedupe(errors);
    return errors;
}

}  // namespace platform
