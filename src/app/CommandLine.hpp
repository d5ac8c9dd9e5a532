#pragma once
// `platformer` [options], `platformer validate [FILE...]`, `platformer prefs ...`.
namespace app {

int runCommandLine(int argc, char** argv);

}  // namespace app
