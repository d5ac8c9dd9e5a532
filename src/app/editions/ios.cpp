// The IOS edition's program: the game with the IOS build profiles.
#include "app/CommandLine.hpp"

int main(int argc, char** argv) { return app::runCommandLine(argc, argv, game::Edition::IOS); }
