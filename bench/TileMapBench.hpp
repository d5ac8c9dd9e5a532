#pragma once
// A level-sized editor map for the tile benchmarks: `w` x `h` cells, three tile layers (Ground
// and Block collide, Decor only draws) each filling `fill` of the cells, and `objects` template
// instances (coins, walkers, spikes, checkpoints in turn), written beside the shipped tileset.
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <string>

inline std::string writeBenchMap(const std::filesystem::path& file, int w, int h, double fill, int objects,
                                 const std::string& tileset) {
    std::string layers;
    const char* names[] = {"Ground", "Block", "Decor"};
    int cells = 0;
    for (int l = 0; l < 3; ++l) {
        std::string csv;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Stripes of solid rows with gaps, different per layer, so that boxes merge but not all into one.
                const bool on = ((x * 7 + y * 13 + l * 5) % 100) < fill * 100 && (x / 9 + l) % 4 != 0;
                cells += on;
                csv += on ? (l == 2 ? "12" : y % 2 ? "10" : "2") : "0";
                if (x + 1 < w || y + 1 < h) csv += ",";
            }
        layers += fmt::format(R"( <layer id="{}" name="{}" width="{}" height="{}"><data encoding="csv">{}</data></layer>
)",
                              l + 1, names[l], w, h, csv);
    }
    std::string objs;
    const char* classes[] = {"Coin", "Walker", "Spikes", "Checkpoint"};
    for (int i = 0; i < objects; ++i)
        objs += fmt::format(R"(  <object id="{}" type="{}" x="{}" y="{}" width="64" height="64">{}</object>
)",
                            i + 10, classes[i % 4], (i * 61) % (w * 64), (i * 37) % (h * 64),
                            i % 4 == 0 ? R"(<properties><property name="MoneyScript.moneyToAdd" type="int" value="2"/></properties>)"
                                       : "");
    std::ofstream(file) << fmt::format(R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="{}" height="{}" tilewidth="64" tileheight="64" infinite="0">
 <tileset firstgid="1" source="{}"/>
{} <objectgroup id="4" name="Things">
  <object id="1" type="PlayerStart" x="64" y="64"><point/></object>
{} </objectgroup>
</map>
)",
                                       w, h, tileset, layers, objs);
    return std::to_string(cells);
}
