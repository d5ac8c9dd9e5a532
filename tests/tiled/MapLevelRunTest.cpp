// Levels 4 and 5 as drawn in the editor play, through the real program and the importer, the
// way their scene files do: the win script ends at the same place with the same stored stats.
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

json playerPosition(const json& dump) {
    for (const auto& o : dump["objects"])
        if (o.value("tag", "") == "Player") return o["position"];
    return nullptr;
}
}  // namespace

TEST(MapLevels, TheDrawnLevelsPlayTheirWinScriptsAsTheirSceneFilesDo) {
    mapfixture::Folder folder;
    // The shipped build list, with levels 4 and 5 named by their maps.
    json build = json::parse(testsupport::readFileText("assets/build.json"));
    for (auto& s : build["scenes"]) s = fs::absolute(fs::path("assets") / s.get<std::string>()).string();
    build["scenes"][4] = fs::absolute("assets/maps/4.tmx").string();
    build["scenes"][5] = fs::absolute("assets/maps/5.tmx").string();
    const std::string maps = folder.write("build.json", build.dump());
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        const json fromScene = play("assets/build.json", level, folder.path() / "scene.json");
        const json fromMap = play(maps, level, folder.path() / "map.json");
        ASSERT_TRUE(fromScene.is_object() && fromMap.is_object());
        const std::string best = fmt::format("Stats.{}.BestSteps", level);
        ASSERT_TRUE(fromScene["prefs"].contains(best)) << "the scene file's run did not win";
        EXPECT_EQ(fromMap["prefs"], fromScene["prefs"]);
        EXPECT_EQ(playerPosition(fromMap), playerPosition(fromScene));
    }
}
