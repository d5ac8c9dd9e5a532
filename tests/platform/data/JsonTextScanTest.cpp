// The raw-text scan that runs before the parser (nesting depth, numbers outside the double
// range) must skip strings exactly as JSON does: an escaped quote does not end one, an escaped
// backslash before a quote does. Each case goes through the data files' door and through the
// storefront's exchange payload reader, which count nesting with the same scan.
#include "distribution/ScutiPayload.hpp"
#include "platform/data/JsonText.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::jsonNestingDepth;
using platform::parseJsonText;

struct StringCase {
    const char* name;
    std::string inside;  // the raw text between the quotes of the "id" string
    std::string decoded;
};

std::vector<StringCase> stringCases() {
    const std::string brackets(300, '[');
    return {
        {"escaped_quote_then_brackets", R"(a\")" + brackets, "a\"" + brackets},
        {"escaped_quote_then_closing_brackets", R"(\")" + std::string(300, ']') + "[", "\"" + std::string(300, ']') + "["},
        {"escaped_quote_then_huge_number", R"(\" 1e999 -9e99999)", "\" 1e999 -9e99999"},
        {"escaped_backslash_then_escaped_quote", R"(\\\")" + brackets, "\\\"" + brackets},
        {"many_escaped_quotes", R"(\"[\"{\"[\"{)" + brackets, "\"[\"{\"[\"{" + brackets},
        {"escaped_quote_at_the_end", R"(x\")", "x\""},
    };
}

// Names the case in test listings instead of printing its bytes.
void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }

class JsonTextScan : public ::testing::TestWithParam<StringCase> {};

TEST_P(JsonTextScan, SkipsTheWholeStringThroughTheDataDoor) {
    const std::string text = R"({"id":")" + GetParam().inside + R"(","n":1})";
    EXPECT_EQ(jsonNestingDepth(text, 1000), 1);
    std::vector<std::string> errors;
    const auto parsed = parseJsonText(text, "s.json", errors);
    ASSERT_TRUE(parsed) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(parsed->at("id").get<std::string>(), GetParam().decoded);
    EXPECT_EQ(parsed->at("n").get<int>(), 1);
}

TEST_P(JsonTextScan, SkipsTheWholeStringThroughThePayloadReader) {
    const std::string text = R"({"id":")" + GetParam().inside + R"(","currencyEarned":7})";
    std::string why;
    const auto payload = game::ScutiPayload::read(text, &why);
    ASSERT_TRUE(payload) << why;
    EXPECT_EQ(payload->id, GetParam().decoded);
    EXPECT_EQ(payload->currencyEarned, 7);
}

INSTANTIATE_TEST_SUITE_P(Strings, JsonTextScan, ::testing::ValuesIn(stringCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The other side: where a string really ends (an escaped backslash closes nothing, so the
// quote after it does), what follows is scanned again and still refused.
TEST(JsonTextScanEnds, AfterAnEscapedBackslashTheQuoteClosesTheString) {
    const std::string deep = R"({"id":"a\\","x":)" + std::string(300, '[') + std::string(300, ']') + "}";
    EXPECT_GT(jsonNestingDepth(deep, 1000), 256);
    std::vector<std::string> errors;
    EXPECT_FALSE(parseJsonText(deep, "s.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nested deeper than 256 levels"), std::string::npos) << errors[0];

    errors.clear();
    EXPECT_FALSE(parseJsonText(R"({"id":"\\","n":1e999})", "s.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the number 1e999 is out of range"), std::string::npos) << errors[0];

    std::string why;
    EXPECT_FALSE(game::ScutiPayload::read(R"({"id":"\\","x":[[[[[[[[[]]]]]]]]],"currencyEarned":1})", &why));
    EXPECT_NE(why.find("nested deeper than"), std::string::npos) << why;
}

// Only numbers beyond the double range are refused, however they are spelt: with an exponent
// of either case, or as a long run of digits without one.
TEST(JsonTextScanNumbers, OnlyNumbersBeyondTheDoubleRangeAreRefused) {
    const std::string digits309 = "1" + std::string(309, '0');  // 1e309
    const std::string digits308 = "1" + std::string(308, '0');  // 1e308, still a double
    struct Case {
        std::string number;
        bool refused;
    };
    const Case cases[] = {
        {"12.5", false},          {"-0.25", false},         {"1.5e308", false},     {"1e-400", false},
        {digits308, false},       {"-" + digits308, false}, {"1e309", true},        {"-1E400", true},
        {"2.5e+308", true},       {digits309, true},        {"-" + digits309, true}, {digits309 + ".5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.substr(0, 20));
        std::vector<std::string> errors;
        const auto parsed = parseJsonText("{\"n\": " + c.number + "}", "n.json", errors);
        EXPECT_EQ(!parsed, c.refused);
        if (!c.refused) continue;
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("n.json:1:7: malformed JSON: the number " + c.number.substr(0, 40)), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find("is out of range"), std::string::npos) << errors[0];
    }
}

}  // namespace
