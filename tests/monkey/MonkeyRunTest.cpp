// Seeded monkey sessions through every edition's real program, from the menu and
// from every level of the build list (monkey/Monkey.hpp says what fails one). The
// short run is part of the suite; `make monkey SEED=N MINUTES=M` runs the long one.
// Every seed that ever found a fault stays in kFound.
#include "monkey/Monkey.hpp"

#include "distribution/EditionFixture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace monkeyrun {

using game::Edition;

bool hasStorefront(Edition e) { return e == Edition::IOS || e == Edition::Android; }

monkey::Session session(Edition e, int scene, uint64_t seed, int frames = 900) {
    return {seed, editionfixture::programOf(e), hasStorefront(e), scene, frames};
}

struct MonkeyRun : ::testing::TestWithParam<Edition> {};

// Two seeds on each screen the program can start on: the menu and every level; and
// one longer menu session whose player buys a character, so the money is counted.
TEST_P(MonkeyRun, ShortSessionsOnTheMenuAndEveryLevelHold) {
    const int scenes = monkey::sceneCount();
    ASSERT_GE(scenes, 2);
    for (int scene = 0; scene < scenes; ++scene)
        for (const uint64_t seed : {uint64_t{1}, uint64_t{2}}) {
            const std::string broke =
                monkey::play(session(GetParam(), scene, seed * 1000 + static_cast<uint64_t>(scene)));
            EXPECT_EQ(broke, "");
        }
    constexpr uint64_t kBuysACharacter = 6;
    EXPECT_EQ(monkey::play(session(GetParam(), 0, kBuysACharacter, 3000)), "");
}

INSTANTIATE_TEST_SUITE_P(Editions, MonkeyRun, ::testing::ValuesIn(game::kAllEditions), editionfixture::editionCaseName);

// Sessions that once failed, kept as they were found.
struct Found {
    Edition edition;
    int scene;
    uint64_t seed;
    const char* what;
};
const std::vector<Found> kFound = {
#include "monkey/found_seeds.inc"
};

TEST(MonkeyFound, EverySessionThatOnceFailedHolds) {
    for (const Found& f : kFound) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(monkey::play(session(f.edition, f.scene, f.seed)), "");
    }
}

// make monkey: PLATFORMER_MONKEY_SEED (first seed), PLATFORMER_MONKEY_MINUTES.
TEST(MonkeyLong, SessionsFromTheGivenSeedForTheGivenMinutes) {
    const char* minutes = std::getenv("PLATFORMER_MONKEY_MINUTES");
    if (!minutes) GTEST_SKIP() << "make monkey runs this";
    const char* first = std::getenv("PLATFORMER_MONKEY_SEED");
    uint64_t seed = first ? std::strtoull(first, nullptr, 10) : 1;
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration<double, std::ratio<60>>(std::atof(minutes));
    const int scenes = monkey::sceneCount();
    int sessions = 0;
    for (; std::chrono::steady_clock::now() < end; ++seed)
        for (const Edition e : game::kAllEditions)
            for (int scene = 0; scene < scenes; ++scene) {
                const std::string broke = monkey::play(session(e, scene, seed, 3000));
                ++sessions;
                EXPECT_EQ(broke, "") << "keep it in tests/monkey/found_seeds.inc";
            }
    std::printf("monkey: %d sessions, seeds up to %llu\n", sessions, static_cast<unsigned long long>(seed - 1));
}

}  // namespace monkeyrun
