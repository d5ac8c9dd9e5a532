// Level 1 played by the real program with the Android edition's advert objects
// switched on (the level's build profile does that in that edition; here the
// sandbox's copy of the scene has them active): the player dies, presses the
// advert revive, watches the video to the end and goes on from the checkpoint;
// with a services file whose show fails, nothing is granted and the game is
// not left frozen.
#include "level/LevelRun.hpp"
#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json* findPath(json& objects, const std::string& path) {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (json& o : objects)
        if (o.value("name", "") == head) {
            if (slash == std::string::npos) return &o;
            if (!o.contains("children")) return nullptr;
            return findPath(o["children"], path.substr(slash + 1));
        }
    return nullptr;
}

class AdReviveRun : public ::testing::Test {
protected:
    void SetUp() override {
        assets = testsupport::gameAssetsRoot();
        dir = fs::temp_directory_path() / ("adrevive-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "android" / "scenes");
        // The game's assets, with level 1 as the Android edition shows it.
        for (const auto& e : fs::directory_iterator(assets))
            if (e.path().filename() != "scenes")
                fs::create_symlink(fs::absolute(e.path()), dir / "android" / e.path().filename());
        for (const auto& e : fs::directory_iterator(fs::path(assets) / "scenes"))
            if (e.path().filename() != "1.json")
                fs::create_symlink(fs::absolute(e.path()), dir / "android" / "scenes" / e.path().filename());
        std::ifstream in(fs::path(assets) / "scenes" / "1.json");
        json scene = json::parse(in);
        for (const auto& [path, on] : std::map<std::string, bool>{{"Ads", true},
                                                                  {"Ads/AdMobRewarded", false},
                                                                  {"Ads/AdMobRewarded2", false},
                                                                  {"Canvas/Lose/AdReviveButton", true},
                                                                  {"Canvas/Win/AdDoubleButton", true}}) {
            json* o = findPath(scene["objects"], path);
            ASSERT_NE(o, nullptr) << path;
            (*o)["active"] = on;
        }
        std::ofstream(dir / "android" / "scenes" / "1.json") << scene.dump();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Dies in level 1, presses the advert revive on the lose panel at frame 400,
    // presses CLOSE (Return) at frame 720 and reads the dialog after the reload.
    std::string script() const {
        std::ifstream in(fs::path(assets) / "scripts" / "level1_die.json");
        json s = json::parse(in);
        s["events"].push_back({{"frame", 400}, {"click", "Canvas/Lose/AdReviveButton"}});
        s["events"].push_back({{"frame", 720}, {"key", 13}, {"down", true}});
        s["events"].push_back({{"frame", 721}, {"key", 13}, {"down", false}});
        for (int f : {850, 851, 852})
            s["events"].push_back({{"frame", f}, {"click", "Controls Dialog/Dialog Canvas/Panel/Next"}});
        const std::string path = (dir / "revive.json").string();
        std::ofstream(path) << s.dump();
        return path;
    }

    struct Played {
        json dump;
        std::map<std::string, std::string> prefs;
        std::string out;
    };
    Played play(const std::string& servicesText) {
        std::string services;
        if (!servicesText.empty()) {
            services = (dir / "services.json").string();
            std::ofstream(services) << servicesText;
        }
        const std::string prefs = (dir / "prefs.sqlite").string(), dump = (dir / "dump.json").string();
        const auto r =
            testsupport::runPlatformer("--headless --scene 1 --frames 900 --input " + script() + " --prefs " + prefs +
                                       " --dump " + dump + " --build " + (dir / "android" / "build.json").string() +
                                       (services.empty() ? "" : " --services " + services));
        EXPECT_EQ(r.code, 0) << r.out;
        Played p;
        p.out = r.out;
        std::ifstream in(dump);
        p.dump = json::parse(in, nullptr, false);
        const auto stored = testsupport::runPlatformer("prefs dump --prefs " + prefs);
        std::istringstream lines(stored.out);
        for (std::string line; std::getline(lines, line);) {
            const auto a = line.find('\t'), b = line.find('\t', a + 1);
            if (a != std::string::npos && b != std::string::npos) p.prefs[line.substr(0, a)] = line.substr(b + 1);
        }
        return p;
    }
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    std::string assets;
    fs::path dir;
};

}  // namespace

TEST_F(AdReviveRun, WatchingTheAdvertToTheEndRevivesAtTheCheckpoint) {
    const Played p = play("");
    EXPECT_EQ(count(p.out, "VideoAds Rewarded Ad Completed"), 1) << p.out;
    EXPECT_EQ(count(p.out, "scene '1' (build index 1) loaded"), 2) << "one reload, the revive's";
    ASSERT_TRUE(p.dump.is_object());
    EXPECT_EQ(p.dump["timeScale"], 1.0);
    const json* player = levelrun::playerObject(p.dump);
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR((*player)["position"][0].get<double>(), std::stod(p.prefs.at("CheckpointX")), 0.1);
    EXPECT_NEAR((*player)["position"][1].get<double>(), std::stod(p.prefs.at("CheckpointY")), 0.1)
        << "spawned at the checkpoint, then settled on the ground";
    EXPECT_EQ(p.prefs.count("Revived"), 0u) << "the revived level consumed the key";
}

TEST_F(AdReviveRun, AFailedShowGrantsNoReviveAndLeavesTheGameRunning) {
    const Played p =
        play(R"({"videoAds": {"show": {"result": "fail", "error": "VIDEO_PLAYER_ERROR", "message": "no decoder"}}})");
    EXPECT_EQ(count(p.out, "Error showing Ad Unit Rewarded_Android: VIDEO_PLAYER_ERROR - no decoder"), 1) << p.out;
    EXPECT_EQ(count(p.out, "Rewarded Ad Completed"), 0);
    // The failure sequence went on: the level restarted from its start marker, not revived.
    EXPECT_EQ(count(p.out, "scene '1' (build index 1) loaded"), 2) << p.out;
    EXPECT_EQ(p.prefs.count("Revived"), 0u);
    ASSERT_TRUE(p.dump.is_object());
    EXPECT_EQ(p.dump["timeScale"], 1.0) << "nothing froze the game";
}

TEST_F(AdReviveRun, ABadServicesFileIsRefusedWithFileAndPlaceAndExitTwo) {
    const std::string services = (dir / "bad.json").string();
    std::ofstream(services) << R"({"videoAds": {"show": {"result": "sometimes"}}})";
    const auto r = testsupport::runPlatformer("--headless --frames 1 --memory-prefs --build " + assets +
                                              "/build.json --services " + services);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(
        r.out.find(
            services +
            ": /videoAds/show/result: expected one of \"watch\", \"fail\", \"undetermined\", found \"sometimes\""),
        std::string::npos)
        << r.out;
}
