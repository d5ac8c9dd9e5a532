#pragma once
// `platformer` [options], `platformer validate [FILE...]`, `platformer prefs ...`.
#include "distribution/Edition.hpp"

#include <string>

namespace app {

// The program of one edition: its entry point names the edition it was built as.
int runCommandLine(int argc, char** argv, game::Edition edition = game::Edition::Quillfen);

// "1280x720" into pixels; false for anything else or a side outside the limits.
inline constexpr int kMinWindowSide = 160, kMaxWindowSide = 16384;
bool parseWindowSize(const std::string& text, int& width, int& height);

// Finds assets/build.json: $PLATFORMER_ASSETS, ./assets, or beside the program.
std::string findBuildList(const char* argv0);

}  // namespace app
