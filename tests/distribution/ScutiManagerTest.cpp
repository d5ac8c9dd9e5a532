// The storefront link in the menu: who the store is told the player is, and how each
// exchange the store reports becomes money, once.
#include "distribution/StoreWorld.hpp"
#include "platform/device/DeviceId.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace {

using storetest::StoreWorld;

TEST(ScutiManager, StartsWithAnEmptyRecordAndTheDeviceIdAsUserId) {
    StoreWorld w;
    ASSERT_TRUE(w.start());
    EXPECT_EQ(w.link()->ScutiPayload(), game::ScutiPayload{});
    // Checked apart from the equality below, which two empty strings would also satisfy.
    EXPECT_FALSE(w.link()->UserId().empty());
    EXPECT_EQ(w.link()->UserId(), platform::deviceUniqueIdentifier(platform::userDataDir()));
}

TEST(ScutiManager, TellsTheStoreTheUserIdTwoFramesAfterThePageSaysItIsReady) {
    platform::StorefrontConfig c = storetest::quickStore();
    c.pageLoadFrames = 4;
    StoreWorld w(true, c);
    ASSERT_TRUE(w.start());
    // Both frame numbers start at -1, meaning not seen yet. The loop gives up after 20 frames; if
    // the user id never arrives, told stays -1 and the difference below cannot match the delay.
    int64_t announced = -1, told = -1;
    for (int i = 0; i < 20 && told < 0; ++i) {
        w.world.step();
        const int64_t frame = w.world.time().frameCount();
        // The log keeps the line once it is written, so the test for announced < 0 is needed to
        // hold on to the first frame.
        if (announced < 0 && w.world.logged("storefront: the store page is ready")) announced = frame;
        if (!w.store->userId().empty()) told = frame;
    }
    ASSERT_GE(announced, 0);
    // The store must not be told earlier either, so the difference is compared exactly.
    EXPECT_EQ(told - announced, platform::StorefrontSimulator::kReadyNoticeDelay);
    EXPECT_EQ(w.store->userId(), w.link()->UserId());
}

TEST(ScutiManager, CreditsEachExchangeAndKeepsItsRecord) {
    StoreWorld w;
    ASSERT_TRUE(w.start());
    w.untilReady();
    // The menu has already drawn its labels by now, so the 130 they show later must come from a
    // refresh made by the exchange: 100 + 10 * 3.
    w.world.prefs().setInt("Money", 100);
    std::string why;
    ASSERT_TRUE(w.store->exchange(10, &why)) << why;  // rate 3
    EXPECT_EQ(w.money(), 130);
    EXPECT_EQ(w.label("Canvas/MoneyA"), "130");
    EXPECT_EQ(w.label("Canvas/MoneyB"), "130");
    EXPECT_EQ(w.link()->ScutiPayload().scutisSpent, 10);
    EXPECT_EQ(w.link()->ScutiPayload().currencyEarned, 30);
    EXPECT_EQ(w.link()->ScutiPayload().currencyName, "Coins");
    // The exchange id is the user id with a number after it, 1 for the first exchange. Since the
    // store builds it, this also shows that the store was given the user id.
    EXPECT_EQ(w.link()->ScutiPayload().id, w.link()->UserId() + "-1");
}

// One row of the credit table: the money beforehand, the payloads delivered in order, and the
// money expected after the last of them.
struct Credit {
    const char* name;
    int before;
    std::vector<std::string> payloads;
    int after;
};

class ScutiManagerCredits : public ::testing::TestWithParam<Credit> {};

TEST_P(ScutiManagerCredits, TheMoneyAndRefreshesTheLabels) {
    StoreWorld w;
    ASSERT_TRUE(w.start());
    w.world.prefs().setInt("Money", GetParam().before);
    // The labels are overwritten first, so a correct number in them afterwards proves a refresh,
    // even where the credit is zero and the money does not change.
    w.staleLabels();
    const int refreshes = w.refreshes();
    for (const std::string& p : GetParam().payloads) w.deliver(p);
    EXPECT_EQ(w.money(), GetParam().after);
    EXPECT_EQ(w.label("Canvas/MoneyA"), std::to_string(GetParam().after));
    EXPECT_EQ(w.label("Canvas/MoneyB"), std::to_string(GetParam().after));
    // One refresh for each payload, not one for the batch: the row with two payloads must add
    // exactly 2.
    EXPECT_EQ(w.refreshes(), refreshes + static_cast<int>(GetParam().payloads.size()));
    EXPECT_TRUE(w.world.errorLines().empty()) << ::testing::PrintToString(w.world.errorLines());
}

// Rows worth knowing before a change: ids are not used to drop repeats, so 25 delivered twice
// gives 50. Money may go below zero, 100 - 130 = -30. At the ends of int the sum is held at the
// limit and does not wrap, so INT_MAX - 5 plus 100 gives INT_MAX. Member names match by exact
// case, so the two 900s are ignored.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, ScutiManagerCredits,
    ::testing::Values(
        Credit{"missing_earned_credits_zero_and_still_refreshes", 40, {R"({"id":"a","scutisSpent":5})"}, 40},
        Credit{"negative_lowers_without_bound", 100, {R"({"currencyEarned":-130})"}, -30},
        Credit{"same_id_twice_credits_twice",
               0,
               {R"({"id":"same","currencyEarned":25})", R"({"id":"same","currencyEarned":25})"},
               50},
        Credit{"other_members_have_no_effect",
               0,
               {R"({"currencyEarned":5,"CurrencyEarned":900,"currencyearned":900,"scutisSpent":1,"bonus":{"a":[1]}})"},
               5},
        Credit{"saturates_at_the_top", INT_MAX - 5, {R"({"currencyEarned":100})"}, INT_MAX},
        Credit{"saturates_at_the_bottom", INT_MIN + 5, {R"({"currencyEarned":-100})"}, INT_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts a hostile or broken page might send: none credits, refreshes or changes the record,
// and each gives exactly one error line with its reason.
struct Refused {
    // The text is a std::string and not a char pointer, because one row carries a NUL byte in the
    // middle. The reason is a fragment that the error line must contain.
    const char* name;
    std::string text;
    const char* reason;
};

class ScutiManagerRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(ScutiManagerRefuses, WithOneErrorLineAndNoCredit) {
    StoreWorld w;
    ASSERT_TRUE(w.start());
    // A sound exchange goes first so that the record holds something; a refused text that cleared
    // or half filled it would then be noticed. Its credit of 7 is wiped out by setting the money
    // to 100 afterwards.
    w.deliver(R"({"id":"good","currencyEarned":7})");
    const game::ScutiPayload before = w.link()->ScutiPayload();
    w.world.prefs().setInt("Money", 100);
    w.staleLabels();
    const int refreshes = w.refreshes();
    w.world.clearLog();
    w.deliver(GetParam().text);
    EXPECT_EQ(w.money(), 100);
    EXPECT_EQ(w.label("Canvas/MoneyA"), "stale");
    EXPECT_EQ(w.refreshes(), refreshes);
    EXPECT_EQ(w.link()->ScutiPayload(), before);
    ASSERT_EQ(w.world.errorLines().size(), 1u) << ::testing::PrintToString(w.world.errorLines());
    // rfind with position 0 looks only at the start of the line, so this is a test for the prefix.
    EXPECT_EQ(w.world.errorLines()[0].rfind("ScutiManager: exchange not credited: ", 0), 0u);
    EXPECT_NE(w.world.errorLines()[0].find(GetParam().reason), std::string::npos) << w.world.errorLines()[0];
}

using namespace std::string_literals;

// The deep nesting row is about 10 KB long, well under the size limit, so only the depth check can
// refuse it. 1e400 does not fit a double, so the parser itself rejects it as malformed instead of
// the range check. The s suffix keeps the bytes after the embedded NUL, which a plain literal
// would lose.
INSTANTIATE_TEST_SUITE_P(
    Payloads, ScutiManagerRefuses,
    ::testing::Values(
        Refused{"not_json", "ok", "malformed JSON"}, Refused{"an_array", R"([{"currencyEarned":50}])", "payload: /: expected an object"},
        Refused{"a_string", R"("{\"currencyEarned\":50}")", "payload: /: expected an object"},
        Refused{"earned_as_string", R"({"currencyEarned":"50"})", "payload: /currencyEarned: expected a whole number"},
        Refused{"two_to_the_31", R"({"currencyEarned":2147483648})", "payload: /currencyEarned: expected a whole number from -2147483648 to 2147483647, got "},
        Refused{"below_int32", R"({"currencyEarned":-2147483649})", "payload: /currencyEarned: expected a whole number from -2147483648 to 2147483647, got "},
        Refused{"ten_to_the_400", R"({"currencyEarned":1e400})", "malformed JSON"},
        Refused{"deep_nesting", R"({"currencyEarned":50,"x":)" + std::string(5000, '[') + std::string(5000, ']') + "}",
                "nested deeper"},
        Refused{"one_megabyte", R"({"currencyEarned":50,"p":")" + std::string(1 << 20, 'x') + "\"}",
                "larger than 64 KiB"},
        Refused{"invalid_utf8", "{\"currencyEarned\":50,\"id\":\"\xC3\x28\"}", "malformed JSON"},
        Refused{"raw_nul_inside_a_string", "{\"currencyEarned\":50,\"id\":\"a\0\"}"s, "holds a NUL byte"}),
    [](const auto& info) { return std::string(info.param.name); });

// The members the game only stores never cost the player the exchange: a bad one is left
// empty and named in one error line each, and the money is credited once.
struct Kept {
    // One row: the payload, the money it must still bring, and the number of error lines, which
    // equals the number of bad members.
    const char* name;
    std::string text;
    int credited;
    std::size_t lines;
};

class ScutiManagerKeeps : public ::testing::TestWithParam<Kept> {};

TEST_P(ScutiManagerKeeps, TheCreditOverABadStoredOnlyMember) {
    StoreWorld w;
    ASSERT_TRUE(w.start());
    w.world.prefs().setInt("Money", 100);
    const int refreshes = w.refreshes();
    w.world.clearLog();
    w.deliver(GetParam().text);
    EXPECT_EQ(w.money(), 100 + GetParam().credited);
    EXPECT_EQ(w.label("Canvas/MoneyA"), std::to_string(100 + GetParam().credited));
    // The bad member neither suppresses the refresh nor causes a second one.
    EXPECT_EQ(w.refreshes(), refreshes + 1);
    EXPECT_EQ(w.link()->ScutiPayload().currencyEarned, GetParam().credited);
    ASSERT_EQ(w.world.errorLines().size(), GetParam().lines) << ::testing::PrintToString(w.world.errorLines());
    // Together with the count above, this rules out errors of another kind.
    for (const std::string& line : w.world.errorLines())
        EXPECT_NE(line.find("a stored-only member was left empty"), std::string::npos) << line;
}

// The NUL in the id row is written as an escape, so the text holds no NUL byte and passes that
// check; it appears only once the string is decoded. That costs the id alone, whereas a raw NUL
// byte makes the whole payload refused.
INSTANTIATE_TEST_SUITE_P(
    Payloads, ScutiManagerKeeps,
    ::testing::Values(Kept{"id_as_number", R"({"id": 5, "currencyEarned": 20})", 20, 1},
                      Kept{"spent_as_words", R"({"scutisSpent": "ten", "currencyEarned": 20})", 20, 1},
                      Kept{"name_null", R"({"currencyName": null, "currencyEarned": 20})", 20, 1},
                      Kept{"nul_inside_the_id", R"({"currencyEarned":50,"id":"a\u0000"})", 50, 1},
                      Kept{"all_three", R"({"id":{},"scutisSpent":true,"currencyName":7,"currencyEarned":3})", 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScutiManager, AfterMenuLevelMenuOneExchangeCreditsOnce) {
    StoreWorld w;
    ASSERT_TRUE(w.start());
    for (int visit = 0; visit < 3; ++visit) {
        w.world.runtime().loadScene(1);
        w.world.step(2);
        // The link lives in the menu scene, so in the level it is gone, and the next menu load
        // brings a new one.
        ASSERT_EQ(w.link(), nullptr);
        w.world.runtime().loadScene(0);
        w.world.step(2);
        ASSERT_NE(w.link(), nullptr);
    }
    // One entry each after the first start and three returns to the menu, so the earlier links
    // left none behind. A leftover would make one exchange pay more than once.
    EXPECT_EQ(w.store->scutisExchanged().size(), 1u);
    EXPECT_EQ(w.store->storeReady().size(), 1u);
    // Opening the page loads it again; its ready notice reaches the link of this visit.
    w.store->openPage();
    w.untilReady();
    EXPECT_EQ(w.store->userId(), w.link()->UserId());
    w.world.prefs().setInt("Money", 0);
    std::string why;
    ASSERT_TRUE(w.store->exchange(4, &why)) << why;
    // 4 * 3 from a single link; two listening links would have paid 24.
    EXPECT_EQ(w.money(), 12);
}

TEST(ScutiManager, ALevelHasNoLinkAndAnExchangeThenCreditsNothing) {
    StoreWorld w;
    ASSERT_TRUE(w.start());
    w.world.prefs().setInt("Money", 9);
    w.world.runtime().loadScene(1);
    w.world.step(2);
    // Nobody in the level listens for the exchange, so it is not paid now, and the stored money
    // keeps its value.
    w.deliver(R"({"currencyEarned":50})");
    EXPECT_EQ(w.money(), 9);
}

TEST(ScutiManager, WithoutAStorefrontStaysIdle) {
    StoreWorld w(false);
    ASSERT_TRUE(w.start());
    w.world.prefs().setInt("Money", 3);
    // The link exists in this world, but with no storefront the payload does not reach it, so
    // neither the record nor the money changes and no error is logged.
    w.deliver(R"({"currencyEarned":50})");
    w.world.step(5);
    EXPECT_EQ(w.money(), 3);
    EXPECT_EQ(w.link()->ScutiPayload(), game::ScutiPayload{});
    EXPECT_TRUE(w.world.errorLines().empty());
}

TEST(ScutiManager, WithoutAMenuManagerCreditsNothingAndSaysSo) {
    StoreWorld w;
    ASSERT_TRUE(w.start(true, false));
    w.world.prefs().setInt("Money", 3);
    w.deliver(R"({"id":"x","currencyEarned":50})");
    EXPECT_EQ(w.money(), 3);
    // The record is updated even though nothing could be paid, so the record alone does not prove
    // that a credit took place. The money stays at 3.
    EXPECT_EQ(w.link()->ScutiPayload().currencyEarned, 50);
    ASSERT_EQ(w.world.errorLines().size(), 1u);
    EXPECT_NE(w.world.errorLines()[0].find("no MenuManager"), std::string::npos);
}

}  // namespace
