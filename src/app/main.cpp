// The default program, `platformer`: the Quillfen edition.
#include "app/CommandLine.hpp"

int main(int argc, char** argv) { return app::runCommandLine(argc, argv, game::Edition::Quillfen); }
