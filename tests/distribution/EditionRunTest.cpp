// Each edition's own program, as a player starts it: it names its edition, plays
// level 1 headless to the goal with the keys, and opens the menu on an empty
// store; the dumps show which objects that edition keeps.
#include "distribution/Edition.hpp"
#include "distribution/EditionFixture.hpp"
#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using game::Edition;
using nlohmann::json;

namespace {

using editionfixture::dumpedObject;
using editionfixture::programOf;
// Reads the object's own flag, not whether its parents are active. A missing object records a
// failure and returns false, so EXPECT_FALSE on a mistyped path still fails the test.
bool activeSelf(const json& dump, const std::string& path) {
    const json* o = dumpedObject(dump, path);
    EXPECT_NE(o, nullptr) << path;
    return o && (*o)["activeSelf"].get<bool>();
}
// Takes the first component of the given type, and the field must hold text because it is read as
// a string.
std::string fieldOf(const json& dump, const std::string& path, const std::string& type, const std::string& field) {
    if (const json* o = dumpedObject(dump, path))
        for (const json& c : (*o)["components"])
            if (c["type"] == type) return c["fields"][field].get<std::string>();
    // Reached when the object is missing as well as when it lacks the component, so the message
    // covers both.
    ADD_FAILURE() << path << " has no " << type;
    return {};
}

class EditionRun : public ::testing::TestWithParam<Edition> {
protected:
    void SetUp() override {
        // The default edition is never skipped here; the others need their own programs, which
        // exist only when the build option is on.
        if (GetParam() != Edition::Quillfen && !PLATFORMER_EDITIONS_BUILT)
            GTEST_SKIP() << "the editions' programs are built with -DPLATFORMER_EDITIONS=ON";
        program = (fs::path(PLATFORMER_PROGRAM_DIR) / programOf(GetParam())).string();
        // The process id keeps parallel test processes apart, and the program name keeps the
        // editions apart within one process.
        dir = fs::temp_directory_path() / ("edition-" + std::to_string(::getpid()) + "-" + programOf(GetParam()));
        fs::create_directories(dir);
        assets = testsupport::gameAssetsRoot();
    }
    void TearDown() override {
        // With an error code remove_all does not throw for file system errors, so a failed cleanup
        // leaves the test's result alone.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The level-1 win script with the keys only: its presses of the on-screen jump
    // button become Space, which every edition has.
    std::string keyboardWinScript() const {
        std::ifstream in(assets + "/scripts/level1_win.json");
        json s = json::parse(in);
        json events = json::array();
        for (const json& e : s["events"]) {
            // A click becomes a press and a release one frame later: a click at frame 100 gives
            // Jump down at 100 and up at 101. Without the release the key would stay held and
            // later jumps would not be new presses.
            if (e.contains("click") && e["click"] == "Canvas/HUD/JumpButton") {
                events.push_back({{"frame", e["frame"]}, {"button", "Jump"}, {"down", true}});
                events.push_back({{"frame", e["frame"].get<int>() + 1}, {"button", "Jump"}, {"down", false}});
            } else {
                events.push_back(e);
            }
        }
        // Only the events are replaced; whatever else the script holds is kept as it was.
        s["events"] = events;
        const std::string path = (dir / "win-keys.json").string();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the program is started on it.
        std::ofstream(path) << s.dump();
        return path;
    }

    // Starts a new process with preferences in memory, so no run inherits progress from another.
    // The dump is named by scene alone: a second play of the same scene overwrites the file, which
    // is fine because each dump is parsed before returning.
    json play(int scene, int frames, const std::string& script) const {
        const std::string dump = (dir / ("dump-" + std::to_string(scene) + ".json")).string();
        std::string args = "--headless --memory-prefs --scene " + std::to_string(scene) + " --frames " +
                           std::to_string(frames) + " --dump " + dump + " --build " + assets + "/build.json";
        if (!script.empty()) args += " --input " + script;
        const auto r = testsupport::runProgram(program, args);
        EXPECT_EQ(r.code, 0) << r.out;
        std::ifstream in(dump);
        // Exceptions are off, so a missing or broken dump gives a discarded value instead of a
        // throw; the contains("objects") checks in the tests then stop on it.
        return json::parse(in, nullptr, false);
    }

    std::string program, assets;
    fs::path dir;
};

TEST_P(EditionRun, TheProgramNamesItsEdition) {
    const auto r = testsupport::runProgram(program, "--version");
    EXPECT_EQ(r.code, 0);
    // Compares the whole output, so any extra line printed before or after the edition's name
    // fails too.
    EXPECT_EQ(r.out, "platformer " + std::string(game::editionName(GetParam())) + " edition\n");
}

// The level-1 dialog speaks of the controls the edition shows: keys alone where there is no
// stick and no jump button. Space turns its lines (script frames 45 and 47).
TEST_P(EditionRun, TheControlsDialogTellsOfTheEditionsOwnControls) {
    const bool keys = GetParam() == Edition::Standalone || GetParam() == Edition::WebGL;
    const std::string script = assets + "/scripts/level1_keyboard.json";
    const std::string line = "Controls Dialog/Dialog Canvas/Panel/Line";
    // Each stage is a separate run from the start, cut off at a later frame. The 45-frame run ends
    // before the press at frame 45 counts and shows line one; 47 frames include that press but not
    // the next; 49 include both.
    const json first = play(1, 45, script);
    EXPECT_EQ(fieldOf(first, line, "Text", "text"),
              keys ? "Hi! Walk with the arrow keys or A and D."
                   : "Hi! Walk with the arrow keys or A and D, or drag the stick at the bottom left.");
    const json second = play(1, 47, script);
    EXPECT_EQ(fieldOf(second, line, "Text", "text"),
              keys ? "Jump with Space. Land on enemies to stomp them."
                   : "Jump with Space, or tap the arrow button at the bottom right. Land on enemies to stomp them.");
    const json last = play(1, 49, script);
    EXPECT_EQ(fieldOf(last, line, "Text", "text"),
              keys ? "Escape pauses the game. Coins pay for a revive. Run to the door!"
                   : "The button at the top right pauses the game. Coins pay for a revive. Run to the door!");
}

TEST_P(EditionRun, LevelOneIsWonWithTheKeysAndShowsTheEditionsObjects) {
    const Edition e = GetParam();
    const json dump = play(1, 800, keyboardWinScript());
    ASSERT_TRUE(dump.contains("objects"));
    // Checked early because a run that missed the goal explains other mismatches in the dump.
    EXPECT_TRUE(activeSelf(dump, "Canvas/Win")) << "the goal was not reached";
    const bool keys = e == Edition::Standalone || e == Edition::WebGL;
    // The advert editions are not the complement of the keyboard ones: WebGL belongs to both
    // groups and Quillfen to neither.
    const bool adverts = e == Edition::IOS || e == Edition::Android || e == Edition::WebGL;
    EXPECT_EQ(activeSelf(dump, "Canvas/HUD/Stick"), !keys);
    EXPECT_EQ(activeSelf(dump, "Canvas/Lose/TextAds"), adverts);
    // Narrower than the advert group: iOS shows adverts but keeps this button off.
    EXPECT_EQ(activeSelf(dump, "Canvas/Win/AdmobButton"), e == Edition::Android || e == Edition::WebGL);
    EXPECT_FALSE(activeSelf(dump, "Canvas/Win/VideoAdsButton"));
    // Tests for presence, since the object is absent from the other editions and activeSelf would
    // report that as a failure.
    EXPECT_EQ(dumpedObject(dump, "Ads/CrazyGamesAds") != nullptr, e == Edition::WebGL);
    EXPECT_EQ(fieldOf(dump, "Controls Dialog/Tutorial", "Animator", "controller"),
              keys ? "TutorialKeyboard" : "TutorialTouch");
}

TEST_P(EditionRun, TheMenuOnAnEmptyStoreShowsTheEditionsMonetization) {
    const Edition e = GetParam();
    // Ten frames without input are enough for the menu to settle, and the in-memory preferences
    // provide the empty store.
    const json dump = play(0, 10, "");
    ASSERT_TRUE(dump.contains("objects"));
    EXPECT_EQ(activeSelf(dump, "AdMob Interstitial"), e == Edition::IOS);
    EXPECT_EQ(activeSelf(dump, "Video Ads"), e == Edition::Android);
    // Looked up directly for the same reason as the level's portal object: outside WebGL it does
    // not exist at all.
    EXPECT_EQ(dumpedObject(dump, "Crazy Games") != nullptr, e == Edition::WebGL);
    EXPECT_EQ(activeSelf(dump, "Canvas/Storefront"), e == Edition::IOS || e == Edition::Android);
    EXPECT_FALSE(activeSelf(dump, "Canvas/Title/Account"));
    EXPECT_TRUE(activeSelf(dump, "Canvas/Title"));
}

// Runs every test above once per edition, with the edition's name as the suffix, so a new entry in
// kAllEditions is covered without changes here, though the expectations must then account for it.
INSTANTIATE_TEST_SUITE_P(Editions, EditionRun, ::testing::ValuesIn(game::kAllEditions),
                         editionfixture::editionCaseName);

}  // namespace
