#pragma once
// The game's data: the build list (scene files by build index), the layer
// names, and the templates, each read and checked once.
#include "platform/data/LayerTable.hpp"
#include "platform/data/ObjectDef.hpp"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

class Registry;

class AssetDatabase {
public:
    // `root` is the assets folder (holding build.json, layers.json, scenes/, templates/);
    // the data is read against `registry`, which must outlive the database.
    explicit AssetDatabase(const Registry& registry, std::string root = "assets");

    const Registry& registry() const { return *registry_; }
    // The build list's own folder.
    const std::string& root() const { return root_; }
    // A folder looked in after root() for the layer table, templates, pictures,
    // sounds, animations and localization tables (the game's assets folder, for
    // levels kept elsewhere).
    // The game and `validate` set the same one, so they find the same files.
    void addFallbackRoot(std::string folder);
    // root() and then the fallbacks, each folder once (however it is spelled).
    const std::vector<std::string>& roots() const { return roots_; }
    // The first of roots() that holds `relative` (a file or folder); root() when none does.
    // The file system is asked once per name, and isFile() once per path: the data is taken
    // as it is when it is first read (as the templates are), so a picture or sound added while
    // the game runs counts from its next start.
    std::string rootFor(std::string_view relative) const;
    // Whether `path` is a regular file.
    bool isFile(const std::string& path) const;
    // Reads the build list: {"scenes": ["scenes/menu.json", ...]} (paths relative to the assets folder).
    bool loadBuildList(const std::string& file, std::vector<std::string>& errors);
    // For tests and tools: a build list of scene texts instead of files.
    void setBuildList(std::vector<std::string> sceneFiles) { scenes_ = std::move(sceneFiles); }
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const std::vector<std::string>& sceneFiles() const { return scenes_; }
    // Full path of the scene file with this build index.
    std::string scenePath(int buildIndex) const;

    // Reads the first layers.json of roots() ({"layers": {"Ground": 8, ...}}). Without
    // one only the built-in names are known, and a scene naming another layer gets
    // one line about the missing file instead of one per name.
    bool loadLayers(std::vector<std::string>& errors);
    bool layersFound() const { return layersFound_; }
    const LayerTable& layers() const { return layers_; }
    LayerTable& layers() { return layers_; }

    // Scene files of another form (a level editor's maps), turned into scene data by a reader
    // chosen by extension: the game and `validate` load them like scene files.
    struct SceneSource {
        nlohmann::json scene;
        // Rewrites one of the scene checks' lines to name the place of the original file it is
        // about; false for a line about no one place (a level without its start marker).
        std::function<bool(std::string&)> explain;
        // The reader found faults (already in the errors): the scene is still checked, for
        // the faults of the rest, but refused.
        bool refused = false;
    };
    using SceneFormat = std::function<std::optional<SceneSource>(const std::string& path, AssetDatabase& assets,
                                                                 std::vector<std::string>& errors)>;
    void addSceneFormat(std::string extension, SceneFormat reader) { formats_[std::move(extension)] = std::move(reader); }
    bool readsSceneFormat(const std::string& path) const;

    // Reads, builds and checks a scene; null with errors when anything is wrong.
    std::shared_ptr<const SceneAsset> loadScene(const std::string& path, std::vector<std::string>& errors);
    std::shared_ptr<const SceneAsset> loadSceneText(const std::string& text, const std::string& label,
                                                    std::vector<std::string>& errors);
    std::shared_ptr<const SceneAsset> buildScene(const nlohmann::json& j, const std::string& label,
                                                 std::vector<std::string>& errors);

    // A template by name, from templates/NAME.json or one registered as text.
    // `where` ("FILE: /pointer") is the entry naming it: an unknown template or a
    // cycle is reported there.
    const TemplateAsset* findTemplate(const std::string& name, std::vector<std::string>& errors,
                                      std::string_view where = {});
    bool hasTemplate(const std::string& name) const;
    void addTemplateText(const std::string& name, const std::string& text) { templateTexts_[name] = text; }
    std::vector<std::string> templateNames() const;

    // Every file the game ships, checked: scenes of the build list and all templates.
    std::vector<std::string> validateAll();

    // Facts the layers above work out from these assets (the localization tables'
    // keys, say), kept as long as the database: once a start instead of once a
    // lookup. Made empty on first use; the caller guards it against other threads.
    template <class T>
    T& derived() {
        std::shared_ptr<void>& slot = derived_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    const Registry* registry_;
    void explain(const nlohmann::json& j, const std::string& file, std::vector<std::string>& errors) const;
    std::string templateFile(const std::string& name) const;

    void resolveRoots();

    std::string root_;
    std::vector<std::string> fallbacks_;
    std::vector<std::string> roots_;  // root_ and fallbacks_ without repeats
    std::vector<std::string> scenes_;
    LayerTable layers_;
    bool layersFound_ = false;
    std::map<std::string, std::unique_ptr<TemplateAsset>, std::less<>> templates_;
    std::map<std::string, std::vector<std::string>, std::less<>> templateErrors_;
    std::map<std::string, std::string, std::less<>> templateTexts_;
    std::map<std::string, SceneFormat, std::less<>> formats_;
    std::map<std::type_index, std::shared_ptr<void>> derived_;
    std::vector<std::string> loading_;  // templates being read, to catch a template that contains itself
    // What the file system said, by name (rootFor) and by path (isFile).
    mutable std::mutex filesMutex_;
    mutable std::map<std::string, std::string, std::less<>> rootOf_;
    mutable std::map<std::string, bool, std::less<>> isFile_;
};

}  // namespace platform
