/*
 * Feeds one input to one of the game's readers and reports the result as an Outcome: accepted,
 * refused with reasons, or a fault when the reader contradicts itself. Scenes and maps that are
 * accepted go on into a Runtime for a few frames, while input scripts and preferences are read
 * back and compared. Readers that take a path get their bytes through a scratch folder, and map
 * imports get them through a file source in memory. The assets root and the component registry are
 * shared by all inputs, whereas the asset database is built anew each time. The root has to be set
 * before the first input that needs game assets. The table at the end gives the drivers each
 * function under a name.
 */
#include "FuzzEntryPoints.hpp"

#include "platform/anim/AnimatorController.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/loc/LocalizationTable.hpp"
#include "platform/loc/Phrase.hpp"
#include "platform/log/ErrorLines.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/desktop/SqlitePrefsBackend.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "app/MapImport.hpp"
#include "platform/services/AccountConfig.hpp"
#include "platform/services/ServicesFile.hpp"
#include "platform/services/StorefrontConfig.hpp"
#include "app/registerComponents.hpp"
#include "platform/tiled/MapImporter.hpp"

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fuzz {
namespace fs = std::filesystem;
using namespace platform;

namespace {
// Holds the root in a function-local static and hands out a reference, through which setAssetsRoot
// replaces it. It is read again for each input, so a change applies from the next one. The default
// is relative to the working directory.
std::string& assetsRoot() {
    static std::string root = "assets";
    return root;
}

// The process id keeps fuzzers running side by side out of each other's files. The path stays the
// same for the whole process, so removeScratch can find it again.
fs::path scratchFolder() { return fs::temp_directory_path() / ("platformer-fuzz-" + std::to_string(::getpid())); }

// A private scratch folder, emptied before each input so that runs do not see each other.
fs::path scratch() {
    const fs::path dir = scratchFolder();
    // With an error_code these calls report trouble instead of throwing, and the code is then
    // ignored. Removing a folder that does not exist yet is no error.
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir;
}

void writeFile(const fs::path& p, std::string_view bytes) {
    // Binary mode and an explicit length keep every byte, embedded NULs included. The stream is a
    // temporary, so the file is flushed and closed at the end of this statement, before a reader
    // opens it.
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every component type of the game, registered once for all inputs.
const Registry& gameRegistry() {
    static Registry registry;
    // The initializer of a static runs once, however often the function is called, so the
    // components are not registered a second time into the same registry.
    static const bool ready = [] {
        app::registerComponents(registry);
        return true;
    }();
    (void)ready;
    return registry;
}

// Builds a fresh database for each input, so a template added by one input cannot be seen by the
// next. Messages from loading the layers are dropped, because they concern the game's own files
// and would otherwise count as errors of the fuzzed text.
std::unique_ptr<AssetDatabase> gameAssets() {
    auto assets = std::make_unique<AssetDatabase>(gameRegistry(), assetsRoot());
    std::vector<std::string> ignored;
    assets->loadLayers(ignored);
    return assets;
}

// What validate passes, the engine must take: a scene that was accepted runs a few frames.
void runAccepted(std::unique_ptr<AssetDatabase> assets, const std::shared_ptr<const SceneAsset>& scene) {
    // The runtime takes over the database, so callers must finish with it before they call this
    // function. The default-built preferences are not tied to the file that prefsFile writes.
    Runtime runtime(std::move(assets), std::make_unique<PrefsStore>());
    if (!runtime.loadSceneAsset(scene, 0)) return;
    for (int i = 0; i < 3; ++i) runtime.frame(1.0 / 60.0);
}

// Holds readers to one rule: accepted means no error lines, and refused means at least one.
// Accepted with the line "x" gives the fault "accepted, yet with errors: x", and refused with an
// empty list is a fault too.
Outcome refusedOrAccepted(bool accepted, std::vector<std::string> errors) {
    Outcome o;
    o.accepted = accepted;
    o.errors = std::move(errors);
    if (accepted && !o.errors.empty()) o.fault = "accepted, yet with errors: " + o.errors.front();
    if (!accepted && o.errors.empty()) o.fault = "refused without saying why";
    return o;
}
}  // namespace

void setAssetsRoot(std::string root) { assetsRoot() = std::move(root); }

void removeScratch() {
    std::error_code ec;
    fs::remove_all(scratchFolder(), ec);
}

Outcome sceneText(std::string_view text) {
    // Silences the log's stderr output for the whole process. Nothing here turns it on again.
    Log::setStderr(false);
    std::vector<std::string> errors;
    auto assets = gameAssets();
    auto scene = assets->loadSceneText(std::string(text), "fuzzed scene", errors);
    // The verdict is taken before the frames run, since running gives the database away. A failure
    // during those frames shows up as a crash and not as a fault in this outcome.
    Outcome o = refusedOrAccepted(scene != nullptr, std::move(errors));
    if (scene) runAccepted(std::move(assets), scene);
    return o;
}

Outcome templateText(std::string_view text) {
    Log::setStderr(false);
    std::vector<std::string> errors;
    auto assets = gameAssets();
    assets->addTemplateText("Fuzzed", std::string(text));
    // The verdict comes from looking the template up, not from adding it: this call fills the
    // error list and returns null for a bad text.
    const TemplateAsset* t = assets->findTemplate("Fuzzed", errors);
    return refusedOrAccepted(t != nullptr, std::move(errors));
}

Outcome inputScript(std::string_view text) {
    InputScriptLoad load = InputScript::parse(text, "fuzzed.json");
    // The errors are copied and not moved, because load is asked for ok() again on the next line
    // and its script is still needed.
    Outcome o = refusedOrAccepted(load.ok(), load.errors);
    if (!load.ok()) return o;
    // Takes the script through text and back, then compares events and seed. The two texts are not
    // compared, so a different layout or member order in the input is no fault.
    const std::string again = load.script.toJson();
    InputScriptLoad back = InputScript::parse(again, "again.json");
    if (!back.ok())
        o.fault = "its own file format does not read back: " + back.errors.front();
    else if (back.script.events() != load.script.events() || back.script.seed() != load.script.seed())
        o.fault = "its own file format reads back different events";
    return o;
}

Outcome animatorController(std::string_view text) {
    std::vector<std::string> errors;
    auto j = parseJsonText(text, "fuzzed.json", errors);
    std::shared_ptr<const AnimatorController> c;
    // Text that is not JSON skips this step and leaves c null, so it is refused with the parser's
    // error lines.
    if (j) c = AnimatorController::fromJson(*j, "Fuzzed", "fuzzed.json", "", errors);
    Outcome o = refusedOrAccepted(c != nullptr, std::move(errors));
    if (c)
        for (const auto& s : c->states)
            if (!std::isfinite(s.duration())) o.fault = "state '" + s.name + "' has no finite length";
    return o;
}

Outcome prefsFile(std::string_view bytes) {
    Log::setStderr(false);
    const fs::path file = scratch() / "prefs.sqlite";
    writeFile(file, bytes);
    // Whatever the bytes were, opening counts as accepted and the error list stays empty, so this
    // entry point can only report a fault.
    Outcome o;
    {
        // The inner block destroys this store before the file is opened again, so the checks below
        // read what reached the disk and not values still held in memory.
        PrefsStore store(openSqlitePrefs(file.string()));
        o.accepted = true;
        store.setInt("Money", 1234567);
        // Tries a key outside ASCII and a value with a NUL in its middle. The explicit length of 3
        // matters: without it the string would end at the NUL and hold just "a".
        store.setString("Fuzz\xC3\xA9", std::string("a\0b", 3));
        if (!store.flush()) o.fault = "a write to a fresh or repaired store failed";
    }
    PrefsStore again(openSqlitePrefs(file.string()));
    // The fallback of -1 cannot be mistaken for the stored number, so a lost entry shows up in the
    // message as -1. Testing for an empty fault first keeps the earliest failure as the reported
    // one.
    if (o.fault.empty() && again.getInt("Money", -1) != 1234567)
        o.fault = "a write that reported success did not persist (Money reads " +
                  std::to_string(again.getInt("Money", -1)) + ")";
    if (o.fault.empty() && again.getString("Fuzz\xC3\xA9") != std::string("a\0b", 3))
        o.fault = "a string value did not come back whole";
    return o;
}

Outcome buildList(std::string_view text) {
    Log::setStderr(false);
    const fs::path file = scratch() / "build.json";
    writeFile(file, text);
    std::vector<std::string> errors;
    // Made without an assets root and without layers, since only the list itself is being read.
    AssetDatabase assets(gameRegistry());
    const bool ok = assets.loadBuildList(file.string(), errors);
    Outcome o = refusedOrAccepted(ok, std::move(errors));
    if (ok)
        for (int i = 0; i < assets.sceneCount(); ++i)
            if (assets.scenePath(i).empty()) o.fault = "a listed scene has no path";
    return o;
}

Outcome locTable(std::string_view text) {
    std::vector<std::string> errors;
    const auto table = LocalizationTable::read(text, "fuzzed.csv", {"English", "French", "Russian"}, errors);
    // Read before the list is moved. Inside one call the order of evaluating arguments is not
    // fixed, so errors.empty() could otherwise look at a list that has already been emptied.
    const bool clean = errors.empty();
    Outcome o = refusedOrAccepted(clean, std::move(errors));
    const std::array<std::string_view, 4> args = {"{0}", "}", "", "\xFF"};
    // Runs for refused tables too, so entries kept beside error lines must also have matching
    // counts and format without trouble.
    for (const auto& e : table.entries()) {
        if (e.texts.size() != table.languages().size() || e.placeholders.size() != table.languages().size())
            o.fault = "an entry has not one text and one placeholder set per language";
        for (const std::string& t : e.texts) (void)Phrase::format(t, args);
    }
    return o;
}

namespace {
// The fuzzed file is read from memory, beside the game's maps (so the shipped tileset and pictures
// resolve); everything else it names comes from the disk.
Outcome importFuzzed(const std::string& name, std::string_view fuzzed, const std::string& map = "",
                     const std::string& mapName = "") {
    Log::setStderr(false);
    const std::string folder = (fs::path(assetsRoot()) / "maps").string();
    // The file source below compares paths as plain strings, so both are normalized first. With
    // the default root, "fuzzed.tmx" becomes "assets/maps/fuzzed.tmx".
    const std::string fuzzedPath = (fs::path(folder) / name).lexically_normal().string();
    // Without a host map the fuzzed file is itself the map and both paths are equal. With one, the
    // import starts at the host, for example host.tmx, and reaches fuzzed.tsx through the
    // reference inside it.
    const std::string mapPath = (fs::path(folder) / (map.empty() ? name : mapName)).lexically_normal().string();
    platform::tiled::MapReader::FileSource files = [&](const std::string& path, std::string& text, std::string& why) {
        if (path == fuzzedPath) {
            text.assign(fuzzed);
            return true;
        }
        if (!map.empty() && path == mapPath) {
            text = map;
            return true;
        }
        // Other files are read from disk, such as tilesets/ground.tsx, which the host maps for
        // templates refer to.
        return readTextFile(path, text, &why);
    };
    std::vector<std::string> errors;
    auto assets = gameAssets();
    auto mapping = platform::tiled::importMap(mapPath, *assets, app::gameMapRules(), errors, files);
    // A single error line refuses the import even if a mapping came back. A missing mapping
    // without any line becomes the fault "refused without saying why".
    if (!mapping || !errors.empty()) return refusedOrAccepted(false, std::move(errors));
    // The error list is empty at this point, so whatever it holds afterwards comes from building
    // the scene.
    auto scene = assets->buildScene(mapping->scene, mapPath, errors);
    Outcome o = refusedOrAccepted(scene != nullptr, std::move(errors));
    if (scene) runAccepted(std::move(assets), scene);
    return o;
}

// A two-cell map on `tileset`, with an instance of the object template `templ` when one is named.
std::string hostMap(bool json, const std::string& tileset, const std::string& templ) {
    if (json) {
        // The comma belongs to the optional object, so the list stays valid JSON when no template
        // is named. With cells 64 wide, x 64 puts the instance at the second cell. The names go in
        // unescaped, which works because callers pass fixed file names and never the fuzzed bytes.
        const std::string instance = templ.empty() ? "" : R"(, {"id": 2, "template": ")" + templ + R"(", "x": 64, "y": 0})";
        return R"({"type": "map", "orientation": "orthogonal", "width": 2, "height": 1, "tilewidth": 64, "tileheight": 64,
  "tilesets": [{"firstgid": 1, "source": ")" + tileset + R"("}],
  "layers": [{"type": "tilelayer", "id": 1, "name": "Ground", "width": 2, "height": 1, "data": [1, 2]},
             {"type": "objectgroup", "id": 2, "name": "Things", "objects": [
               {"id": 1, "type": "PlayerStart", "x": 0, "y": 0, "point": true})" + instance + "]}]}";
    }
    // The XML counterpart of the same map. In both forms the tileset starts at 1, so cell values 1
    // and 2 select its tiles 0 and 1.
    const std::string instance = templ.empty() ? "" : R"(<object id="2" template=")" + templ + R"(" x="64" y="0"/>)";
    return R"(<?xml version="1.0"?><map orientation="orthogonal" width="2" height="1" tilewidth="64" tileheight="64">
<tileset firstgid="1" source=")" + tileset + R"("/>
<layer id="1" name="Ground" width="2" height="1"><data encoding="csv">1,2</data></layer>
<objectgroup id="2" name="Things"><object id="1" type="PlayerStart" x="0" y="0"><point/></object>)" + instance +
           "</objectgroup></map>";
}
}  // namespace

Outcome tmxMap(std::string_view text) { return importFuzzed("fuzzed.tmx", text); }
Outcome tmjMap(std::string_view text) { return importFuzzed("fuzzed.tmj", text); }
Outcome tsxTileset(std::string_view text) {
    return importFuzzed("fuzzed.tsx", text, hostMap(false, "fuzzed.tsx", ""), "host.tmx");
}
Outcome tsjTileset(std::string_view text) {
    return importFuzzed("fuzzed.tsj", text, hostMap(true, "fuzzed.tsj", ""), "host.tmj");
}
Outcome txTemplate(std::string_view text) {
    // Uses a tileset from the game's own files, so the template is the only fuzzed part of the
    // import.
    return importFuzzed("fuzzed.tx", text, hostMap(false, "tilesets/ground.tsx", "fuzzed.tx"), "host.tmx");
}
Outcome tjTemplate(std::string_view text) {
    return importFuzzed("fuzzed.tj", text, hostMap(true, "tilesets/ground.tsx", "fuzzed.tj"), "host.tmj");
}

Outcome servicesFile(std::string_view text) {
    ServicesFileLoad load = ServicesFile::parse(text, "s.json");
    // A copy, so that lines added by the two reads below do not count towards the parser's own
    // limit, which is checked on load.errors.
    std::vector<std::string> errors = load.errors;
    // The storefront's and the account's members are read by their services when the run starts.
    if (load.ok()) {
        // Stands in for a member that is null, so the readers get an empty object to work on.
        const nlohmann::json none = nlohmann::json::object();
        platform::JsonErrors report("s.json", errors);
        StorefrontConfig::read(platform::JsonCursor(load.storefront.is_null() ? none : load.storefront, report, "/storefront"));
        AccountConfig::read(platform::JsonCursor(load.account.is_null() ? none : load.account, report, "/account"));
    }
    // Passes a copy, because the loop below still goes through the lines.
    Outcome o = refusedOrAccepted(errors.empty(), errors);
    if (load.errors.size() > kMaxErrorLinesPerFile + 1)
        o.fault = std::to_string(load.errors.size()) + " error lines for one file";
    // Covers the lines of the parser and of both member reads. A line of 1024 bytes passes and one
    // of 1025 is a fault.
    for (const std::string& e : errors)
        if (e.size() > 1024) o.fault = "an error line of " + std::to_string(e.size()) + " bytes";
    return o;
}

const std::vector<Target>& targets() {
    // Built once, so the returned reference stays valid for the whole run. A new entry point needs
    // a row here to be replayed, and its corpus folder must hold at least one file or the replay
    // test fails.
    static const std::vector<Target> list = {
        {"scene", &sceneText},          {"template", &templateText},
        {"input_script", &inputScript}, {"animator_controller", &animatorController},
        {"prefs_file", &prefsFile},     {"build_list", &buildList},
        {"loc_table", &locTable},       {"services_file", &servicesFile},
        {"tmx_map", &tmxMap},           {"tmj_map", &tmjMap},
        {"tsx_tileset", &tsxTileset},   {"tsj_tileset", &tsjTileset},
        {"tx_template", &txTemplate},   {"tj_template", &tjTemplate},
    };
    return list;
}

}  // namespace fuzz
