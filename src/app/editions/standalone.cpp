// The Standalone edition's program: the game with the Standalone build profiles.
#include "app/CommandLine.hpp"

int main(int argc, char** argv) { return app::runCommandLine(argc, argv, game::Edition::Standalone); }
