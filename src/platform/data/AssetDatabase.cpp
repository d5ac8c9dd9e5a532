/*
 * Finds scenes, templates and the layer table in an ordered list of folders and turns them into
 * checked assets. DefBuilder builds the JSON and DefValidator checks the result, both adding to
 * one list of messages; a file with any message is refused, after explain() has made the messages
 * easier to place. The build list is loaded before the scenes it names, since it sets the main
 * folder and brings in the layer names. Scenes are built anew on each load, while templates, their
 * errors and the answers about files are kept.
 */
#include "platform/data/AssetDatabase.hpp"

#include "platform/data/DefBuilder.hpp"
#include "platform/data/DefValidator.hpp"
#include "platform/data/JsonReader.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/data/NearestName.hpp"
#include "platform/reflect/JsonValue.hpp"
#include "platform/reflect/Registry.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace platform {
namespace fs = std::filesystem;

namespace {
// Keeps the first of equal messages and the order they came in. The set holds its own copy, so
// moving the message out afterwards does not disturb it.
void dedupe(std::vector<std::string>& errors) {
    std::set<std::string> seen;
    std::vector<std::string> out;
    for (auto& e : errors)
        if (seen.insert(e).second) out.push_back(std::move(e));
    errors = std::move(out);
}

// Undoes JSON Pointer escapes: "~1" is a slash and "~0" a tilde. Reading once from left to right
// matters, as "~01" must give "~1" and not a slash.
std::string unescapeSegment(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '~' && i + 1 < s.size() && (s[i + 1] == '0' || s[i + 1] == '1')) {
            out += s[i + 1] == '0' ? '~' : '/';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}
// The template's blocks its own check passed whatever scene it is placed in.
void markCheckedAlone(ObjectDef& def, const std::vector<const FieldBlock*>& passed) {
    // Blocks are matched by address, so def has to be the same tree the validator walked, with
    // none of its blocks moved since.
    for (auto& c : def.components)
        for (auto& b : c.blocks)
            if (std::find(passed.begin(), passed.end(), &b) != passed.end()) b.checkedAlone = true;
    for (auto& child : def.children) markCheckedAlone(child, passed);
}
}  // namespace

// Fallbacks are searched after the main folder, in the order they were added.
void AssetDatabase::addFallbackRoot(std::string folder) {
    if (folder.empty()) return;
    fallbacks_.push_back(std::move(folder));
    resolveRoots();
}

// Worked out when the folders change, not per lookup: every picture, sound and
// template name asks which folder holds it.
void AssetDatabase::resolveRoots() {
    roots_.clear();
    {
        // The remembered folders were chosen from the old list, so they are dropped with it.
        const std::lock_guard lock(filesMutex_);
        rootOf_.clear();
    }
    std::vector<fs::path> seen;
    auto add = [&](const std::string& r) {
        std::error_code ec;
        // Comparing canonical paths makes "assets" and "./assets" one folder when it exists, while
        // roots_ keeps the spelling that was given first.
        fs::path key = fs::weakly_canonical(r, ec);
        if (ec) key = r;
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
        seen.push_back(key);
        roots_.push_back(r);
    };
    add(root_);
    for (const auto& f : fallbacks_) add(f);
}

// The first folder that holds the path wins. When none does, the main folder is the answer, so
// callers still get a path they can test or name in an error. Either answer is remembered until
// the folder list changes.
std::string AssetDatabase::rootFor(std::string_view relative) const {
    const std::lock_guard lock(filesMutex_);
    if (auto it = rootOf_.find(relative); it != rootOf_.end()) return it->second;
    std::string found = root_;
    for (const auto& r : roots()) {
        std::error_code ec;
        if (fs::exists(fs::path(r) / std::string(relative), ec)) {
            found = r;
            break;
        }
    }
    rootOf_.emplace(std::string(relative), found);
    return found;
}

// The disk is asked once for each remembered path, and a "no" is kept as well as a "yes". A
// failing query counts as no file.
bool AssetDatabase::isFile(const std::string& path) const {
    const std::lock_guard lock(filesMutex_);
    if (auto it = isFile_.find(path); it != isFile_.end()) return it->second;
    std::error_code ec;
    const bool file = fs::is_regular_file(path, ec);
    isFile_.emplace(path, file);
    return file;
}

AssetDatabase::AssetDatabase(const Registry& registry, std::string root)
    : registry_(&registry), root_(std::move(root)) {
    resolveRoots();
}

bool AssetDatabase::loadBuildList(const std::string& file, std::vector<std::string>& errors) {
    auto j = readJsonFile(file, errors);
    if (!j) return false;
    JsonErrors report(file, errors);
    const JsonCursor root(*j, report);
    if (!root.object("an object with \"scenes\", a non-empty array of scene files", {"scenes"})) return false;
    const auto list = root.require("scenes", "a non-empty array of scene files");
    if (!list || !list->array("a non-empty array of scene files", 1)) return false;
    std::vector<std::string> scenes;
    for (std::size_t i = 0; i < list->value().size(); ++i)
        if (auto name = (*list)[i].nonEmptyString()) scenes.push_back(*name);
    // The loop passes over an entry it cannot read and goes on, so this is where a list with any
    // reported error is refused, before the object's folder or scenes change.
    if (report.count() != 0) return false;
    // Scene paths are relative to the folder of the build list.
    root_ = fs::path(file).parent_path().string();
    // A bare file name has no parent folder: "build.json" gives "", which becomes the current
    // folder.
    if (root_.empty()) root_ = ".";
    // The layer table is looked up through the folder list, so that list must be renewed before
    // loadLayers() runs.
    resolveRoots();
    scenes_ = std::move(scenes);
    return loadLayers(errors);
}

// An index outside the list gives "". With the main folder "data", the entry "scenes/a.json" gives
// "data/scenes/a.json"; an absolute entry is used as it stands.
std::string AssetDatabase::scenePath(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCount()) return {};
    const fs::path p = scenes_[static_cast<std::size_t>(buildIndex)];
    return p.is_absolute() ? p.string() : (fs::path(root_) / p).string();
}

bool AssetDatabase::loadLayers(std::vector<std::string>& errors) {
    const std::string file = (fs::path(rootFor("layers.json")) / "layers.json").string();
    // A missing table is no error here. The flag lets explain() later replace the unknown layer
    // names with a single message about the missing file.
    layersFound_ = fs::exists(file);
    if (!layersFound_) return true;
    auto j = readJsonFile(file, errors);
    if (!j) return false;
    JsonErrors report(file, errors);
    const JsonCursor root(*j, report);
    constexpr const char* kTable = "{\"Name\": number from 0 to 31, ...}";
    if (!root.object(fmt::format("an object with \"layers\", {}", kTable), {"layers"})) return false;
    const auto table = root.require("layers", kTable);
    if (!table || !table->object(kTable)) return false;
    for (const auto& [name, index] : table->value().items())
        if (auto at = (*table)[name].integer(0, LayerTable::kCount - 1)) layers_.setName(static_cast<int>(*at), name);
    return report.count() == 0;
}

bool AssetDatabase::readsSceneFormat(const std::string& path) const {
    return formats_.count(fs::path(path).extension().string()) > 0;
}

// An extension with a registered format goes through that reader, which yields scene data for the
// same buildScene() that JSON files use. Anything else is read as JSON. On failure the result is
// null and the reasons are appended to errors.
std::shared_ptr<const SceneAsset> AssetDatabase::loadScene(const std::string& path, std::vector<std::string>& errors) {
    if (auto format = formats_.find(fs::path(path).extension().string()); format != formats_.end()) {
        // Kept apart from the caller's list, which may already hold errors of other scenes, so
        // that the final test judges this scene alone.
        std::vector<std::string> found;
        auto source = format->second(path, *this, found);
        if (!source) {
            errors.insert(errors.end(), found.begin(), found.end());
            return nullptr;
        }
        std::vector<std::string> checks;
        auto scene = buildScene(source->scene, path, checks);
        for (auto& e : checks) {
            // After the reader's own faults, only the checks that name a place in the file: a
            // level-wide one (no start marker) may just follow from an object it refused.
            const bool placed = source->explain && source->explain(e);
            if (source->refused && !placed) continue;
            // A check that says the same as one of the reader's faults is listed once.
            if (std::find(found.begin(), found.end(), e) == found.end()) found.push_back(std::move(e));
        }
        errors.insert(errors.end(), found.begin(), found.end());
        // A fault from the reader refuses the scene even when the checks built one without
        // complaint.
        return found.empty() ? scene : nullptr;
    }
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
    // A separate list again: earlier errors in the caller's list must not refuse this scene.
    std::vector<std::string> found;
    DefBuilder(*this, found).buildScene(j, label, *scene);
    // Scene-wide settings are checked here too, so a bad layer name refuses the scene. The
    // settings and the fields are checked even when the file's shape had errors: every error
    // of the file comes out in one pass (what did not build is simply not there to check).
    if (!scene->settings.is_null())
        for (const auto& check : registry_->settingsChecks()) check(scene->settings, layers_, label, found);
    DefValidator v(*this, scene->scopes, &scene->roots, found);
    for (const auto& r : scene->roots) v.validate(r);
    if (!found.empty()) {
        explain(j, label, found);
        dedupe(found);
        errors.insert(errors.end(), found.begin(), found.end());
        return nullptr;
    }
    return scene;
}

// "enemy" becomes "templates/enemy.json" under the first folder that holds it, or under the main
// folder when none does.
std::string AssetDatabase::templateFile(const std::string& name) const {
    const std::string relative = "templates/" + name + ".json";
    return (fs::path(rootFor(relative)) / relative).string();
}

// Also true for a template that has failed to load, so that it is not taken for an unknown name;
// findTemplate() then gives its stored errors.
bool AssetDatabase::hasTemplate(const std::string& name) const {
    if (templates_.count(name) || templateErrors_.count(name) || templateTexts_.count(name)) return true;
    const bool safeName =
        !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    return safeName && isFile(templateFile(name));
}

// Tries the loaded templates, the failed ones and those still being loaded, in that order, before
// it reads anything. The result stays owned by templates_, and null means the reasons were
// appended to errors.
const TemplateAsset* AssetDatabase::findTemplate(const std::string& name, std::vector<std::string>& errors,
                                                 std::string_view where) {
    const std::string at = where.empty() ? std::string{} : std::string(where) + ": ";
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    // A failed template is not read again; each caller gets the stored messages, and validateAll()
    // removes the repeats.
    if (auto it = templateErrors_.find(name); it != templateErrors_.end()) {
        errors.insert(errors.end(), it->second.begin(), it->second.end());
        return nullptr;
    }
    if (auto loop = std::find(loading_.begin(), loading_.end(), name); loop != loading_.end()) {
        // The chain from the template that starts the loop back to itself.
        std::string chain;
        // If level holds a, a holds b and b holds a again, loading_ is level, a, b. The chain
        // starts at a and reads "a -> b -> a", leaving out level, which is not part of the loop.
        for (auto it = loop; it != loading_.end(); ++it) chain += *it + " -> ";
        errors.push_back(fmt::format("{}template '{}' contains itself: {}{}", at, name, chain, name));
        return nullptr;
    }
    const bool safeName = !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    if (!safeName) {
        errors.push_back(fmt::format("{}'{}' is not a template name", at, name));
        return nullptr;
    }
    std::vector<std::string> found;
    std::optional<nlohmann::json> j;
    std::string file;
    // A text registered under the name is used before any file is looked for.
    if (auto it = templateTexts_.find(name); it != templateTexts_.end()) {
        file = "template " + name;
        j = parseJsonText(it->second, file, found);
    } else {
        file = templateFile(name);
        if (!fs::exists(file)) {
            std::string looked;
            for (const auto& r : roots())
                looked += (looked.empty() ? "" : " or ") + (fs::path(r) / "templates" / (name + ".json")).string();
            // This message carries the place that asked, so it is not stored with the template
            // errors: each use of the unknown name reports its own place.
            errors.push_back(fmt::format("{}unknown template '{}' (no file {}){}", at, name, looked,
                                         didYouMean(name, templateNames())));
            return nullptr;
        }
        j = readJsonFile(file, found);
    }
    auto t = std::make_unique<TemplateAsset>();
    t->name = name;
    if (j) {
        // The name has to be on the list while the template is built, because a lookup of the same
        // name during that time is how a loop is noticed.
        loading_.push_back(name);
        DefBuilder(*this, found).buildTemplate(*j, file, *t);
        loading_.pop_back();
        // There is no scene around a template yet, so the validator gets null where buildScene()
        // passes the scene's roots.
        DefValidator check(*this, t->scopes, nullptr, found);
        check.validate(t->root);  // in the same pass, as a scene
        // Blocks are marked only when the whole template passed; check walked t->root itself, so
        // the addresses it collected still match.
        if (!found.empty()) explain(*j, file, found);
        else markCheckedAlone(t->root, check.checkedAlone());
    }
    if (!found.empty()) {
        dedupe(found);
        templateErrors_[name] = found;
        errors.insert(errors.end(), found.begin(), found.end());
        return nullptr;
    }
    // Taken before the move below leaves t empty.
    const TemplateAsset* out = t.get();
    templates_[name] = std::move(t);
    return out;
}

// Joins the registered texts with the .json files of each root. Sorting puts equal names side by
// side, which unique needs to drop a name found in two places.
std::vector<std::string> AssetDatabase::templateNames() const {
    std::vector<std::string> names;
    for (auto& [n, t] : templateTexts_) names.push_back(n);
    for (const auto& r : roots()) {
        const fs::path dir = fs::path(r) / "templates";
        std::error_code ec;
        if (fs::is_directory(dir, ec))
            for (auto& e : fs::directory_iterator(dir, ec))
                if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Makes the errors of one file easier to act on: the pointer of each is followed
// by the name path of the object it lies in ("/objects/13 (My Routes/W C)/..."),
// and without a layer table the unknown layer names become one line about that.
void AssetDatabase::explain(const nlohmann::json& j, const std::string& file, std::vector<std::string>& errors) const {
    const std::string prefix = file + ": ";
    bool layerNamesUnknown = false;
    std::vector<std::string> out;
    for (auto& e : errors) {
        // Only messages of the form "file: /pointer: text" are changed; those without a pointer,
        // or about another file, pass through as they are.
        if (!e.starts_with(prefix) || e.size() <= prefix.size() || e[prefix.size()] != '/') {
            out.push_back(std::move(e));
            continue;
        }
        const auto ptrEnd = e.find(": ", prefix.size());
        if (ptrEnd == std::string::npos) {
            out.push_back(std::move(e));
            continue;
        }
        // Dropped here and replaced by one line after the loop, as many such messages would have
        // the same cause.
        if (!layersFound_ && layers_.builtInOnly() && e.find("unknown layer '", ptrEnd) != std::string::npos) {
            layerNamesUnknown = true;
            continue;
        }
        const std::string ptr = e.substr(prefix.size(), ptrEnd - prefix.size());
        // Walk the pointer, noting each object entry passed and where it ends.
        const nlohmann::json* at = &j;
        std::string names;
        std::size_t entryEnd = 0;
        bool inEntryList = false;  // the current value is "objects", "children" (entries) or "object"
        // Starts behind the leading slash. In "/objects/13/children/2" the word "objects"
        // announces a list, "13" is then an entry and adds its name, and "children" and "2" do the
        // same one level down, giving names such as "My Routes/W C".
        std::size_t pos = 1;
        while (at && pos <= ptr.size()) {
            const auto next = std::min(ptr.find('/', pos), ptr.size());
            const std::string seg = unescapeSegment(std::string_view(ptr).substr(pos, next - pos));
            const nlohmann::json* child = nullptr;
            bool entry = false;
            if (at->is_object() && at->contains(seg)) {
                child = &(*at)[seg];
                // "object" is an entry only at the top of the file; a field of that name deeper
                // down is not.
                entry = seg == "object" && at == &j;
                inEntryList = seg == "objects" || seg == "children";
            } else if (at->is_array() && !seg.empty() && seg.size() < 10 &&
                       std::all_of(seg.begin(), seg.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                       std::stoul(seg) < at->size()) {
                // The tests above leave one to nine digits and an index inside the array, so the
                // conversion cannot overflow.
                child = &(*at)[std::stoul(seg)];
                entry = inEntryList;
                inEntryList = false;
            } else {
                inEntryList = false;
            }
            if (entry && child->is_object()) {
                std::string name;
                if (child->contains("name") && (*child)["name"].is_string())
                    name = (*child)["name"].get<std::string>();
                else if (child->contains("template") && (*child)["template"].is_string()) {
                    const std::string t = (*child)["template"].get<std::string>();
                    // An entry without a name of its own goes by the name of its template's root.
                    // Only loaded templates are consulted, so describing an error never starts
                    // another load; otherwise the template's name is used.
                    auto it = templates_.find(t);
                    name = it != templates_.end() ? it->second->root.name : t;
                }
                names += (names.empty() ? "" : "/") + name;
                entryEnd = next;
            }
            // A segment that leads nowhere makes this null and ends the walk, keeping the names
            // found so far.
            at = child;
            pos = next + 1;
        }
        // For "/objects/13/components/0" entryEnd is 11, so the names go right after "/objects/13"
        // and the rest of the pointer follows them.
        if (entryEnd > 0 && !names.empty()) e.insert(prefix.size() + entryEnd, " (" + names + ")");
        out.push_back(std::move(e));
    }
    if (layerNamesUnknown) {
        std::string looked;
        for (const auto& r : roots()) looked += (looked.empty() ? "" : " or ") + (fs::path(r) / "layers.json").string();
        out.push_back(
            fmt::format("no layers.json (looked for {}): without the layer table only the built-in layer "
                        "names are known, so the layer names this data uses are not",
                        looked));
    }
    errors = std::move(out);
}

// Loads everything for its errors alone and lets the scenes go. Templates that no scene uses are
// checked too. One broken template repeats its errors wherever it is used, hence the final
// dedupe().
std::vector<std::string> AssetDatabase::validateAll() {
    std::vector<std::string> errors;
    for (int i = 0; i < sceneCount(); ++i) loadScene(scenePath(i), errors);
    for (const auto& name : templateNames()) findTemplate(name, errors);
    dedupe(errors);
    return errors;
}

}  // namespace platform
