// Values in the preferences file that no run of the game writes (a NaN, an infinity, a place far
// outside any level), put there by another program: the real game, started on a level after a
// revive, reports the value once, starts the player at the level's start marker as a run without
// a revive does, and clears the revive so that the next start is a plain one too.
#include "support/RunProgram.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <cstdint>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kStoredRunSeconds = 60;

struct BadPlace {
    const char* name;
    const char* key;
    const char* sqlValue;  // stored with the float type, as the game stores its floats
};

void PrintTo(const BadPlace& c, std::ostream* os) { *os << c.name; }

void execSql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << message;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class StoredPlaceRuns : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stored-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Level 1 for a second of play; the final state as JSON.
    nlohmann::json playLevel(const std::string& prefs, testsupport::ProgramResult& r) const {
        const fs::path dump = dir / "dump.json";
        fs::remove(dump);
        r = testsupport::runPlatformer(
            "--headless --frames 60 --scene 1 --prefs " + prefs + " --dump " + dump.string(), kStoredRunSeconds);
        return nlohmann::json::parse(testsupport::readFileText(dump), nullptr, false);
    }
    static nlohmann::json playerPosition(const nlohmann::json& dump) {
        for (const auto& o : dump.at("objects"))
            if (o.at("name") == "Character0") return o.at("position");
        return nullptr;
    }

    fs::path dir;
};

class StoredPlaces : public StoredPlaceRuns, public ::testing::WithParamInterface<BadPlace> {};

TEST_P(StoredPlaces, AreReportedOnceAndTheLevelStartsAtItsMarker) {
    testsupport::ProgramResult r;
    const std::string plain = (dir / "plain.sqlite").string();
    const nlohmann::json reference = playLevel(plain, r);
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_FALSE(playerPosition(reference).is_null()) << r.out;

    const std::string prefs = (dir / "prefs.sqlite").string();
    ASSERT_EQ(testsupport::runPlatformer("prefs set Revived int 1 --prefs " + prefs, kStoredRunSeconds).code, 0);
    ASSERT_EQ(testsupport::runPlatformer("prefs set CheckpointX float 3 --prefs " + prefs, kStoredRunSeconds).code, 0);
    ASSERT_EQ(testsupport::runPlatformer("prefs set CheckpointY float 4 --prefs " + prefs, kStoredRunSeconds).code, 0);
    execSql(prefs, std::string("UPDATE prefs SET value = ") + GetParam().sqlValue + " WHERE key = '" +
                       GetParam().key + "'");

    const nlohmann::json revived = playLevel(prefs, r);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(count(r.out, std::string("prefs: stored \"") + GetParam().key + "\" is "), 1u) << r.out;
    EXPECT_EQ(count(r.out, "not a place in the world"), 1u) << r.out;
    EXPECT_EQ(playerPosition(revived), playerPosition(reference));
    EXPECT_FALSE(revived.at("prefs").contains("Revived"));

    // The next start is a plain one, with nothing left to report.
    const nlohmann::json next = playLevel(prefs, r);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(count(r.out, "not a place in the world"), 0u) << r.out;
    EXPECT_EQ(playerPosition(next), playerPosition(reference));
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredPlaces,
    ::testing::Values(BadPlace{"x_nan_kept_as_null", "CheckpointX", "NULL"},
                      BadPlace{"x_too_large_for_a_float", "CheckpointX", "1e300"},
                      BadPlace{"y_minus_infinity", "CheckpointY", "-1e300"},
                      BadPlace{"y_far_outside_any_level", "CheckpointY", "2e7"}),
    [](const auto& info) { return std::string(info.param.name); });

// A revive to a sound checkpoint still lands there: the check refuses only what no level holds.
TEST_F(StoredPlaceRuns, ASoundCheckpointIsWhereTheRevivedPlayerStarts) {
    const std::string prefs = (dir / "prefs.sqlite").string();
    ASSERT_EQ(testsupport::runPlatformer("prefs set Revived int 1 --prefs " + prefs, kStoredRunSeconds).code, 0);
    ASSERT_EQ(testsupport::runPlatformer("prefs set CheckpointX float 12.5 --prefs " + prefs, kStoredRunSeconds).code, 0);
    ASSERT_EQ(testsupport::runPlatformer("prefs set CheckpointY float 3 --prefs " + prefs, kStoredRunSeconds).code, 0);
    testsupport::ProgramResult r;
    const nlohmann::json revived = playLevel(prefs, r);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(count(r.out, "not a place in the world"), 0u) << r.out;
    const nlohmann::json at = playerPosition(revived);
    ASSERT_TRUE(at.is_array()) << r.out;
    EXPECT_NEAR(at[0].get<double>(), 12.5, 1.0);
}

// A stored text that no run writes, 10 MB long: one short line quoting its start and its
// length, and the next start (which stored a real language meanwhile) says nothing.
TEST_F(StoredPlaceRuns, AHugeStoredLanguageIsQuotedByItsStartOnce) {
    const std::string prefs = (dir / "prefs.sqlite").string();
    ASSERT_EQ(testsupport::runPlatformer("prefs set Money int 1 --prefs " + prefs, kStoredRunSeconds).code, 0);
    execSql(prefs, "INSERT INTO prefs (key, type, value) VALUES ('Language', 2, printf('%.*c', 10485760, 'y'))");
    testsupport::ProgramResult r;
    playLevel(prefs, r);
    ASSERT_EQ(r.code, 0) << r.out.substr(0, 2000);
    EXPECT_LT(r.out.size(), 4000u) << r.out.substr(0, 2000);
    EXPECT_EQ(count(r.out, "stored \"Language\" is \"yyyy"), 1u) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("(10485760 bytes)"), std::string::npos) << r.out.substr(0, 2000);
    playLevel(prefs, r);
    ASSERT_EQ(r.code, 0) << r.out.substr(0, 2000);
    EXPECT_EQ(count(r.out, "stored \"Language\""), 0u) << r.out.substr(0, 2000);
}

}  // namespace
