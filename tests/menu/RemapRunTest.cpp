// Rebinding played as a player plays it, by the real program headless: keys and controller
// buttons go through the device mix (the scripts' "keyboard" and "controller" events), the
// controls page is reached from the title by keys or by a controller alone, and the bindings
// it stores reach play, the menus, the pause shortcut and the tutorial's lines.
#include "level/LevelRun.hpp"
#include "support/RunProgram.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using levelrun::label;
using levelrun::playerObject;
using levelrun::shown;
using nlohmann::json;

namespace {

constexpr int kLeft = 276, kRight = 275, kUp = 273, kDown = 274, kReturn = 13, kEscape = 27, kSpace = 32;
constexpr int kA = 97, kE = 101, kJ = 106, kL = 108, kP = 112, kQ = 113, kX = 120;

const std::string kDefaults =
    "left=276,97,352,0;right=275,100,353,0;up=273,119,350,0;down=274,115,351,0;jump=32,0,330,0;"
    "pause=27,0,337,0;confirm=13,32,330,0;back=27,0,337,331";

// The defaults with one action's four codes replaced ("jump", "120,0,330,0").
std::string with(std::string table, const std::string& action, const std::string& codes) {
    const std::size_t at = table.find(action + "=") + action.size() + 1;
    table.replace(at, table.find(';', at) == std::string::npos ? std::string::npos : table.find(';', at) - at, codes);
    return table;
}

struct Tap {
    int frame;
    json code;  // a key code, or for the controller a button number or a d-pad direction
};

// One-frame presses by the keyboard (or the controller).
json taps(const std::vector<Tap>& list, const char* device = "keyboard") {
    json events = json::array();
    for (const Tap& t : list) {
        events.push_back({{"frame", t.frame}, {device, t.code}, {"down", true}});
        events.push_back({{"frame", t.frame + 1}, {device, t.code}, {"down", false}});
    }
    return events;
}

// From the title to the controls page by keys (OPTIONS, then up to BACK and right past SETTINGS
// to CONTROLS), then to jump's first key cell and choosing it; the page waits from frame 250.
std::vector<Tap> toJumpKeyCell() {
    return {{10, kRight}, {50, kRight}, {90, kReturn}, {110, kUp}, {150, kRight}, {190, kRight}, {210, kReturn},
            {230, kDown}, {234, kDown}, {238, kDown}, {242, kDown}, {250, kReturn}};
}

std::string seedOf(const std::string& table) { return "platform.bindings string '" + table + "'"; }

float playerY(const json& dump) {
    const json* p = playerObject(dump);
    return p ? p->at("position")[1].get<float>() : -100.f;
}

// Level 1 from its start: the tutorial dialog is read with Return, then one press at frame 80;
// on frame 95 a jump is well in the air and a standing character near 0.5.
constexpr int kPressFrame = 80, kLookFrame = 95;
constexpr float kAirborne = 1.2f;

json dialogThenPress(const char* device, const json& code) {
    json events = taps({{45, kReturn}, {47, kReturn}, {49, kReturn}});
    for (const json& e : taps({{kPressFrame, code}}, device)) events.push_back(e);
    return events;
}

struct RemapRun : ::testing::Test {
    levelrun::Sandbox sandbox{"remap-run"};
    levelrun::Played menu(int frames, const json& events, const std::vector<std::string>& seeds = {}) const {
        return sandbox.playSeeded(0, frames, sandbox.scriptOf("menu.json", events), seeds);
    }
};

}  // namespace

// The shipped script: the keyboard alone opens OPTIONS, then CONTROLS, moves jump to X, goes
// back to the title and into level 1, where the tutorial names X, Space does not jump and X does.
TEST_F(RemapRun, AKeyboardPlayerRebindsJumpOnTheOptionsPageAndPlaysWithIt) {
    const std::string script = sandbox.assets() + "/scripts/menu_rebind_jump_keyboard.json";
    const auto reading = sandbox.play(0, 513, script);
    EXPECT_EQ(reading.dump["scene"]["buildIndex"], 1);
    EXPECT_EQ(label(reading.dump, "Controls Dialog/Dialog Canvas/Panel/Line"),
              "Jump with X, or tap the arrow button at the bottom right. Land on enemies to stomp them.");
    EXPECT_EQ(reading.prefs.at("platform.bindings"), with(kDefaults, "jump", "120,0,330,0"));

    const auto afterSpace = sandbox.play(0, 555, script);  // Space on frame 540
    EXPECT_EQ(afterSpace.dump["timeScale"], 1.0) << "the dialog is closed";
    EXPECT_LT(playerY(afterSpace.dump), 0.6f) << "the old key does not jump";
    const auto afterX = sandbox.play(0, 585, script);  // X on frame 570
    EXPECT_GT(playerY(afterX.dump), kAirborne) << "the new key jumps";
}

// Stored bindings, played in level 1: only the keys and buttons bound to jump now jump.
TEST_F(RemapRun, OnlyTheBoundKeyOrButtonJumps) {
    const struct {
        const char* label;
        std::string stored;  // empty: none stored
        const char* device;
        json code;
        bool jumps;
    } table[] = {
        {"default Space", "", "keyboard", kSpace, true},
        {"X unbound", "", "keyboard", kX, false},
        {"X bound", with(kDefaults, "jump", "120,0,330,0"), "keyboard", kX, true},
        {"Space after X took its place", with(kDefaults, "jump", "120,0,330,0"), "keyboard", kSpace, false},
        {"default button 0", "", "controller", 0, true},
        {"button 2 bound", with(kDefaults, "jump", "32,0,332,0"), "controller", 2, true},
        {"button 0 after button 2 took its place", with(kDefaults, "jump", "32,0,332,0"), "controller", 0, false},
        {"the d-pad's up bound to jump, up moved to a shoulder", with(with(kDefaults, "up", "273,119,334,0"), "jump", "32,0,350,0"),
         "controller", "up", true},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> seeds;
        if (!c.stored.empty()) seeds.push_back(seedOf(c.stored));
        const auto run = sandbox.playSeeded(1, kLookFrame, sandbox.scriptOf("jump.json", dialogThenPress(c.device, c.code)), seeds);
        ASSERT_EQ(run.dump["timeScale"], 1.0) << "the dialog is closed";
        if (c.jumps)
            EXPECT_GT(playerY(run.dump), kAirborne);
        else
            EXPECT_LT(playerY(run.dump), 0.6f);
    }
}

// Menus, panels and shortcuts read the same table: moved steering, confirm and back drive
// the title and the options screen, the old keys do nothing there, and a level pauses on
// the pause key now bound.
TEST_F(RemapRun, MenusAndThePauseShortcutFollowARebinding) {
    std::string table = with(kDefaults, "left", "106,0,352,0");
    table = with(table, "right", "108,0,353,0");
    table = with(table, "confirm", "101,0,330,0");
    table = with(table, "back", "113,0,337,331");
    table = with(table, "pause", "112,0,337,0");
    const auto script = taps({{10, kRight}, {30, kL}, {70, kL}, {110, kReturn}, {130, kE}, {160, kEscape}, {190, kQ}});
    const struct {
        int frames;
        bool title, options;
        const char* after;
    } steps[] = {
        {120, true, false, "the old confirm key"},
        {140, false, true, "the new confirm key on OPTIONS, reached by the new right key"},
        {170, false, true, "the old back key"},
        {200, true, false, "the new back key"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.after);
        const auto run = menu(s.frames, script, {seedOf(table)});
        EXPECT_EQ(shown(run.dump, "Canvas/Title"), s.title);
        EXPECT_EQ(shown(run.dump, "Canvas/Options"), s.options);
    }

    // In level 1 the tutorial dialog reads on E, the new confirm key; Escape no longer pauses, P does.
    const json inLevel = taps({{45, kE}, {47, kE}, {49, kE}, {80, kEscape}, {100, kP}});
    const auto read = sandbox.playSeeded(1, 60, sandbox.scriptOf("pause.json", inLevel), {seedOf(table)});
    EXPECT_EQ(read.dump["timeScale"], 1.0) << "the dialog is closed";
    const auto escaped = sandbox.playSeeded(1, 95, sandbox.scriptOf("pause.json", inLevel), {seedOf(table)});
    EXPECT_FALSE(shown(escaped.dump, "Canvas/Pause")) << "Escape no longer pauses";
    const auto paused = sandbox.playSeeded(1, 115, sandbox.scriptOf("pause.json", inLevel), {seedOf(table)});
    EXPECT_TRUE(shown(paused.dump, "Canvas/Pause")) << "P pauses";
}

// A key another action uses at the same time is refused on the page with a message naming
// both, nothing is stored, and the next free key is taken.
TEST_F(RemapRun, AClashIsRefusedOnThePageWithAMessage) {
    auto events = taps(toJumpKeyCell());
    for (const json& e : taps({{260, kA}})) events.push_back(e);
    const auto refused = menu(270, events);
    EXPECT_EQ(label(refused.dump, "Canvas/Options/Controls/Message"), "A is already used for LEFT");
    EXPECT_EQ(label(refused.dump, "Canvas/Options/Controls/Grid/Jump/Key 1/Label"), "Space");
    EXPECT_EQ(refused.prefs.count("platform.bindings"), 0u);

    for (const json& e : taps({{280, kReturn}, {290, kX}})) events.push_back(e);
    const auto bound = menu(300, events);
    EXPECT_EQ(label(bound.dump, "Canvas/Options/Controls/Message"), "JUMP: X");
    EXPECT_EQ(label(bound.dump, "Canvas/Options/Controls/Grid/Jump/Key 1/Label"), "X");
    EXPECT_EQ(bound.prefs.at("platform.bindings"), with(kDefaults, "jump", "120,0,330,0"));
}

// A controller alone: the d-pad and button 0 reach the page, the d-pad moves to jump's
// controller cell, button 2 takes it, a key pressed on a controller cell changes nothing,
// B closes the page and leaves the options screen; RESET brings the defaults back.
TEST_F(RemapRun, AControllerAloneRebindsJumpAndResets) {
    json events = taps({{10, "right"}, {50, "right"}, {90, 0}, {110, "up"}, {150, "right"}, {190, "right"}, {210, 0},
                        {230, "down"}, {234, "down"}, {238, "down"}, {242, "down"}, {246, "right"}, {250, "right"},
                        {254, 0}, {260, 2}, {280, 1}, {310, 1}},
                       "controller");
    const auto onPage = menu(270, events);
    EXPECT_EQ(label(onPage.dump, "Canvas/Options/Controls/Grid/Jump/Controller 1/Label"), "X");
    EXPECT_EQ(onPage.prefs.at("platform.bindings"), with(kDefaults, "jump", "32,0,332,0"));
    const auto closed = menu(300, events);
    EXPECT_FALSE(shown(closed.dump, "Canvas/Options/Controls"));
    EXPECT_TRUE(shown(closed.dump, "Canvas/Options"));
    const auto left = menu(330, events);
    EXPECT_TRUE(shown(left.dump, "Canvas/Title")) << "B is back on the options screen too";

    // A key while a controller cell waits changes nothing; then button 2 again, and RESET
    // (down from the grid's left half) restores the defaults.
    json reset = taps({{10, "right"}, {50, "right"}, {90, 0}, {110, "up"}, {150, "right"}, {190, "right"}, {210, 0},
                       {230, "down"}, {234, "down"}, {238, "down"}, {242, "down"}, {246, "right"}, {250, "right"},
                       {254, 0}, {262, 0}, {266, 2}, {270, "left"}, {274, "left"}, {278, "down"}, {282, "down"},
                       {286, "down"}, {290, "down"}, {294, 0}},
                      "controller");
    for (const json& e : taps({{256, kX}})) reset.push_back(e);
    const auto kept = menu(259, reset);
    EXPECT_EQ(label(kept.dump, "Canvas/Options/Controls/Message"), "Nothing changed");
    EXPECT_EQ(kept.prefs.count("platform.bindings"), 0u);
    const auto rebound = menu(269, reset);
    EXPECT_EQ(rebound.prefs.at("platform.bindings"), with(kDefaults, "jump", "32,0,332,0"));
    const auto restored = menu(302, reset);
    EXPECT_EQ(label(restored.dump, "Canvas/Options/Controls/Message"), "Default controls restored");
    EXPECT_EQ(restored.prefs.count("platform.bindings"), 0u);
}

// Stored bindings that cannot be used give one log line and the defaults: Space jumps.
TEST_F(RemapRun, ADamagedStoredBindingFallsBackToTheDefaultsWithOneLogLine) {
    const struct {
        const char* label;
        std::string seed;
        const char* reason;
    } table[] = {
        {"not text", "platform.bindings int 7", "are not text"},
        {"unreadable", "platform.bindings string 'jump=space'", "are unusable: the action jump needs 4 codes"},
        {"cut short", seedOf(kDefaults.substr(0, 40)), "are unusable: the entry \"up\" has no '='"},
        {"jump unbound", seedOf(with(kDefaults, "jump", "0,0,0,0")), "are unusable: the action jump has no key"},
        {"a clash", seedOf(with(kDefaults, "jump", "97,0,330,0")), "are unusable: the code 97 is bound to both left and jump"},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.label);
        const std::string dir = (std::filesystem::temp_directory_path() / ("remap-damaged-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        const std::string prefs = dir + "/prefs.sqlite", dump = dir + "/dump.json", script = dir + "/jump.json";
        std::filesystem::remove(prefs);
        std::ofstream(script) << json{{"events", dialogThenPress("keyboard", kSpace)}}.dump();
        ASSERT_EQ(testsupport::runPlatformer("prefs set " + c.seed + " --prefs " + prefs).code, 0);
        const auto r = testsupport::runPlatformer("--headless --scene 1 --frames " + std::to_string(kLookFrame) +
                                                  " --input " + script + " --prefs " + prefs + " --dump " + dump +
                                                  " --build " + sandbox.assets() + "/build.json");
        EXPECT_EQ(r.code, 0) << r.out;
        std::istringstream lines(r.out);
        std::vector<std::string> said;
        for (std::string line; std::getline(lines, line);)
            if (line.find("stored bindings") != std::string::npos) said.push_back(line);
        ASSERT_EQ(said.size(), 1u) << r.out;
        EXPECT_THAT(said[0], testing::HasSubstr("input: the stored bindings (platform.bindings) " + std::string(c.reason)));
        EXPECT_THAT(said[0], testing::EndsWith("; playing with the default controls"));
        std::ifstream in(dump);
        EXPECT_GT(playerY(json::parse(in, nullptr, false)), kAirborne) << "Space jumps, as by default";
        std::filesystem::remove_all(dir);
    }
}
