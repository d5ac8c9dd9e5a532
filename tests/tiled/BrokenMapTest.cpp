// Each broken map is refused with exactly one line that names its place and its fault.
#include "tiled/MapFixture.hpp"

#include "app/MapImport.hpp"
#include "app/registerComponents.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/reflect/Registry.hpp"

#include <gtest/gtest.h>

using namespace mapfixture;

namespace {

const Grid kFloor = {{2, 2, 2, 2}, {10, 10, 10, 10}};

std::string withObjects(const std::string& objects) { return mapText(Form::Csv, kFloor, "Ground", objects); }
// Its length is part of the expected columns: the object group's indent and tag take 35 characters
// and this object 66, so an object added after it starts at column 102. A Coin's own tag and
// <properties> take 51 more, which gives 153 for its first property.
std::string start() { return R"(<object id="90" type="PlayerStart" x="10" y="10"><point/></object>)"; }

// One case: a map with a single fault and the message it must give. The text is written under the
// file name, and that name begins the expected message.
struct Broken {
    const char* what;
    std::string file;  // name in the folder
    std::string text;
    // Compared with the front of the error, so it may stop early where the rest depends on the
    // machine or on the parser's wording.
    std::string line;  // the one error, after the folder's path
    // Used where the message goes on past an opening quote with a path that is not compared, yet
    // its closing hint matters.
    std::string ending = "";  // and how it ends
};

// Most cases add one faulty object to a valid map, or damage a valid map's text in one place, so
// that a single error is due.
std::vector<Broken> brokenMaps() {
    const std::string ts = groundTileset();
    std::string truncated = withObjects(start());
    // Half the text is gone, so the place and wording of the error are the parser's; the expected
    // line for the cut-off files is just the file name and a colon.
    truncated.resize(truncated.size() / 2);
    std::string truncatedJson = mapText(Form::JsonArray, kFloor);
    truncatedJson.resize(truncatedJson.size() / 2);
    std::string iso = withObjects(start());
    // 10 is the length of "orthogonal", the word taken out, not of the one put in. If the word
    // were not in the text, replace would throw on the npos position.
    iso.replace(iso.find("orthogonal"), 10, "isometric");
    std::string staggered = withObjects(start());
    staggered.replace(staggered.find("orthogonal"), 10, "staggered");
    std::string noTileset = withObjects(start());
    // mapText writes this same absolute path into the tileset's source, so the search finds it.
    // The name put in its place is a file the test does not create.
    noTileset.replace(noTileset.find(ts), ts.size(), "tilesets/none.tsx");
    std::string misspeltTileset = withObjects(start());
    // "ground.tsx" has 10 characters, so the cut keeps the folder with its trailing slash. The
    // wrong name then points beside the real file, which the hint is expected to offer.
    misspeltTileset.replace(misspeltTileset.find(ts), ts.size(), ts.substr(0, ts.size() - 10) + "grond.tsx");
    std::string gid = mapText(Form::Csv, {{2, 2, 99, 2}, {10, 10, 10, 10}}, "Ground", start());
    // Positions are line and column counted from 1, so a change to mapText's layout, to kFloor or
    // to start() shifts them.
    return {
        {"an unknown class", "a.tmx", withObjects(start() + R"(<object id="3" name="Bonus" type="Con" x="0" y="0" width="64" height="64"/>)"),
         "a.tmx:10:102: layer 'Things' (id 2): object 3 'Bonus': unknown class 'Con' (no template of that name); did you mean 'Coin'?"},
        {"an unknown field", "b.tmx",
         withObjects(start() + R"(<object id="4" type="Coin" x="0" y="0"><properties><property name="MoneyScript.moneyToAd" type="int" value="2"/></properties></object>)"),
         "b.tmx:10:153: layer 'Things' (id 2): object 4: property 'MoneyScript.moneyToAd' is no field of template 'Coin' "
         "(properties are Component.field, tag or layer); did you mean 'MoneyScript.moneyToAdd'?"},
        {"a property of the wrong type", "c.tmx",
         withObjects(start() + R"(<object id="5" type="Coin" x="0" y="0"><properties><property name="MoneyScript.moneyToAdd" value="lots"/></properties></object>)"),
         "c.tmx:10:153: layer 'Things' (id 2): object 5: property 'MoneyScript.moneyToAdd': expected an integer, got a "
         "string (the map gives \"lots\")"},
        {"a tile of no tileset", "d.tmx", gid,
         "d.tmx:4:2: layer 'Ground' (id 1): cell (2, 0) has tile id 99 of no tileset (the map's tilesets hold ids: "
         "'ground' 1 to "},
        {"a missing tileset", "e.tmx", noTileset, "e.tmx:3:2: cannot read '"},
        {"a misspelt tileset", "o.tmx", misspeltTileset, "o.tmx:3:2: cannot read '", "; did you mean 'ground.tsx'?"},
        {"a missing picture", "f.tmx",
         R"(<?xml version="1.0"?><map orientation="orthogonal" width="2" height="1" tilewidth="64" tileheight="64">
<tileset firstgid="1" name="mine" tilewidth="64" tileheight="64" tilecount="1" columns="1"><image source="nowhere.png" width="64" height="64"/></tileset>
<layer id="1" name="Ground" width="2" height="1"><data encoding="csv">1,1</data></layer>
<objectgroup id="2" name="Things">)" + start() + "</objectgroup></map>",
         "f.tmx:2:1: layer 'Ground' (id 1): tileset 'mine': picture 'nowhere.png': no file '"},
        {"a missing template", "g.tmx", withObjects(start() + R"(<object id="6" template="coin.tx" x="0" y="0"/>)"),
         "g.tmx:10:102: cannot read '"},
        {"an isometric map", "h.tmx", iso, "h.tmx:2:1: map orientation 'isometric' is not supported"},
        {"a staggered map", "i.tmx", staggered, "i.tmx:2:1: map orientation 'staggered' is not supported"},
        {"a cut-off XML file", "j.tmx", truncated, "j.tmx:"},
        {"a cut-off JSON file", "k.tmj", truncatedJson, "k.tmj:"},
        {"a reference to no object", "l.tmx",
         withObjects(start() + R"(<object id="7" type="Patroller" x="0" y="0"><properties><property name="PatrolScript.pointsToPatrol" type="object" value="55"/></properties></object>)"),
         "l.tmx:10:158: layer 'Things' (id 2): object 7: property 'PatrolScript.pointsToPatrol': refers to object 55, which the map does not have"},
        {"a text object", "m.tmx", withObjects(start() + R"(<object id="8" x="0" y="0" width="64" height="20"><text>Hi</text></object>)"),
         "m.tmx:10:102: layer 'Things' (id 2): object 8: text objects are not game objects"},
        {"an enum value of no name", "n.tmx",
         withObjects(start() + R"(<object id="9" type="Walker" x="0" y="0" width="64" height="64"><properties><property name="AudioSource.group" type="string" propertytype="AudioGroup" value="Sfxx"/></properties></object>)"),
         "n.tmx:10:178: layer 'Things' (id 2): object 9: property 'AudioSource.group': expected one of Music, Sfx, Ui (or "
         "its number), got \"Sfxx\""},
    };
}

}  // namespace

TEST(BrokenMaps, EachGivesItsOneErrorLineNamingThePlace) {
    Folder folder;
    platform::Registry registry;
    app::registerComponents(registry);
    for (const Broken& b : brokenMaps()) {
        SCOPED_TRACE(b.what);
        // A new database per map, so that no case can lean on what an earlier one loaded. The
        // relative root needs the tests to run from the folder that holds assets.
        platform::AssetDatabase assets(registry, "assets");
        std::vector<std::string> errors;
        // Shares the list with the map's errors, so the count of one below also proves that the
        // layers loaded without complaint.
        assets.loadLayers(errors);
        app::installGameMapImport(assets);
        const std::string path = folder.write(b.file, b.text);
        EXPECT_EQ(assets.loadScene(path, errors), nullptr);
        // Must be an ASSERT, since errors[0] is read next; a failure here ends the test and leaves
        // the later cases untried.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        const std::string expected = (folder.path() / b.line).string();
        // substr stops at the end of a shorter message, so that case fails the comparison instead
        // of throwing.
        EXPECT_EQ(errors[0].substr(0, expected.size()), expected) << errors[0];
        EXPECT_TRUE(errors[0].ends_with(b.ending)) << errors[0];
    }
}
