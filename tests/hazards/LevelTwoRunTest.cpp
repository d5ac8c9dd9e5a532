// Level 2 played by the real program, headless, from assets/scripts/level2_revive.json:
// the player runs right collecting coins, stomps the first walker, touches the
// first checkpoint, walks into the water and dies; on the lose panel it pays for
// a revive and comes back at the checkpoint with what is left of its money.
// The same script is played twice: stopped just after the death, and to its end.
#include "support/TestWorld.hpp"

#include "support/RunProgram.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kCoinsBeforeTheWater = 6;  // Coins/Coin 0 .. Coin 5
constexpr int kRevivePrice = 5;          // level 2's GameManager
constexpr int kFramesToDeath = 360;      // the player lies dead in the water, no reload yet
constexpr int kFramesToTheEnd = 600;     // revived and standing at the checkpoint

using Result = testsupport::ProgramResult;
Result run(const std::string& args) { return testsupport::runPlatformer(args); }

struct Played {
    json dump;
    std::string log;
    std::map<std::string, std::string> prefs;  // `platformer prefs dump`: key -> "type\tvalue"
};

class LevelTwoRun : public ::testing::Test {
protected:
    void SetUp() override {
        assets = testsupport::gameAssetsRoot();
        dir = fs::temp_directory_path() / ("level2-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Each play starts from an empty preferences file of its own.
    Played play(int frames) {
        const std::string tag = std::to_string(frames);
        const std::string prefs = (dir / ("prefs-" + tag + ".sqlite")).string();
        const std::string dump = (dir / ("dump-" + tag + ".json")).string();
        const std::string log = (dir / ("log-" + tag + ".txt")).string();
        const Result r =
            run("--headless --scene 2 --frames " + tag + " --input " + assets + "/scripts/level2_revive.json --prefs " +
                prefs + " --dump " + dump + " --log " + log + " --build " + assets + "/build.json");
        EXPECT_EQ(r.code, 0) << r.out;
        Played p;
        std::ifstream in(dump);
        p.dump = json::parse(in, nullptr, false);
        std::ifstream logIn(log);
        p.log.assign(std::istreambuf_iterator<char>(logIn), {});
        const Result stored = run("prefs dump --prefs " + prefs);
        EXPECT_EQ(stored.code, 0) << stored.out;
        std::istringstream lines(stored.out);
        for (std::string line; std::getline(lines, line);)
            if (const auto tab = line.find('\t'); tab != std::string::npos)
                p.prefs[line.substr(0, tab)] = line.substr(tab + 1);
        return p;
    }

    std::string assets;
    fs::path dir;
};

const json& object(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path) return o;
    ADD_FAILURE() << "the dump has no " << path;
    static const json none = {{"components", json::array()}, {"activeSelf", false}, {"activeInHierarchy", false}};
    return none;
}

const json& playerObject(const json& dump) {
    for (const json& o : dump["objects"])
        if (o["tag"] == "Player") return o;
    ADD_FAILURE() << "the dump has no player";
    return object(dump, "(player)");
}

const json& fields(const json& o, const std::string& type) {
    for (const json& c : o["components"])
        if (c["type"] == type) return c["fields"];
    static const json none = json::object();
    ADD_FAILURE() << o.value("path", "?") << " has no " << type;
    return none;
}

bool shown(const json& dump, const std::string& path) { return object(dump, path)["activeInHierarchy"].get<bool>(); }

int count(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

const std::string kLoaded = "scene '2' (build index 2) loaded";

TEST_F(LevelTwoRun, CoinsAWalkerStompedACheckpointThenDeathInTheWater) {
    const Played p = play(kFramesToDeath);
    ASSERT_TRUE(p.dump.is_object());
    EXPECT_EQ(count(p.log, kLoaded), 1);

    // The walker was stomped, not walked into: it is dead and cleared away.
    const json& walker = object(p.dump, "Hazards/Walker 1");
    EXPECT_EQ(fields(walker, "Enemy")["myState"], "Dead");
    EXPECT_EQ(fields(walker, "Enemy")["Health"], 0);
    EXPECT_FALSE(walker["activeSelf"].get<bool>());

    // Every coin on the way was taken (and hidden), the ones further on were not.
    for (int i = 0; i < kCoinsBeforeTheWater; ++i)
        EXPECT_FALSE(shown(p.dump, "Coins/Coin " + std::to_string(i) + "/Pickup")) << "coin " << i;
    EXPECT_TRUE(shown(p.dump, "Coins/Coin " + std::to_string(kCoinsBeforeTheWater) + "/Pickup"));

    EXPECT_TRUE(shown(p.dump, "Interactables/Checkpoint 1/Flag Up"));
    EXPECT_FALSE(shown(p.dump, "Interactables/Checkpoint 2/Flag Up"));

    // Dead in the water: the water's 99 points against the character's 1.
    const json& player = playerObject(p.dump);
    const json& pf = fields(player, "Player");
    EXPECT_EQ(pf["myState"], "Dead");
    EXPECT_EQ(pf["Health"], 1 - 99);
    const float x = player["position"][0].get<float>();
    EXPECT_GT(x, 21.f);
    EXPECT_LT(x, 24.f);

    // The money is stored already, and so is the checkpoint's own origin.
    EXPECT_EQ(pf["Money"], kCoinsBeforeTheWater);
    EXPECT_EQ(pf["ThisMapMoney"], kCoinsBeforeTheWater);
    EXPECT_EQ(p.prefs.at("Money"), "int\t" + std::to_string(kCoinsBeforeTheWater));
    EXPECT_EQ(p.prefs.at("CheckpointX"), "float\t18");
    EXPECT_EQ(p.prefs.at("CheckpointY"), "float\t0.75");
    EXPECT_EQ(p.dump["prefs"]["Money"]["value"], kCoinsBeforeTheWater);
}

TEST_F(LevelTwoRun, APaidReviveBringsThePlayerBackAtTheCheckpointWithItsMoney) {
    const Played p = play(kFramesToTheEnd);
    ASSERT_TRUE(p.dump.is_object());
    EXPECT_EQ(count(p.log, kLoaded), 2);  // the revive reloaded the level
    EXPECT_EQ(p.dump["scene"]["buildIndex"], 2);

    const json& player = playerObject(p.dump);
    const json& pf = fields(player, "Player");
    EXPECT_EQ(pf["myState"], "Moving");
    EXPECT_EQ(player["position"][0].get<float>(), 18.f);
    EXPECT_NEAR(player["position"][1].get<float>(), 0.5f, 0.05f);  // standing on the ground below the flag
    EXPECT_EQ(player["position"][2].get<float>(), 0.f);

    // The coins survived the death; the revive took its price from them.
    const int left = kCoinsBeforeTheWater - kRevivePrice;
    EXPECT_EQ(pf["Money"], left);
    EXPECT_EQ(pf["ThisMapMoney"], 0);  // a fresh run of the level
    EXPECT_EQ(p.prefs.at("Money"), "int\t" + std::to_string(left));
    EXPECT_EQ(p.prefs.count("Revived"), 0u);
    EXPECT_EQ(p.prefs.at("CheckpointX"), "float\t18");

    // The reloaded level is whole again: the walker walks, the coins are back.
    EXPECT_EQ(fields(object(p.dump, "Hazards/Walker 1"), "Enemy")["myState"], "Patrolling");
    EXPECT_TRUE(shown(p.dump, "Coins/Coin 0/Pickup"));
    EXPECT_TRUE(shown(p.dump, "Hazards/Walker 1"));
}

}  // namespace
