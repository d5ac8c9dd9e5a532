#pragma once
// `platformer` [options], `platformer validate [FILE...]`, `platformer prefs ...`.
#include <string>

namespace app {

int runCommandLine(int argc, char** argv);

// Finds assets/build.json: $PLATFORMER_ASSETS, ./assets, or beside the program.
std::string findBuildList(const char* argv0);

}  // namespace app
