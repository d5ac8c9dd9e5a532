// The Android edition's program: the game with the Android build profiles.
#include "app/CommandLine.hpp"

int main(int argc, char** argv) { return app::runCommandLine(argc, argv, game::Edition::Android); }
