#pragma once
// `platformer` [options], `platformer validate [FILE...]`, `platformer prefs ...`.
#include "distribution/Edition.hpp"

#include <string>

namespace app {

// The program of one edition: its entry point names the edition it was built as.
int runCommandLine(int argc, char** argv, game::Edition edition = game::Edition::Quillfen);

// Finds assets/build.json: $PLATFORMER_ASSETS, ./assets, or beside the program.
std::string findBuildList(const char* argv0);

}  // namespace app
