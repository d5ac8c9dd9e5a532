#pragma once
// The set-up every program of the game shares (the desktop program, the browser page,
// the browser's stress page), in one order: registry, assets, preferences, runtime, the
// interface's router, the seed, the outside services, the edition, the first scene.
// Each program only says what differs: its files, its preferences backend, its input.
#include "distribution/Edition.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class AssetDatabase;
class InputSource;
class PrefsBackend;
class Registry;
class Runtime;
struct ServicesFileLoad;
}  // namespace platform

namespace app {

// Opens the wing's preferences backend (a SQLite file, the page's localStorage) into
// `backend`, or leaves it empty for preferences kept in memory. False when the backend
// refuses to open; the opener has said why. Called once the data are known to be good,
// so a run refused for its data touches no preferences.
using PrefsOpener = std::function<bool(std::unique_ptr<platform::PrefsBackend>& backend)>;

struct SessionPlan {
    std::string assets = "assets";  // the game's assets, looked in after the build list's own folder
    std::string buildList;          // empty: no build list, the layer table of `assets` only
    int scene = 0;                  // the first scene's build index
    std::string sceneArgument = "--scene";  // what names `scene` in its refusal
    std::string sceneFile;          // a scene outside the build list to start in instead (under index `scene`)
    std::vector<std::pair<std::string, std::string>> templateFiles;  // templates outside the assets: name, file
    PrefsOpener prefs;                                               // unset: preferences in memory
    std::optional<uint32_t> seed;                                    // unset: the default seed
    // The services file as read (its advert settings and the storefront's and account's members);
    // null: every simulated service with its defaults. `servicesFile` names it in errors.
    const platform::ServicesFileLoad* services = nullptr;
    std::string servicesFile;
    game::Edition edition = game::Edition::Quillfen;
    std::vector<platform::InputSource*> inputs;  // added before the first scene, in this order
    // Readers of further scene file forms (the level editor's maps, on the desktop), added to the
    // assets before the build list is read.
    std::function<void(platform::AssetDatabase&)> sceneFormats;
};

// Registers the component types into `registry` (which must outlive the runtime), then
// builds the runtime of the plan with its first scene loaded. Null with the reasons in
// errors (none when the preferences opener has reported its own).
std::unique_ptr<platform::Runtime> startSession(platform::Registry& registry, const SessionPlan& plan,
                                                std::vector<std::string>& errors);

// Writes each error on a line of its own to stderr, as the programs report a refused start.
void printErrors(const std::vector<std::string>& errors);

}  // namespace app
