#pragma once
// The command line of `platformer`.
#include "distribution/Edition.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    int64_t frames = -1;  // -1: until quit
    double dt = 1.0 / 60.0;
    int scene = 0;
    std::string sceneArgument = "--scene";  // how a refusal of `scene` names it (a command names its own)
    std::string build;  // the build list; found next to the program when empty
    // The game's assets folder, looked in after the build list's own folder for the
    // layer table, templates, pictures, sounds and animations.
    std::string assets;
    std::string prefs;  // the preferences file; the user's data folder when empty
    bool memoryPrefs = false;
    std::string input;
    std::string record;
    std::string dump;
    std::string screenshot;
    std::string log;
    std::string services;  // the services file; every simulated service on its happy path when empty
    std::optional<uint32_t> seed;
    game::Edition edition = game::Edition::Quillfen;  // fixed by the program's entry point
    int windowWidth = 0, windowHeight = 0;  // --window WxH; 0: the default size
    bool fullscreen = false;                // --fullscreen
    double watchdog = 0;                    // --watchdog S: a headless frame longer than S seconds ends the run; 0: none
};

}  // namespace app
