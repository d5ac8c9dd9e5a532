#pragma once
// The entry points that take outside bytes, wrapped for fuzzing: each takes one file's contents
// and says what became of it. libFuzzer drives them from tests/fuzz/targets/ (clang builds);
// the ordinary suite replays the checked-in corpus and every former crash through the same
// functions, so the guard holds on builds without clang too.
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct Outcome {
    bool accepted = false;            // the data was taken as good
    std::vector<std::string> errors;  // why it was refused, one line each
    std::string fault;                // a broken promise (never expected): what went wrong
};

// Scene files: built and validated against the game's templates; a clean scene is then loaded
// into a headless runtime and run for a few frames.
Outcome sceneText(std::string_view text);
// Template files, checked the way a scene that uses them would.
Outcome templateText(std::string_view text);
// Input scripts; a good one must come back unchanged through its own file format.
Outcome inputScript(std::string_view text);
// Animation controllers; every state of a good one has a finite length.
Outcome animatorController(std::string_view text);
// The bytes of a preferences file: whatever they are, a write after opening must persist.
Outcome prefsFile(std::string_view bytes);
// Build lists (the scene list by build index).
Outcome buildList(std::string_view text);
// Localization tables (CSV); every text a table kept formats safely with hostile arguments.
Outcome locTable(std::string_view text);
// The services file of --services, with the storefront's and the account's members read as the
// run reads them; its error lines stay few and short.
Outcome servicesFile(std::string_view text);

// The stored bindings (the preferences' "platform.bindings" text); a good table comes back
// unchanged through its own stored form and binds nothing that clashes.
Outcome storedBindings(std::string_view text);

// Level editor maps: the XML form (.tmx) and the JSON form (.tmj), imported against the game's
// templates and layers; what imports cleanly runs for a few frames.
Outcome tmxMap(std::string_view text);
Outcome tmjMap(std::string_view text);
// External tilesets (.tsx, .tsj) and object templates (.tx, .tj), named by a small fixed map.
Outcome tsxTileset(std::string_view text);
Outcome tsjTileset(std::string_view text);
Outcome txTemplate(std::string_view text);
Outcome tjTemplate(std::string_view text);

struct Target {
    const char* name;  // also the corpus folder: tests/fuzz/<name>/
    Outcome (*run)(std::string_view);
};
const std::vector<Target>& targets();

// Folder of the game's assets, for templates and layers that fuzzed scenes refer to.
void setAssetsRoot(std::string root);
// Removes the scratch folder that the file-based entry points write into.
void removeScratch();

}  // namespace fuzz
