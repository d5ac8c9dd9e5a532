#pragma once
// A world whose assets folder holds the localization tables a test writes.
#include "support/TestWorld.hpp"

#include <fstream>
#include <string>

namespace loctest {

inline void writeTable(testsupport::TestWorld& world, const std::string& name, const std::string& csv) {
    std::filesystem::create_directories(world.folder() / "Localization");
    std::ofstream(world.folder() / "Localization" / name, std::ios::binary) << csv;
}

// Two tables: the second has no French column, so French falls back to English there.
inline void writeGameTables(testsupport::TestWorld& world) {
    writeTable(world, "A.csv",
               "Key,English,French,Russian\r\n"
               "play,PLAY,JOUER,ИГРАТЬ\r\n"
               "level,Level {0},Niveau {0},Уровень {0}\r\n"
               "arg,{0},{0},{0}\r\n"
               "percent,{0}%,{0}\xC2\xA0%,{0}%\r\n");
    writeTable(world, "B.csv", "Key,English,Russian\r\nquit,QUIT,ВЫХОД\r\n");
}

}  // namespace loctest
