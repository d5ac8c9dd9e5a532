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
using platform::JsonCursor;
using platform::JsonErrors;
using platform::StorefrontConfig;

// Each reader takes its member of the services file "s.json" at its place there.
std::optional<StorefrontConfig> storefront(const json& j, std::vector<std::string>& errors) {
    // The file name here and the cursor's place open each line added to errors, as in "s.json:
    // /storefront/rate: ...".
    JsonErrors report("s.json", errors);
    return StorefrontConfig::read(JsonCursor(j, report, "/storefront"));
}
std::optional<AccountConfig> account(const json& j, std::vector<std::string>& errors) {
    JsonErrors report("s.json", errors);
    return AccountConfig::read(JsonCursor(j, report, "/account"));
}

// A full object shows each member being taken over, including 0 for pageLoadFrames, the lowest
// value allowed.
TEST(StorefrontConfig, ReadsItsMembersOverTheDefaults) {
    std::vector<std::string> errors;
    const auto c = storefront(
        json::parse(R"({"enabled":false,"scutis":70,"rate":4,"currencyName":"Gems","pageLoadFrames":0})"), errors);
    // Stops the test if there is no config, since the lines below read through c.
    ASSERT_TRUE(c) << ::testing::PrintToString(errors);
    EXPECT_FALSE(c->enabled);
    EXPECT_EQ(c->scutis, 70);
    EXPECT_EQ(c->rate, 4);
    EXPECT_EQ(c->currencyName, "Gems");
    EXPECT_EQ(c->pageLoadFrames, 0);
    // An empty object is valid: members left out keep their defaults. The expected scutis comes
    // from a default-built StorefrontConfig, so changing that default does not break this test.
    const auto d = storefront(json::object(), errors);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->enabled);
    EXPECT_EQ(d->scutis, StorefrontConfig{}.scutis);
}

TEST(AccountConfig, ReadsASixtyFourBitBalance) {
    std::vector<std::string> errors;
    const auto c = account(
        json::parse(R"({"balance":-9223372036854775808,"userName":"ana","signInError":"no","answerFrames":0})"),
        errors);
    ASSERT_TRUE(c) << ::testing::PrintToString(errors);
    // This is the lowest value an int64_t can hold, so the balance must not pass through a
    // narrower type.
    EXPECT_EQ(c->balance, INT64_MIN);
    EXPECT_EQ(c->userName, "ana");
    EXPECT_EQ(c->signInError, "no");
    EXPECT_EQ(c->answerFrames, 0);
}

// One bad input: text is the JSON of the member itself, and error is how the only expected line
// begins.
struct Bad {
    const char* text;
    const char* error;
};

// A bad member costs the whole config: {"rate":0} yields nothing at all, not a config with the
// default rate put in its place.
TEST(ServiceConfig, EachBadMemberGivesOneLineAndNoConfig) {
    // The two scutis cases lie just outside the range 0 to 2147483647, one at each end. "Rate"
    // differs from a known key only in its capital letter, so key names are matched by case.
    for (const Bad& b : {
             Bad{R"([])", "s.json: /storefront: expected an object, got []"},
             Bad{R"({"enabled":1})", "s.json: /storefront/enabled: expected true or false, got 1"},
             Bad{R"({"scutis":-1})", "s.json: /storefront/scutis: expected a whole number from 0 to 2147483647, got -1"},
             Bad{R"({"scutis":2147483648})", "s.json: /storefront/scutis: expected a whole number from 0 to 2147483647, got 2147483648"},
             Bad{R"({"rate":0})", "s.json: /storefront/rate: expected a whole number from 1 to 1000000, got 0"},
             Bad{R"({"rate":1.5})", "s.json: /storefront/rate: expected a whole number from 1 to 1000000, got 1.5"},
             Bad{R"({"pageLoadFrames":"3"})", "s.json: /storefront/pageLoadFrames: expected a whole number from 0 to 3600, got \"3\""},
             Bad{R"({"currencyName":5})", "s.json: /storefront/currencyName: expected a string, got 5"},
             Bad{R"({"Rate":2})", "s.json: /storefront/Rate: unknown key (expected enabled, scutis, rate, currencyName, pageLoadFrames)"},
         }) {
        SCOPED_TRACE(b.text);
        std::vector<std::string> errors;
        EXPECT_FALSE(storefront(json::parse(b.text), errors));
        // Exactly one line is required, which also makes errors[0] valid to read.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        // rfind from position 0 finds the text only at the very start, so this is a prefix test
        // and a line may go on after it.
        EXPECT_EQ(errors[0].rfind(b.error, 0), 0u) << errors[0];
    }
    // The first balance is one above the int64_t maximum; it still fits an unsigned 64-bit number,
    // so it must be refused and not wrapped to a negative one. 1e3 equals 1000, but the JSON
    // parser reads it as a floating-point number, and that is refused too. Both expected lines
    // stop after "got ", which leaves open how the number is printed.
    for (const Bad& b : {
             Bad{R"("x")", "s.json: /account: expected an object, got \"x\""},
             Bad{R"({"balance":9223372036854775808})",
                 "s.json: /account/balance: expected a whole number that fits 64 bits, got "},
             Bad{R"({"balance":1e3})", "s.json: /account/balance: expected a whole number that fits 64 bits, got "},
             Bad{R"({"userName":null})", "s.json: /account/userName: expected a string, got null"},
             Bad{R"({"answerFrames":-1})", "s.json: /account/answerFrames: expected a whole number from 0 to 3600, got -1"},
             Bad{R"({"enabled":"yes"})", "s.json: /account/enabled: expected true or false, got \"yes\""},
             Bad{R"({"balanse":1})", "s.json: /account/balanse: unknown key (expected enabled, userName, balance, initError, signInError, answerFrames)"},
         }) {
        SCOPED_TRACE(b.text);
        // A new list for each case keeps one case's line from being counted in the next.
        std::vector<std::string> errors;
        EXPECT_FALSE(account(json::parse(b.text), errors));
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_EQ(errors[0].rfind(b.error, 0), 0u) << errors[0];
    }
}

}  // namespace
