/*
 * Random play sessions are generated from a seed, run through the real program headless and judged
 * by how the program ends and by what happened to the player's money. The script maker turns the
 * seed into key, stick and pointer events; the session runner writes them to a directory of its
 * own, seeds a store with money and open levels, starts the program and reads the store back. The
 * money is then checked against the characters bought and the most that revives could have cost,
 * with revive prices taken from the levels themselves and remembered between sessions. An empty
 * result means the session held; otherwise the text names the session and the first thing that
 * broke.
 */
#include "monkey/Monkey.hpp"

#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"
#include "level/GameManager.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace monkey {

namespace {

constexpr int kStartMoney = 60;  // enough for one or two characters or revives
// Indexed by character number. The first three cost nothing, so the sum of purchases starts at 3:
// Ch3 costs 10, Ch4 25 and Ch5 40.
constexpr int kCharacterPrices[] = {0, 0, 0, 10, 25, 40};
constexpr int kWatchdogSeconds = 1;

// What a player's hands can do: keys with the action they drive, as a device would
// write both (Space and controller A are also "Jump", the arrows move the axes).
struct Key {
    int code;
    const char* axis;  // moved while held, or null
    float value;
    bool jump;
};
constexpr Key kKeys[] = {
    {13, nullptr, 0, false},       {32, nullptr, 0, true},         {27, nullptr, 0, false},
    {330, nullptr, 0, true},       {331, nullptr, 0, false},       {337, nullptr, 0, false},
    {275, "Horizontal", 1, false}, {276, "Horizontal", -1, false}, {273, "Vertical", 1, false},
    {274, "Vertical", -1, false},
};

json key(int frame, const Key& k, bool down) { return {{"frame", frame}, {"key", k.code}, {"down", down}}; }

// Events are kept in the order they were pushed, not by frame: a key pressed at 10 and held for 50
// puts its release at 60 ahead of whatever starts at 11.
struct Writer {
    json events = json::array();
    std::map<int, int> keyFreeFrom;  // a key is not pressed again before it was let go
    void push(json e) { events.push_back(std::move(e)); }
    void tap(const Key& k, int at, int held) {
        // A tap on a key that is still down is dropped, not delayed. Pressed at 10 and held for 5,
        // a key is let go at 15 and free from 16, so a tap at 15 is lost. A key not seen yet reads
        // as 0 in the map and is free from the start.
        if (keyFreeFrom[k.code] > at) return;
        keyFreeFrom[k.code] = at + held + 1;
        push(key(at, k, true));
        if (k.axis) push({{"frame", at}, {"axis", k.axis}, {"value", k.value}});
        if (k.jump) push({{"frame", at}, {"button", "Jump"}, {"down", true}});
        push(key(at + held, k, false));  // held 0: pressed and let go between two frames
        if (k.axis) push({{"frame", at + held}, {"axis", k.axis}, {"value", 0}});
        if (k.jump) push({{"frame", at + held}, {"button", "Jump"}, {"down", false}});
    }
};

}  // namespace

// The same seed and length give the same script with the same standard library, which is what
// makes a failure repeatable. Every draw advances the one generator, so adding, removing or
// reordering a draw changes what existing seeds play.
json script(uint64_t seed, int frames) {
    std::mt19937_64 rng(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Writer w;
    for (int f = 0; f < frames; ++f) {
        // About one frame in eight starts an action, so 1000 frames hold some 120 of them, and an
        // action may overlap those begun earlier.
        if (!chance(0.12)) continue;
        // Both ends are included, so of ten equally likely values six give a key, two a stick push
        // and two a pointer press.
        const int what = pick(0, 9);
        if (what <= 5) {  // a key: quick tap, ordinary press, or a long hold
            const Key& k = kKeys[pick(0, static_cast<int>(std::size(kKeys)) - 1)];
            // A quarter of the presses have no length, 0.75 * 0.7 = 52.5% last 1 to 6 frames and
            // the remaining 22.5% last 20 to 120. A release may fall past the last frame, which
            // leaves the key down when the session ends.
            const int held = chance(0.25) ? 0 : chance(0.7) ? pick(1, 6) : pick(20, 120);
            w.tap(k, f, held);
        } else if (what <= 7) {  // a controller stick push, any strength
            const char* axis = chance(0.5) ? "Horizontal" : "Vertical";
            const float v = std::uniform_real_distribution<float>(-1, 1)(rng);
            w.push({{"frame", f}, {"axis", axis}, {"value", v}});
            // The stick goes back to 0 up to 60 frames later, possibly in the same frame. Nothing
            // keeps pushes on one axis apart, so this return can cut a later push short.
            w.push({{"frame", f + pick(0, 60)}, {"axis", axis}, {"value", 0}});
        } else {  // a press anywhere on the screen, sometimes dragged
            const float x = static_cast<float>(pick(0, 1920)), y = static_cast<float>(pick(0, 1080));
            const int id = chance(0.3) ? pick(1, 3) : 0;
            const int up = f + pick(0, 20);
            w.push({{"frame", f}, {"pointer", "down"}, {"x", x}, {"y", y}, {"id", id}});
            if (chance(0.3)) w.push({{"frame", up}, {"pointer", "drag"}, {"x", x + 40}, {"y", y}, {"id", id}});
            // One release in five lands 200 to the right of the press, and from x = 1900 that is
            // 2100, beyond the range presses are drawn from.
            w.push({{"frame", up}, {"pointer", "up"}, {"x", chance(0.8) ? x : x + 200}, {"y", y}, {"id", id}});
        }
    }
    return json{{"seed", seed}, {"events", w.events}};
}

// A build list that is absent or does not parse counts as 0 scenes, because parsing is told not to
// throw and yields a value that is no object. Scene 0 is the menu, so the levels run from 1 to
// this count less one.
int sceneCount() {
    std::ifstream in(testsupport::gameAssetsRoot() + "/build.json");
    const json build = json::parse(in, nullptr, false);
    return build.is_object() && build.contains("scenes") ? static_cast<int>(build["scenes"].size()) : 0;
}

namespace {

// Each dumped line has three fields split by tabs, and the middle one is dropped: a line with
// Money, int and 60 becomes Money with the value 60. Lines with fewer than two tabs are skipped.
std::map<std::string, std::string> storedPrefs(const std::string& prefs) {
    std::map<std::string, std::string> out;
    const auto dump = testsupport::runPlatformer("prefs dump --prefs " + prefs);
    std::istringstream lines(dump.out);
    for (std::string line; std::getline(lines, line);) {
        const auto a = line.find('\t'), b = line.find('\t', a + 1);
        if (a != std::string::npos && b != std::string::npos) out[line.substr(0, a)] = line.substr(b + 1);
    }
    return out;
}

int intOr(const std::map<std::string, std::string>& prefs, const std::string& key, int fallback) {
    const auto it = prefs.find(key);
    return it == prefs.end() ? fallback : std::stoi(it->second);
}

// The revive price of a level, from its level controller, the level loaded as the game loads it
// (a scene file or a map drawn in the level editor).
int revivePrice(int scene) {
    // Loading a whole level for one number is slow, so the price is kept for the life of the
    // process. A failure is kept as 0 too, which means a broken level is reported once and not
    // again for each session.
    static std::map<int, int> known;
    if (auto it = known.find(scene); it != known.end()) return it->second;
    testsupport::TestWorld world;
    std::vector<std::string> errors;
    if (!world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors) ||
        !world.loadBuildScene(scene)) {
        for (const auto& e : world.loadErrors()) errors.push_back(e);
        ADD_FAILURE() << "level " << scene << " does not load: " << (errors.empty() ? "" : errors.front());
        return known[scene] = 0;
    }
    const game::GameManager* gm = game::GameManager::Instance(world.runtime());
    if (!gm) ADD_FAILURE() << "level " << scene << " has no level controller";
    return known[scene] = gm ? gm->revivePrice : 0;
}

}  // namespace

std::string play(const Session& s) {
    // Process, program, scene and seed are all in the name, so sessions running side by side do
    // not share a store or a script.
    const fs::path dir = fs::temp_directory_path() / ("monkey-" + std::to_string(::getpid()) + "-" + s.program + "-" +
                                                      std::to_string(s.scene) + "-" + std::to_string(s.seed));
    fs::create_directories(dir);
    const std::string prefs = (dir / "prefs.sqlite").string(), input = (dir / "script.json").string();
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the program is started to read it.
    std::ofstream(input) << script(s.seed, s.frames).dump();
    testsupport::runPlatformer("prefs set Money int " + std::to_string(kStartMoney) + " --prefs " + prefs);
    testsupport::runPlatformer("prefs set Level int " + std::to_string(sceneCount() - 1) + " --prefs " +
                               prefs);  // every level open

    const std::string where = s.program + " --scene " + std::to_string(s.scene) + " seed " + std::to_string(s.seed);
    const auto run = testsupport::runProgram((fs::path(PLATFORMER_PROGRAM_DIR) / s.program).string(),
                                             "--headless --watchdog " + std::to_string(kWatchdogSeconds) + " --scene " +
                                                 std::to_string(s.scene) + " --frames " + std::to_string(s.frames) +
                                                 " --input " + input + " --prefs " + prefs + " --build " +
                                                 testsupport::gameAssetsRoot() + "/build.json",
                                             60);
    std::string broke;
    if (run.code != 0)
        broke = "the program ended with " + std::to_string(run.code) + ":\n" +
                run.out.substr(run.out.size() > 600 ? run.out.size() - 600 : 0);

    const auto after = storedPrefs(prefs);
    const int money = intOr(after, "Money", 0);
    int bought = 0;
    // Owning a character is read from the key being present, whatever its value.
    for (int c = 3; c < static_cast<int>(std::size(kCharacterPrices)); ++c)
        if (after.count("Ch" + std::to_string(c))) bought += kCharacterPrices[c];
    if (broke.empty() && money < 0) broke = "the balance went below zero: " + std::to_string(money);
    // Each paid revive reloads a level, so a session pays at most one per level load.
    int levelLoads = 0, priciest = 0;
    for (int k = 1; k < sceneCount(); ++k) {
        // The closing bracket belongs to the searched text: without it, index 1 would also match
        // the lines of index 10.
        const std::string line = "(build index " + std::to_string(k) + ") loaded";
        for (auto at = run.out.find(line); at != std::string::npos; at = run.out.find(line, at + 1)) ++levelLoads;
        // The highest price of all the levels is taken, not just of those played, so the floor may
        // be lower than needed but does not blame a session for a dear revive.
        priciest = std::max(priciest, revivePrice(k));
    }
    // With Ch3 bought, two level loads and a top revive price of 5, the floor is 60 - 10 - 2 * 5 =
    // 40.
    const int floor = kStartMoney - bought - levelLoads * priciest;
    // With no level loaded the revive term is 0 and the floor is the exact balance: buying Ch4 has
    // to leave 60 - 25 = 35. A storefront session may end with more, but not with less.
    if (broke.empty() && levelLoads == 0 && (s.storefront ? money < floor : money != floor))
        broke = "money " + std::to_string(money) + " in the menu after characters worth " + std::to_string(bought) +
                " were bought from " + std::to_string(kStartMoney);
    // Once a level was loaded the floor is just a lower bound, and a higher balance passes.
    if (broke.empty() && money < floor)
        broke = "money " + std::to_string(money) + " below " + std::to_string(floor) + ": characters worth " +
                std::to_string(bought) + ", " + std::to_string(levelLoads) + " level loads";
    // With the error code passed in, a directory that cannot be removed does not throw and hide
    // the session's result.
    std::error_code ec;
    fs::remove_all(dir, ec);
    return broke.empty() ? std::string() : where + ": " + broke;
}

}  // namespace monkey
