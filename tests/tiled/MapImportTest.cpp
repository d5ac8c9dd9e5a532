// Maps in every data form the editor writes become the same scene; broken maps are refused
// with one line naming the place and the fault.
#include "tiled/MapFixture.hpp"

#include "app/MapImport.hpp"
#include "app/registerComponents.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/tiled/MapImporter.hpp"
#include "support/RunProgram.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace mapfixture;
using nlohmann::json;

namespace {

struct Importer {
    platform::Registry registry;
    std::unique_ptr<platform::AssetDatabase> assets;
    Importer() {
        app::registerComponents(registry);
        assets = std::make_unique<platform::AssetDatabase>(registry, "assets");
        std::vector<std::string> errors;
        assets->loadLayers(errors);
        app::installGameMapImport(*assets);
    }
    // The scene the map maps to, with the cells of each tile renderer in one order (chunked
    // maps list them chunk by chunk); null with `errors` when it is refused.
    json scene(const std::string& path, std::vector<std::string>& errors) {
        if (!assets->loadScene(path, errors)) return nullptr;
        auto m = platform::tiled::importMap(path, *assets, app::gameMapRules(), errors);
        if (!m) return nullptr;
        json s = m->scene;
        s.erase("name");
        sortCells(s);
        return s;
    }
    static void sortCells(json& j) {
        if (j.is_object() && j.contains("type") && j["type"] == "TileLayerRenderer") {
            auto& c = j["fields"]["cells"];
            std::vector<std::array<int, 3>> cells;
            for (std::size_t i = 0; i + 2 < c.size(); i += 3) cells.push_back({c[i + 1], c[i], c[i + 2]});
            std::sort(cells.begin(), cells.end());
            c = json::array();
            for (auto& t : cells) c.insert(c.end(), {t[1], t[0], t[2]});
        }
        if (j.is_structured())
            for (auto& e : j) sortCells(e);
    }
};

std::vector<json> colliders(const json& scene, const std::string& layer) {
    for (const auto& o : scene["objects"])
        if (o["name"] == layer && o.contains("components")) return o["components"].get<std::vector<json>>();
    return {};
}

// Ground tiles: 2 the grass top, 10 the fill; 5 to 7 the platform with its drawn plank.
const Grid kGrid = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 6, 7, 0, 0, 0, 0},
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2},
    {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10},
    {10, 10, 10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 | 2u | 0x80000000u},
};

}  // namespace

TEST(MapImport, EveryDataFormOfOneMapGivesTheSameScene) {
    Folder folder;
    Importer importer;
    std::vector<std::string> errors;
    const json reference = importer.scene(folder.write("csv.tmx", mapText(Form::Csv, kGrid)), errors);
    ASSERT_FALSE(reference.is_null()) << ::testing::PrintToString(errors);
    // Rows merge first: the grass and fill rows over 0..9 stack into one box, the fill row under it
    // over 0..4 is its own; the platform's drawn planks join into one box.
    const std::vector<json> boxes = colliders(reference, "Ground");
    ASSERT_EQ(boxes.size(), 5u) << json(boxes).dump();
    EXPECT_EQ(boxes[0]["fields"]["size"], json({10.0, 2.0}));
    EXPECT_EQ(boxes[0]["fields"]["offset"], json({5.0, -3.0}));
    EXPECT_EQ(boxes[2]["fields"]["size"], json({5.0, 1.0}));
    EXPECT_EQ(boxes.back()["fields"]["size"], json({4.0, 0.375}));
    EXPECT_EQ(boxes.back()["fields"]["offset"], json({14.0, -1.1875}));
    for (Form form : {Form::Base64, Form::Gzip, Form::Zlib, Form::Zstd, Form::XmlTiles, Form::Infinite,
                      Form::JsonArray, Form::JsonZlib, Form::JsonInfinite}) {
        SCOPED_TRACE(formName(form));
        errors.clear();
        const json scene =
            importer.scene(folder.write(std::string("map-") + formName(form) + extension(form), mapText(form, kGrid)),
                           errors);
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        EXPECT_EQ(scene, reference);
    }
}

TEST(MapImport, CellsOfInfiniteMapsMayLieAboveAndLeftOfTheOrigin) {
    Folder folder;
    Importer importer;
    const std::string map = R"(<?xml version="1.0"?>
<map version="1.8" orientation="orthogonal" width="16" height="16" tilewidth="64" tileheight="64" infinite="1">
 <tileset firstgid="1" source=")" + groundTileset() + R"("/>
 <layer id="1" name="Ground" width="16" height="16"><data encoding="csv">
  <chunk x="-16" y="-16" width="16" height="16">)" +
                            std::string(15 * 32, ' ') + [] {
                                std::string rows;
                                for (int y = 0; y < 16; ++y)
                                    for (int x = 0; x < 16; ++x)
                                        rows += (y == 15 && x >= 13 ? "2" : "0") + std::string(y == 15 && x == 15 ? "" : ",");
                                return rows;
                            }() + R"(</chunk></data></layer>
</map>)";
    std::vector<std::string> errors;
    const json scene = importer.scene(folder.write("neg.tmx", map), errors);
    ASSERT_FALSE(scene.is_null()) << ::testing::PrintToString(errors);
    const auto boxes = colliders(scene, "Ground");
    ASSERT_EQ(boxes.size(), 1u);
    // Cells -3..-1 of row -1: one box whose top is the origin's row.
    EXPECT_EQ(boxes[0]["fields"]["size"], json({3.0, 1.0}));
    EXPECT_EQ(boxes[0]["fields"]["offset"], json({-1.5, 0.5}));
}

// The editor itself writes the JSON form of a map saved as XML; both give one scene.
TEST(MapImport, TheEditorsOwnJsonExportGivesTheSameScene) {
    if (!testsupport::onPath("tiled")) GTEST_SKIP() << "the level editor (Debian's tiled) is not installed";
    Folder folder;
    Importer importer;
    const std::string tmx = folder.write("level.tmx", mapText(Form::Zlib, kGrid, "Ground",
                                                              R"(<object id="1" type="Coin" x="64" y="0" width="64" height="64">
  <properties><property name="MoneyScript.moneyToAdd" type="int" value="5"/></properties></object>
 <object id="2" type="PlayerStart" x="32" y="100"><point/></object>
 <object id="3" name="Route" x="100" y="50"><polyline points="0,0 128,0 128,-64"/></object>
 <object id="4" type="Walker" x="300" y="128" width="64" height="64" rotation="90"/>)"));
    const std::string tmj = (folder.path() / "level.tmj").string();
    const std::string cmd = "QT_QPA_PLATFORM=offscreen tiled --export-map json '" + tmx + "' '" + tmj + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::vector<std::string> errors;
    const json fromXml = importer.scene(tmx, errors);
    ASSERT_FALSE(fromXml.is_null()) << ::testing::PrintToString(errors);
    const json fromJson = importer.scene(tmj, errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    EXPECT_EQ(fromJson, fromXml);
}

// The editor offers an enumeration's field as a list of the enum type's names (platformer
// tiled-types writes those types into the project); it saves the chosen name, or its number
// when the project stores the enum as numbers. Either sets the field, in both file forms.
TEST(MapImport, EnumPropertiesSetTheFieldByTheirNameOrNumber) {
    Folder folder;
    Importer importer;
    struct Case {
        const char* what;
        Form form;
        json property;  // as the JSON form writes it; the XML form gets the same attributes
        json expected;
    };
    const Case cases[] = {
        {"a name, XML", Form::Csv, {{"name", "AudioSource.group"}, {"type", "string"}, {"propertytype", "AudioGroup"}, {"value", "Ui"}}, "Ui"},
        {"a name, JSON", Form::JsonArray, {{"name", "AudioSource.group"}, {"type", "string"}, {"propertytype", "AudioGroup"}, {"value", "Ui"}}, "Ui"},
        {"a number, XML", Form::Csv, {{"name", "AudioSource.group"}, {"type", "int"}, {"propertytype", "AudioGroup"}, {"value", 2}}, 2},
        {"a number, JSON", Form::JsonArray, {{"name", "AudioSource.group"}, {"type", "int"}, {"propertytype", "AudioGroup"}, {"value", 2}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json& p = c.property;
        const std::string value = p["value"].is_string() ? p["value"].get<std::string>() : p["value"].dump();
        const std::string xml = fmt::format(
            R"(<object id="4" type="Walker" x="300" y="128" width="64" height="64"><properties><property name="{}" type="{}" propertytype="{}" value="{}"/></properties></object>)",
            p["name"].get<std::string>(), p["type"].get<std::string>(), p["propertytype"].get<std::string>(), value);
        const json objects = json::array({{{"id", 4}, {"type", "Walker"}, {"x", 300}, {"y", 128}, {"width", 64},
                                           {"height", 64}, {"properties", json::array({p})}}});
        std::vector<std::string> errors;
        const json scene = importer.scene(
            folder.write(std::string("enum-") + formName(c.form) + extension(c.form), mapText(c.form, kGrid, "Ground", xml, objects)),
            errors);
        ASSERT_FALSE(scene.is_null()) << ::testing::PrintToString(errors);
        json walker;
        for (const auto& o : scene["objects"])
            if (o.value("template", "") == "Walker") walker = o;
        EXPECT_EQ(walker["overrides"]["AudioSource"]["group"], c.expected) << walker.dump();
    }
}
