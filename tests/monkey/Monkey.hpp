#pragma once
// The monkey: seeded random sessions of keys, controller buttons, axes and pointer
// presses anywhere, played by an edition's real program, headless, from a screen of
// the menu or a level, with a per-frame watchdog. A session fails when the program
// crashes or a frame does not end, or when the money and the characters owned do
// not add up: in the menu the balance moves only by a purchase (or, where the
// edition has the storefront, up by an exchange), and a character is never owned
// without its price paid; in a level no character is bought and the balance never
// goes below what it was less the revives the level's price allows.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace monkey {

struct Session {
    uint64_t seed = 0;
    std::string program;      // "platformer", "platformer-android", ...
    bool storefront = false;  // the edition can credit store exchanges
    int scene = 0;            // build index to start in
    int frames = 900;
};

// The session's input script: the same seed gives the same events.
nlohmann::json script(uint64_t seed, int frames);

// Plays the session; empty when it held, else what broke (with the seed).
std::string play(const Session& session);

// The build list's scene count (the menu and every level).
int sceneCount();

}  // namespace monkey
