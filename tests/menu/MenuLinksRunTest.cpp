// The menu's outward buttons played by keys through each edition's real program, headless:
// SOCIAL, PRIVACY and MORE on the title, PRIVACY POLICY and RESTORE PURCHASES on the options
// screen, and QUIT, which a page cannot do. A headless run names the address it would open in
// its log and starts no browser; a fake system opener on PATH shows whether one was started.
#include "distribution/Edition.hpp"
#include "distribution/EditionFixture.hpp"
#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using game::Edition;
using nlohmann::json;

namespace {

constexpr const char* kSocial = "https://social.example.com/platformer.game";
constexpr const char* kPrivacy = "https://www.example.com/platformer/privacy-policy";
constexpr const char* kMore = "https://www.example.com/platformer/more-games";

// One key-player step on the menu: a stick push (held one frame) or Return. Steps are 40
// frames apart, past the navigation's half-second pause between moves.
enum class Step { Down, Right, Return };

json scriptOf(const std::vector<Step>& steps) {
    json events = json::array();
    int frame = 10;
    for (Step s : steps) {
        if (s == Step::Return) {
            events.push_back({{"frame", frame}, {"key", 13}, {"down", true}});
            events.push_back({{"frame", frame + 1}, {"key", 13}, {"down", false}});
        } else {
            const char* axis = s == Step::Down ? "Vertical" : "Horizontal";
            events.push_back({{"frame", frame}, {"axis", axis}, {"value", s == Step::Down ? -1 : 1}});
            events.push_back({{"frame", frame + 1}, {"axis", axis}, {"value", 0}});
        }
        frame += 40;
    }
    return {{"events", events}};
}

struct LinkCase {
    const char* name;
    Edition edition;
    std::vector<Step> steps;
    std::vector<const char*> opened;  // addresses named in the log, in order
    bool quits = false;
    bool restores = false;  // the bought characters and the choice are revoked
};

class MenuLinksRun : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override {
        if (GetParam().edition != Edition::Quillfen && !PLATFORMER_EDITIONS_BUILT)
            GTEST_SKIP() << "the editions' programs are built with -DPLATFORMER_EDITIONS=ON";
        dir = fs::temp_directory_path() / ("menu-links-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::create_directories(dir / "bin");
        // Stands in for the desktop's opener: any start of it leaves a mark.
        std::ofstream(dir / "bin" / "xdg-open") << "#!/bin/sh\necho \"$1\" >> '" << (dir / "opened").string() << "'\n";
        fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

constexpr int kFrames = 400;

TEST_P(MenuLinksRun, KeysReachTheEditionsButtonsAndAHeadlessRunOpensNothing) {
    const LinkCase& c = GetParam();
    const std::string program = (fs::path(PLATFORMER_PROGRAM_DIR) / editionfixture::programOf(c.edition)).string();
    const std::string prefs = (dir / "prefs.sqlite").string();
    for (const char* seed : {"Ch3 int 1", "CurrentPlayer int 3"})
        ASSERT_EQ(testsupport::runProgram(program, std::string("prefs set ") + seed + " --prefs " + prefs).code, 0);
    std::ofstream(dir / "keys.json") << scriptOf(c.steps).dump();
    const std::string dump = (dir / "dump.json").string();
    const auto r = testsupport::runProgram(
        "env PATH='" + (dir / "bin").string() + "':\"$PATH\" " + program,
        "--headless --frames " + std::to_string(kFrames) + " --prefs " + prefs + " --input " +
            (dir / "keys.json").string() + " --dump " + dump + " --build " + testsupport::gameAssetsRoot() +
            "/build.json",
        60);
    ASSERT_EQ(r.code, 0) << r.out;

    std::size_t at = 0;
    for (const char* url : c.opened) {
        const std::string line = std::string("open address: ") + url + " (headless run: not opened)";
        at = r.out.find(line, at);
        EXPECT_NE(at, std::string::npos) << "no \"" << line << "\" in order in\n" << r.out;
        if (at == std::string::npos) break;
        ++at;
    }
    EXPECT_EQ(r.out.find("(headless run: not opened)") != std::string::npos, !c.opened.empty()) << r.out;
    EXPECT_FALSE(fs::exists(dir / "opened")) << "the system opener was started: "
                                             << testsupport::readFileText(dir / "opened");

    std::ifstream in(dump);
    const json state = json::parse(in, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << r.out;
    EXPECT_EQ(state["frame"].get<int>() < kFrames, c.quits) << "the run ended on frame " << state["frame"];
    EXPECT_EQ(!state["prefs"].contains("Ch3"), c.restores);
    EXPECT_EQ(!state["prefs"].contains("CurrentPlayer"), c.restores);
}

using S = Step;

INSTANTIATE_TEST_SUITE_P(
    Editions, MenuLinksRun,
    ::testing::Values(
        LinkCase{"quillfen_social", Edition::Quillfen, {S::Down, S::Return}, {kSocial}},
        LinkCase{"quillfen_privacy", Edition::Quillfen, {S::Down, S::Right, S::Return}, {kPrivacy}},
        LinkCase{"quillfen_more_games", Edition::Quillfen, {S::Down, S::Right, S::Right, S::Return}, {kMore}},
        LinkCase{"standalone_quit", Edition::Standalone, {S::Down, S::Right, S::Right, S::Right, S::Return}, {}, true},
        // The page cannot quit: QUIT is not there, and three steps right wrap round to SOCIAL.
        LinkCase{"webgl_no_quit", Edition::WebGL, {S::Down, S::Right, S::Right, S::Right, S::Return}, {kSocial}},
        // On the phones the options screen's bottom row runs on past the sound switches.
        LinkCase{"ios_policy_and_restore",
                 Edition::IOS,
                 {S::Right, S::Right, S::Return, S::Down, S::Right, S::Right, S::Return, S::Right, S::Return},
                 {kPrivacy},
                 false,
                 true},
        LinkCase{"android_restore",
                 Edition::Android,
                 {S::Right, S::Right, S::Return, S::Down, S::Right, S::Right, S::Right, S::Return},
                 {},
                 false,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
