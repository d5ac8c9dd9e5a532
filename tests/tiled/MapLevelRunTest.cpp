// Levels 4 and 5 are maps drawn in the editor, named by the shipped build list as they are. Played
// through the importer they run exactly as the scene file `platformer import` writes from them: the
// win script wins, and every object and stored value of the last frame is the same.
#include "tiled/MapFixture.hpp"

#include "support/RunProgram.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

using nlohmann::json;
namespace fs = std::filesystem;

namespace {
json play(const std::string& build, int level, const fs::path& dump) {
    const std::string script = "assets/scripts/level" + std::to_string(level) + "_win.json";
    const json events = json::parse(testsupport::readFileText(script))["events"];
    int last = 0;
    for (const auto& e : events) last = std::max(last, e["frame"].get<int>());
    const auto r = testsupport::runPlatformer(fmt::format("--headless --build '{}' --scene {} --frames {} --input {} "
                                                          "--dump '{}' --memory-prefs",
                                                          build, level, last + 400, script, dump.string()),
                                              240);
    EXPECT_EQ(r.code, 0) << r.out;
    return json::parse(testsupport::readFileText(dump), nullptr, false);
}
}  // namespace

TEST(MapLevels, TheShippedMapsPlayTheirWinScriptsAsTheSceneFilesImportedFromThemDo) {
    mapfixture::Folder folder;
    const json shipped = json::parse(testsupport::readFileText("assets/build.json"));
    // The same build list beside the imported scenes (the game's data is found in its assets folder).
    json imported = shipped;
    for (auto& s : imported["scenes"]) s = fs::absolute(fs::path("assets") / s.get<std::string>()).string();
    for (int level : {4, 5}) {
        const std::string map = shipped["scenes"][level].get<std::string>();
        ASSERT_TRUE(map.ends_with(".tmx")) << "the build list names level " << level << " by " << map;
        const fs::path scene = folder.path() / fmt::format("{}.json", level);
        const auto r = testsupport::runPlatformer(fmt::format("import 'assets/{}' --out '{}'", map, scene.string()));
        ASSERT_EQ(r.code, 0) << r.out;
        imported["scenes"][level] = scene.string();
    }
    const std::string importedBuild = folder.write("build.json", imported.dump());
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        const json fromMap = play("assets/build.json", level, folder.path() / "map.json");
        const json fromScene = play(importedBuild, level, folder.path() / "scene.json");
        ASSERT_TRUE(fromScene.is_object() && fromMap.is_object());
        ASSERT_TRUE(fromMap["prefs"].contains(fmt::format("Stats.{}.BestSteps", level))) << "the map's run did not win";
        EXPECT_EQ(fromMap["prefs"], fromScene["prefs"]);
        ASSERT_EQ(fromMap["objects"].size(), fromScene["objects"].size());
        for (std::size_t i = 0; i < fromMap["objects"].size(); ++i)
            EXPECT_EQ(fromMap["objects"][i], fromScene["objects"][i]) << fromMap["objects"][i]["path"];
    }
}
