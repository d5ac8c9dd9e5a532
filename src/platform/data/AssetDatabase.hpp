#pragma once
// The game's data: the build list (scene files by build index), the layer
// names, and the templates, each read and checked once.
#include "platform/data/LayerTable.hpp"
#include "platform/data/ObjectDef.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Registry;

class AssetDatabase {
public:
    // `root` is the assets folder (holding build.json, layers.json, scenes/, templates/);
    // the data is read against `registry`, which must outlive the database.
    explicit AssetDatabase(const Registry& registry, std::string root = "assets");

    const Registry& registry() const { return *registry_; }
    const std::string& root() const { return root_; }
    // Reads the build list: {"scenes": ["scenes/menu.json", ...]} (paths relative to the assets folder).
    bool loadBuildList(const std::string& file, std::vector<std::string>& errors);
    // For tests and tools: a build list of scene texts instead of files.
    void setBuildList(std::vector<std::string> sceneFiles) { scenes_ = std::move(sceneFiles); }
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const std::vector<std::string>& sceneFiles() const { return scenes_; }
    // Full path of the scene file with this build index.
    std::string scenePath(int buildIndex) const;

    // Reads layers.json when present ({"layers": {"Ground": 8, ...}}).
    bool loadLayers(std::vector<std::string>& errors);
    const LayerTable& layers() const { return layers_; }
    LayerTable& layers() { return layers_; }

    // Reads, builds and checks a scene; null with errors when anything is wrong.
    std::shared_ptr<const SceneAsset> loadScene(const std::string& path, std::vector<std::string>& errors);
    std::shared_ptr<const SceneAsset> loadSceneText(const std::string& text, const std::string& label,
                                                    std::vector<std::string>& errors);
    std::shared_ptr<const SceneAsset> buildScene(const nlohmann::json& j, const std::string& label,
                                                 std::vector<std::string>& errors);

    // A template by name, from templates/NAME.json or one registered as text.
    const TemplateAsset* findTemplate(const std::string& name, std::vector<std::string>& errors);
    void addTemplateText(const std::string& name, const std::string& text) { templateTexts_[name] = text; }
    std::vector<std::string> templateNames() const;

    // Every file the game ships, checked: scenes of the build list and all templates.
    std::vector<std::string> validateAll();

private:
    const Registry* registry_;
    std::string root_;
    std::vector<std::string> scenes_;
    LayerTable layers_;
    std::map<std::string, std::unique_ptr<TemplateAsset>, std::less<>> templates_;
    std::map<std::string, std::vector<std::string>, std::less<>> templateErrors_;
    std::map<std::string, std::string, std::less<>> templateTexts_;
    std::vector<std::string> loading_;  // templates being read, to catch a template that contains itself
};

}  // namespace platform
