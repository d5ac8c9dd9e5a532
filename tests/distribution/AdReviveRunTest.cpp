// The shipped levels played by the editions' own programs, as a player meets
// their adverts: in level 1 the player dies, presses the lose panel's advert
// button, watches the advert to the end and goes on from the checkpoint (the
// video network's in the Android edition, the mobile service's in iOS, the
// portal's in WebGL); a show that fails grants nothing and leaves the game
// running; the win panel's advert doubles the level's coins; a run of level
// ends brings the interstitial; the default Quillfen program shows none of it.
#include "distribution/Edition.hpp"
#include "distribution/EditionFixture.hpp"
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
using game::Edition;
using nlohmann::json;

namespace {

using editionfixture::programOf;

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class AdvertRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PLATFORMER_EDITIONS_BUILT)
            GTEST_SKIP() << "the editions' programs are built with -DPLATFORMER_EDITIONS=ON";
        assets = testsupport::gameAssetsRoot();
        dir = fs::temp_directory_path() / ("adrun-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    struct Played {
        json dump;
        std::map<std::string, std::string> prefs;
        std::string out;
    };
    // Plays a shipped scene with one of assets/scripts/ and reads back the dump,
    // the stored preferences and the log.
    Played play(Edition e, const std::string& script, int frames, const std::string& servicesText = "") {
        std::string services;
        if (!servicesText.empty()) {
            services = (dir / "services.json").string();
            std::ofstream(services) << servicesText;
        }
        const std::string prefs = (dir / "prefs.sqlite").string(), dump = (dir / "dump.json").string();
        const std::string program = (fs::path(PLATFORMER_PROGRAM_DIR) / programOf(e)).string();
        const auto r = testsupport::runProgram(
            program, "--headless --scene 1 --frames " + std::to_string(frames) + " --input " + assets + "/scripts/" +
                         script + " --prefs " + prefs + " --dump " + dump + " --build " + assets + "/build.json" +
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

    // A new player's store for the next run of a table.
    void freshStore() { fs::remove(dir / "prefs.sqlite"); }

    std::string assets;
    fs::path dir;
};

constexpr const char* kRevive = "level1_ad_revive.json";
// The same run with the keyboard alone: Up onto the panel's advert row, Return to watch.
constexpr const char* kReviveByKeyboard = "level1_ad_revive_keyboard.json";
constexpr int kReviveFrames = 900;

}  // namespace

TEST_F(AdvertRun, WatchingTheLosePanelsAdvertToTheEndRevivesAtTheCheckpointInEachAdvertEdition) {
    struct Case {
        Edition edition;
        const char* completed;  // the line of a rewarded advert watched to the end
    };
    for (const Case& c : {Case{Edition::Android, "VideoAds Rewarded Ad Completed"},
                          Case{Edition::IOS, "Rewarded Ad full screen content closed."},
                          Case{Edition::WebGL, "WebPortal rewarded ad finished."}}) {
        for (const char* script : {kRevive, kReviveByKeyboard}) {
            SCOPED_TRACE(std::string(programOf(c.edition)) + " " + script);
            freshStore();
            const Played p = play(c.edition, script, kReviveFrames);
            EXPECT_EQ(count(p.out, c.completed), 1) << p.out;
            EXPECT_EQ(count(p.out, "scene '1' (build index 1) loaded"), 2) << "one reload, the revive's";
            ASSERT_TRUE(p.dump.is_object());
            EXPECT_EQ(p.dump["timeScale"], 1.0);
            const json* player = levelrun::playerObject(p.dump);
            ASSERT_NE(player, nullptr);
            ASSERT_TRUE(p.prefs.count("CheckpointX")) << "the revive stored the checkpoint";
            EXPECT_NEAR((*player)["position"][0].get<double>(), std::stod(p.prefs.at("CheckpointX")), 0.1);
            EXPECT_NEAR((*player)["position"][1].get<double>(), std::stod(p.prefs.at("CheckpointY")), 0.1)
                << "spawned at the checkpoint, then settled on the ground";
            EXPECT_EQ(p.prefs.count("Revived"), 0u) << "the revived level consumed the key";
        }
    }
}

TEST_F(AdvertRun, AFailedShowGrantsNoReviveAndLeavesTheGameRunning) {
    const Played p =
        play(Edition::Android, kRevive, kReviveFrames,
             R"({"videoAds": {"show": {"result": "fail", "error": "VIDEO_PLAYER_ERROR", "message": "no decoder"}}})");
    EXPECT_EQ(count(p.out, "Error showing Ad Unit Rewarded_Android: VIDEO_PLAYER_ERROR - no decoder"), 1) << p.out;
    EXPECT_EQ(count(p.out, "Rewarded Ad Completed"), 0);
    // The failure sequence went on: the level restarted from its start marker, not revived.
    EXPECT_EQ(count(p.out, "scene '1' (build index 1) loaded"), 2) << p.out;
    EXPECT_EQ(p.prefs.count("Revived"), 0u);
    ASSERT_TRUE(p.dump.is_object());
    EXPECT_EQ(p.dump["timeScale"], 1.0) << "nothing froze the game";
}

TEST_F(AdvertRun, TheDefaultEditionShowsNoAdvertAndTheSameScriptDoesNotRevive) {
    const Played p = play(Edition::Quillfen, kRevive, kReviveFrames);
    for (const char* line : {"Loading Ad", "Loading the rewarded ad.", "rewarded ad", "Rewarded Ad"})
        EXPECT_EQ(count(p.out, line), 0) << line << "\n" << p.out;
    EXPECT_EQ(count(p.out, "scene '1' (build index 1) loaded"), 2) << "the level restarted from its start";
    ASSERT_TRUE(p.dump.is_object());
    for (const char* path : {"Canvas/Lose/VideoAdsButton", "Canvas/Lose/AdmobButton", "Canvas/Lose/TextAds"}) {
        const json* o = editionfixture::dumpedObject(p.dump, path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_FALSE((*o)["activeSelf"].get<bool>()) << path;
    }
    EXPECT_EQ(editionfixture::dumpedObject(p.dump, "Canvas/Lose/PortalAdsButton"), nullptr);
}

TEST_F(AdvertRun, TheWinPanelsAdvertDoublesTheLevelsCoinsOnce) {
    struct Case {
        const char* script;  // a pointer press on the button, or Up and Return; both press it again later
        int frames;
    };
    for (const Case& c : {Case{"level1_ad_double.json", 1150}, Case{"level1_ad_double_keyboard.json", 1200}}) {
        SCOPED_TRACE(c.script);
        freshStore();
        const Played p = play(Edition::Android, c.script, c.frames);
        EXPECT_EQ(count(p.out, "VideoAds Rewarded Ad Completed"), 1) << p.out;
        ASSERT_TRUE(p.dump.is_object());
        const json* win = editionfixture::dumpedObject(p.dump, "Canvas/Win");
        ASSERT_NE(win, nullptr);
        EXPECT_TRUE((*win)["activeSelf"].get<bool>()) << "the goal was not reached";
        const json* label = editionfixture::dumpedObject(p.dump, "Canvas/Win/Collected");
        ASSERT_NE(label, nullptr);
        const json* player = levelrun::playerObject(p.dump);
        ASSERT_NE(player, nullptr);
        int collected = -1;
        for (const json& comp : (*player)["components"])
            if (comp["type"] == "Player") collected = comp["fields"]["ThisMapMoney"].get<int>();
        ASSERT_GT(collected, 0) << "the script picks coins up";
        EXPECT_EQ(std::stoi(p.prefs.at("Money")), 2 * collected) << "a fresh store: the coins, then as many again";
        for (const json& comp : (*label)["components"]) {
            if (comp["type"] == "Text") {
                EXPECT_EQ(comp["fields"]["text"], std::to_string(2 * collected));
            }
        }
        const json* button = editionfixture::dumpedObject(p.dump, "Canvas/Win/AdmobButton");
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE((*button)["activeSelf"].get<bool>()) << "the doubling is offered once";
    }
}

TEST_F(AdvertRun, EveryFifthLevelEndShowsTheInterstitialAndTheGameGoesOn) {
    // The WebGL level keeps the portal's own object, so no menu is needed.
    // Five failures without a revive: the fifth brings the advert, which the
    // script closes at frame 3300; the game is not left frozen, and the failure
    // sequence goes on to restart the level once more.
    const Played p = play(Edition::WebGL, "level1_interstitial.json", 3500);
    EXPECT_EQ(count(p.out, "WebPortal midgame ad requested."), 1) << p.out;
    EXPECT_EQ(count(p.out, "WebPortal midgame ad finished."), 1) << p.out;
    EXPECT_EQ(count(p.out, "scene '1' (build index 1) loaded"), 5) << "the first load and four restarts";
    ASSERT_TRUE(p.dump.is_object());
    EXPECT_EQ(p.dump["timeScale"], 1.0) << "the advert's freeze ended with it";
    const Played later = play(Edition::WebGL, "level1_interstitial.json", 3700);
    EXPECT_EQ(count(later.out, "scene '1' (build index 1) loaded"), 6) << later.out;
    EXPECT_EQ(count(later.out, "WebPortal midgame ad requested."), 1) << "the sixth end is still to come";
}

TEST(AdRevive, ABadServicesFileIsRefusedWithFileAndPlaceAndExitTwo) {
    const std::string services =
        (fs::temp_directory_path() / ("bad-services-" + std::to_string(::getpid()) + ".json")).string();
    std::ofstream(services) << R"({"videoAds": {"show": {"result": "sometimes"}}})";
    const auto r = testsupport::runPlatformer("--headless --frames 1 --memory-prefs --build " +
                                              testsupport::gameAssetsRoot() + "/build.json --services " + services);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(
        r.out.find(
            services +
            ": /videoAds/show/result: expected one of \"watch\", \"fail\", \"undetermined\", got \"sometimes\""),
        std::string::npos)
        << r.out;
    fs::remove(services);
}
