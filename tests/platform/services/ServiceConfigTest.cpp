// The storefront's and the account service's members of the services file: defaults,
// accepted values, and one clear line for each bad member.
#include "platform/services/AccountConfig.hpp"
#include "platform/services/StorefrontConfig.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>

namespace {

using nlohmann::json;
using platform::AccountConfig;
using platform::StorefrontConfig;

TEST(StorefrontConfig, ReadsItsMembersOverTheDefaults) {
    std::vector<std::string> errors;
    // The result tests as false when the text is refused, and errors then holds the reasons, which
    // is why the assertion prints them. A pageLoadFrames of 0 is the lowest value allowed.
    const auto c = StorefrontConfig::fromJson(
        json::parse(R"({"enabled":false,"scutis":70,"rate":4,"currencyName":"Gems","pageLoadFrames":0})"), errors);
    ASSERT_TRUE(c) << ::testing::PrintToString(errors);
    EXPECT_FALSE(c->enabled);
    EXPECT_EQ(c->scutis, 70);
    EXPECT_EQ(c->rate, 4);
    EXPECT_EQ(c->currencyName, "Gems");
    EXPECT_EQ(c->pageLoadFrames, 0);
    const auto d = StorefrontConfig::fromJson(json::object(), errors);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->enabled);
    // Compared with a default-constructed config and not with a number, so a change of the default
    // does not break this test.
    EXPECT_EQ(d->scutis, StorefrontConfig{}.scutis);
}

// The balance is the lowest signed 64-bit value, so reading it through a 32-bit integer anywhere
// on the way would change it.
TEST(AccountConfig, ReadsASixtyFourBitBalance) {
    std::vector<std::string> errors;
    const auto c = AccountConfig::fromJson(
        json::parse(R"({"balance":-9223372036854775808,"userName":"ana","signInError":"no","answerFrames":0})"),
        errors);
    ASSERT_TRUE(c) << ::testing::PrintToString(errors);
    EXPECT_EQ(c->balance, INT64_MIN);
    EXPECT_EQ(c->userName, "ana");
    EXPECT_EQ(c->signInError, "no");
    EXPECT_EQ(c->answerFrames, 0);
}

// One refused text and the beginning of the error line it must give.
struct Bad {
    const char* text;
    const char* error;
};

// A row names only the start of its message, so the end may be left off, as in the row for
// 2147483648, which stops after the range. That number is one more than an int can hold. The last
// storefront row shows that member names are case-sensitive: rate is known, Rate is not.
TEST(ServiceConfig, EachBadMemberGivesOneLineAndNoConfig) {
    for (const Bad& b : {
             Bad{R"([])", "storefront: expected an object, found []"},
             Bad{R"({"enabled":1})", "storefront: \"enabled\": expected true or false, found 1"},
             Bad{R"({"scutis":-1})", "storefront: \"scutis\": expected a whole number from 0 to 2147483647, found -1"},
             Bad{R"({"scutis":2147483648})", "storefront: \"scutis\": expected a whole number from 0 to 2147483647"},
             Bad{R"({"rate":0})", "storefront: \"rate\": expected a whole number from 1 to 1000000, found 0"},
             Bad{R"({"rate":1.5})", "storefront: \"rate\": expected a whole number from 1 to 1000000, found 1.5"},
             Bad{R"({"pageLoadFrames":"3"})", "storefront: \"pageLoadFrames\": expected a whole number from 0 to 3600"},
             Bad{R"({"currencyName":5})", "storefront: \"currencyName\": expected a string, found 5"},
             Bad{R"({"Rate":2})", "storefront: unknown member \"Rate\""},
         }) {
        SCOPED_TRACE(b.text);
        std::vector<std::string> errors;
        EXPECT_FALSE(StorefrontConfig::fromJson(json::parse(b.text), errors));
        // Exactly one line: a bad member must not set off further messages.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        // rfind with position 0 can only match at the very start, so this is a test for a prefix.
        EXPECT_EQ(errors[0].rfind(b.error, 0), 0u) << errors[0];
    }
    // The same checks for the account. 9223372036854775808 is one more than the largest signed
    // 64-bit value. 1e3 equals 1000, but the JSON library reads a number with an exponent as
    // floating point, so it is not accepted as a whole number.
    for (const Bad& b : {
             Bad{R"("x")", "account: expected an object, found \"x\""},
             Bad{R"({"balance":9223372036854775808})",
                 "account: \"balance\": expected a whole number that fits 64 bits"},
             Bad{R"({"balance":1e3})", "account: \"balance\": expected a whole number that fits 64 bits"},
             Bad{R"({"userName":null})", "account: \"userName\": expected a string, found null"},
             Bad{R"({"answerFrames":-1})", "account: \"answerFrames\": expected a whole number from 0 to 3600"},
             Bad{R"({"enabled":"yes"})", "account: \"enabled\": expected true or false"},
             Bad{R"({"balanse":1})", "account: unknown member \"balanse\""},
         }) {
        SCOPED_TRACE(b.text);
        // Made anew for every row, so that the count below covers this row alone.
        std::vector<std::string> errors;
        EXPECT_FALSE(AccountConfig::fromJson(json::parse(b.text), errors));
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_EQ(errors[0].rfind(b.error, 0), 0u) << errors[0];
    }
}

}  // namespace
