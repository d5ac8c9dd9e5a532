// Determinism pinned by a golden value: each level's win script, played by the
// real program headless, ends in a --dump whose hash (every number rounded to
// 1e-4) is checked in. A change that alters the simulation shows up here as a
// diff someone accepts on purpose: `make update-golden` (or
// PLATFORMER_UPDATE_GOLDEN=1) writes the new values.
#include "level/LevelRun.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Rounds every number to 1e-4, so the hash holds across builds that differ only
// in the last bits of a float, and not across a real change of the simulation.
json rounded(const json& j) {
    if (j.is_number_float()) return std::round(j.get<double>() * 1e4) / 1e4;
    if (j.is_array() || j.is_object()) {
        json out = j;
        for (auto it = out.begin(); it != out.end(); ++it) *it = rounded(*it);
        return out;
    }
    return j;
}

// FNV-1a 64 of the rounded dump (object keys come out sorted), as 16 hex digits.
std::string dumpHash(const json& dump) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : rounded(dump).dump()) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

fs::path goldenFile() { return fs::path(testsupport::gameAssetsRoot()).parent_path() / "tests/level/golden/win_runs.json"; }

bool updating() {
    const char* v = std::getenv("PLATFORMER_UPDATE_GOLDEN");
    return v && *v && std::string(v) != "0";
}

struct LevelRunCase {
    int level;
    const char* script;
    int frames;
};

class GoldenRun : public ::testing::TestWithParam<LevelRunCase> {};

TEST_P(GoldenRun, WinScriptEndsInTheCheckedInState) {
    const LevelRunCase& c = GetParam();
    const levelrun::Sandbox sandbox("golden");
    const levelrun::Played run = sandbox.play(c.level, c.frames, sandbox.assets() + "/scripts/" + c.script, c.level);
    ASSERT_FALSE(run.dump.is_discarded());
    const std::string key = "level" + std::to_string(c.level);
    const std::string hash = dumpHash(run.dump);

    json golden = json::object();
    if (std::ifstream in(goldenFile()); in) golden = json::parse(in, nullptr, false);
    if (updating()) {
        golden[key] = hash;
        std::ofstream(goldenFile()) << golden.dump(2) << "\n";
        GTEST_SKIP() << "golden value of " << key << " written: " << hash;
    }
    ASSERT_TRUE(golden.is_object() && golden.contains(key))
        << goldenFile() << " has no value for " << key << "; run `make update-golden`";
    EXPECT_EQ(golden[key].get<std::string>(), hash)
        << "the run of " << c.script << " ends in another state than the checked-in one; if the change is meant, "
        << "run `make update-golden` and commit " << goldenFile().filename();
}

INSTANTIATE_TEST_SUITE_P(Levels, GoldenRun,
                         ::testing::Values(LevelRunCase{1, "level1_win.json", 800}, LevelRunCase{2, "level2_win.json", 1400},
                                           LevelRunCase{3, "level3_win.json", 2400}, LevelRunCase{4, "level4_win.json", 900},
                                           LevelRunCase{5, "level5_win.json", 1000}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(GoldenHash, RoundsToTheFourthDecimalAndSeesEverythingElse) {
    const json base = {{"position", {1.00001, 2.0}}, {"name", "Player"}};
    EXPECT_EQ(dumpHash(base), dumpHash(json{{"position", {1.00004, 2.0}}, {"name", "Player"}}));
    EXPECT_NE(dumpHash(base), dumpHash(json{{"position", {1.0002, 2.0}}, {"name", "Player"}}));
    EXPECT_NE(dumpHash(base), dumpHash(json{{"position", {1.00001, 2.0}}, {"name", "Enemy"}}));
}

}  // namespace
