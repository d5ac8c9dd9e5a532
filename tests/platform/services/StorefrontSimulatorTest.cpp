// The simulated storefront on its own: when it says it is ready, what an exchange sends,
// and what its page refuses.
#include "platform/input/Input.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/services/StorefrontHost.hpp"
#include "platform/services/StorefrontSimulator.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <memory>

namespace {

using platform::StorefrontConfig;
using platform::StorefrontSimulator;

// A world with the simulator installed and both of its signals recorded. The host takes ownership
// of the simulator, so sim is a plain pointer that is good only while the world lives. The
// handlers hold this, so a Store must not be moved.
struct Store {
    explicit Store(StorefrontConfig c) {
        auto s = std::make_unique<StorefrontSimulator>(c);
        sim = s.get();
        world.runtime().service<platform::StorefrontHost>().install(std::move(s));
        // Connected before the first step, so the earliest notice is recorded as well.
        sim->storeReady().add([this] { readyFrames.push_back(world.time().frameCount()); });
        sim->scutisExchanged().add([this](std::string_view p) { sent.emplace_back(p); });
    }
    testsupport::TestWorld world;
    StorefrontSimulator* sim = nullptr;
    std::vector<int64_t> readyFrames;
    std::vector<std::string> sent;
};

StorefrontConfig config(int loadFrames, int scutis = 100, int rate = 2) {
    StorefrontConfig c;
    c.pageLoadFrames = loadFrames;
    c.scutis = scutis;
    c.rate = rate;
    return c;
}

TEST(StorefrontSimulator, ReadyNoticeComesTwoFramesAfterThePageAnnouncesAndAgainAfterEachOpening) {
    Store s(config(5));
    s.world.step(12);
    // The page loads for frames 0-4, announces on frame 5, the notice follows on frame 7.
    EXPECT_EQ(s.readyFrames, std::vector<int64_t>{7});
    // Twelve steps ran frames 0 to 11, so the new opening loads on frames 12 to 16, announces on
    // 17 and gives notice on 19, the 11 + 1 + 5 + 2 below. ready() turns false at once, without a
    // step.
    s.sim->openPage();
    EXPECT_FALSE(s.sim->ready());
    s.world.step(10);
    EXPECT_EQ(s.readyFrames, (std::vector<int64_t>{7, 11 + 1 + 5 + 2}));
    EXPECT_TRUE(s.sim->ready());
}

TEST(StorefrontSimulator, AnExchangeSpendsTheStoreCurrencyAndSendsThePayload) {
    Store s(config(0, 100, 2));
    // With no loading frames the page announces on frame 0 and the notice comes on frame 2, so
    // three steps are just enough.
    s.world.step(3);
    s.sim->setUserId("dev-1");
    std::string why;
    ASSERT_TRUE(s.sim->exchange(30, &why)) << why;
    // 30 and 70 use up the 100 exactly, so spending the last of the currency is allowed.
    ASSERT_TRUE(s.sim->exchange(70, &why)) << why;
    EXPECT_EQ(s.sim->scutis(), 0);
    ASSERT_EQ(s.sent.size(), 2u);
    // The game receives the amount times the rate, 30 * 2 = 60. The id is the user id with a
    // running number, so the second exchange ends in -2.
    EXPECT_EQ(
        nlohmann::json::parse(s.sent[0]),
        (nlohmann::json{{"id", "dev-1-1"}, {"scutisSpent", 30}, {"currencyEarned", 60}, {"currencyName", "Coins"}}));
    EXPECT_EQ(nlohmann::json::parse(s.sent[1])["id"], "dev-1-2");
}

TEST(StorefrontSimulator, ThePageRefusesWhatItCannotDoAndSpendsNothing) {
    struct Case {
        const char* name;
        bool ready;
        const char* user;
        int held;
        int rate;
        int amount;
        const char* reason;
    };
    // Each row breaks one condition and meets the others. In the overflow row the store holds
    // plenty, but 3000 * 1000000 is 3000000000, more than the 2147483647 an int can hold.
    for (const Case& c : {Case{"loading", false, "u", 100, 1, 10, "still loading"},
                          Case{"no_user", true, "", 100, 1, 10, "does not know the player"},
                          Case{"zero", true, "u", 100, 1, 0, "cannot exchange 0"},
                          Case{"negative", true, "u", 100, 1, -5, "cannot exchange -5"},
                          Case{"too_much", true, "u", 100, 1, 101, "not enough store currency (100 held, 101 asked)"},
                          Case{"overflow", true, "u", INT_MAX, 1000000, 3000, "more money than the game can hold"}}) {
        SCOPED_TRACE(c.name);
        // Fifty loading frames against three steps keep the page loading for the first row; the
        // other rows are ready by then.
        Store s(config(c.ready ? 0 : 50, c.held, c.rate));
        s.world.step(3);
        s.sim->setUserId(c.user);
        std::string why;
        EXPECT_FALSE(s.sim->exchange(c.amount, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        // A refusal must leave no trace: the balance is as before and no payload has gone out.
        EXPECT_EQ(s.sim->scutis(), c.held);
        EXPECT_TRUE(s.sent.empty());
    }
}

TEST(StorefrontSimulator, ScriptedPayloadsAreSentAsTheyAreOnTheirFrame) {
    Store s(config(0));
    // The length is given because the text holds a zero byte: 10 bytes before it, the zero itself
    // and 4 after make 15. Without it the string would end at the zero. The byte 0xFF is never
    // valid in UTF-8.
    const std::string hostile = std::string("{\"id\":\"\xFF\"}\0tail", 15);
    struct Feed : platform::InputSource {
        std::string text;
        void poll(platform::Input& input, int64_t frame) override {
            // Pushed on a single frame; the four steps below run frames 0 to 3 and so include it.
            if (frame == 2) input.pushStorefrontPayload(text);
        }
    } feed;
    feed.text = hostile;
    s.world.runtime().addInputSource(&feed);
    s.world.step(4);
    // feed is a local object registered by address, so it is taken out before it goes out of
    // scope.
    s.world.runtime().removeInputSource(&feed);
    // The bytes arrive unchanged, including those after the zero, so the simulator neither parses
    // nor repairs a scripted payload.
    EXPECT_EQ(s.sent, std::vector<std::string>{hostile});
}

TEST(StorefrontSimulator, IsOnePerRunAndSurvivesSceneLoads) {
    Store s(config(0));
    ASSERT_TRUE(s.world.load(R"({"name":"a","objects":[]})"));
    s.world.step();
    platform::StorefrontService* before = platform::StorefrontHost::find(s.world.runtime());
    ASSERT_TRUE(s.world.load(R"({"name":"b","objects":[]})"));
    s.world.step();
    // The same address after a second scene load shows that the service belongs to the runtime and
    // not to a scene. The next line ties it to the simulator installed by Store.
    EXPECT_EQ(platform::StorefrontHost::find(s.world.runtime()), before);
    EXPECT_EQ(before, s.sim);
}

}  // namespace
