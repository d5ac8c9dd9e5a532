#pragma once
// The command line of `platformer`.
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
    std::string build;  // the build list; found next to the program when empty
    std::string prefs;  // the preferences file; the user's data folder when empty
    bool memoryPrefs = false;
    std::string services;  // the outside services' settings; every service simulated with defaults when empty
    std::string input;
    std::string record;
    std::string dump;
    std::string screenshot;
    std::string log;
    std::optional<uint32_t> seed;
};

}  // namespace app
