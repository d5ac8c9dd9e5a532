// The exchange payload reader: what a sound payload gives, a table of hostile texts that
// must each be refused with the reason named, and the stored-only members it sets aside.
#include "distribution/ScutiPayload.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using game::ScutiPayload;
using namespace std::string_literals;

// One row of the reading table: a payload and the full record it must give, including the empty or
// zero members.
struct Readable {
    const char* name;
    std::string text;
    ScutiPayload expected;
};

class ScutiPayloadReads : public ::testing::TestWithParam<Readable> {};

// The members are compared one at a time so that a failure names the member that differs; why is
// printed if the reader refuses the text.
TEST_P(ScutiPayloadReads, IntoTheRecordByExactMemberName) {
    std::string why;
    const auto p = ScutiPayload::read(GetParam().text, &why);
    ASSERT_TRUE(p) << why;
    EXPECT_EQ(p->id, GetParam().expected.id);
    EXPECT_EQ(p->scutisSpent, GetParam().expected.scutisSpent);
    EXPECT_EQ(p->currencyEarned, GetParam().expected.currencyEarned);
    EXPECT_EQ(p->currencyName, GetParam().expected.currencyName);
}

// Missing members are left empty or zero, so an empty object still reads. The 1e300 is harmless
// because it fits a double and belongs to an unknown member. The expected currency name is split
// into two literals because a hex escape takes in every hex digit that follows: the c of "cus"
// would otherwise become part of \xA9.
INSTANTIATE_TEST_SUITE_P(
    Payloads, ScutiPayloadReads,
    ::testing::Values(Readable{"all_four",
                               R"({"id":"ex-1","scutisSpent":100,"currencyEarned":50,"currencyName":"Coins"})",
                               {"ex-1", 100, 50, "Coins"}},
                      Readable{"indented_in_any_order",
                               "{\n  \"currencyName\": \"Coins\",\n\t\"currencyEarned\": 25,\n  \"id\": \"ex-2\",\n"
                               "  \"scutisSpent\": 50\n}\n",
                               {"ex-2", 50, 25, "Coins"}},
                      Readable{"missing_members_stay_empty_or_zero", R"({"scutisSpent":7})", {"", 7, 0, ""}},
                      Readable{"empty_object", "{}", {"", 0, 0, ""}},
                      Readable{"negative_earned", R"({"currencyEarned":-30})", {"", 0, -30, ""}},
                      Readable{"thirty_two_bit_limits",
                               R"({"scutisSpent":-2147483648,"currencyEarned":2147483647})",
                               {"", INT32_MIN, INT32_MAX, ""}},
                      // Names are matched case-sensitively; anything else, however odd, has no effect.
                      Readable{"unknown_member_of_any_type",
                               R"({"currencyEarned":5,"CurrencyEarned":900,"note":[true,null,{"k":"v"}],"big":1e300})",
                               {"", 0, 5, ""}},
                      Readable{"escapes_and_utf8",
                               R"({"id":"a\"b\\c\u00e9","currencyName":"écus ☃"})",
                               {"a\"b\\c\xC3\xA9", 0, 0,
                                "\xC3\xA9"
                                "cus \xE2\x98\x83"}},
                      Readable{"last_duplicate_wins", R"({"currencyEarned":1,"currencyEarned":2})", {"", 0, 2, ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the refusal table. The text is a std::string so that it can carry NUL bytes.
struct Hostile {
    const char* name;
    std::string text;
    const char* reason;  // a fragment of the reason given
};

class ScutiPayloadRefuses : public ::testing::TestWithParam<Hostile> {};

// Only a fragment of the reason is compared, so wording around it may change without breaking the
// table.
TEST_P(ScutiPayloadRefuses, WithItsReason) {
    std::string why;
    EXPECT_FALSE(ScutiPayload::read(GetParam().text, &why));
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

// Wraps the given number of nested arrays in an object, which is a level of its own: deep(n) is n
// + 1 levels. The arrays sit in an unknown member beside a good currencyEarned, so the depth is
// the only thing to refuse.
std::string deep(int levels) {
    return R"({"currencyEarned":5,"x":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

// The padding alone is 1048576 bytes against a limit of 65536, and the JSON is otherwise sound.
std::string megabyte() { return R"({"currencyEarned":5,"pad":")" + std::string(1 << 20, 'a') + "\"}"; }

// The 30000 levels make a text of 60025 bytes, just under 64 KiB, so it is the depth check that
// must stop it; raising the number much would test the size check instead. 5.0 is refused although
// its value is whole, because the number has to be written as an integer. A number too big for 64
// bits still gets the range message, while 1e400 does not parse at all. The s suffix keeps the NUL
// bytes in the last two rows, one inside a string and one after the closing brace.
INSTANTIATE_TEST_SUITE_P(
    Payloads, ScutiPayloadRefuses,
    ::testing::Values(
        Hostile{"not_json", "currencyEarned=50", "malformed JSON"}, Hostile{"empty_text", "", "malformed JSON"},
        Hostile{"truncated", R"({"currencyEarned":50)", "malformed JSON"},
        Hostile{"trailing_garbage", R"({"currencyEarned":50} {"currencyEarned":50})", "malformed JSON"},
        Hostile{"an_array", R"([{"currencyEarned":50}])", "payload: /: expected an object, got ["},
        Hostile{"a_string", R"("{\"currencyEarned\":50}")", "payload: /: expected an object, got \""},
        Hostile{"a_number", "50", "payload: /: expected an object, got 50"},
        Hostile{"null", "null", "payload: /: expected an object, got null"},
        Hostile{"earned_as_string", R"({"currencyEarned":"50"})", "payload: /currencyEarned: expected a whole number from -2147483648 to 2147483647, got "},
        Hostile{"earned_with_fraction", R"({"currencyEarned":5.0})", "payload: /currencyEarned: expected a whole number from -2147483648 to 2147483647, got "},
        Hostile{"earned_null", R"({"currencyEarned":null})", "payload: /currencyEarned: expected a whole number from -2147483648 to 2147483647, got "},
        Hostile{"earned_bool", R"({"currencyEarned":true})", "payload: /currencyEarned: expected a whole number from -2147483648 to 2147483647, got "},
        Hostile{"two_to_the_31", R"({"currencyEarned":2147483648})", "payload: /currencyEarned: expected a whole number from -2147483648 to 2147483647, got "},
        Hostile{"below_int32", R"({"currencyEarned":-2147483649})", "payload: /currencyEarned: expected a whole number from -2147483648 to 2147483647, got "},
        Hostile{"uint64_max", R"({"currencyEarned":18446744073709551615})", "payload: /currencyEarned: expected a whole number from -2147483648 to 2147483647, got 18446744073709551615"},
        Hostile{"beyond_uint64", R"({"currencyEarned":99999999999999999999999})", "payload: /currencyEarned: expected a whole number from -2147483648 to 2147483647, got "},
        Hostile{"ten_to_the_400", R"({"currencyEarned":1e400})", "malformed JSON"},
        Hostile{"deep_nesting", deep(30000), "nested deeper than"},
        Hostile{"just_past_the_depth", deep(ScutiPayload::kMaxDepth), "nested deeper than"},
        Hostile{"one_megabyte", megabyte(), "larger than 64 KiB"},
        Hostile{"invalid_utf8", "{\"id\":\"\xFF\xFE\",\"currencyEarned\":50}", "malformed JSON"},
        Hostile{"overlong_utf8", "{\"id\":\"\xC0\xAF\",\"currencyEarned\":50}", "malformed JSON"},
        Hostile{"lone_surrogate", R"({"id":"\ud800","currencyEarned":50})", "malformed JSON"},
        Hostile{"raw_nul_in_string", "{\"id\":\"a\0b\",\"currencyEarned\":50}"s, "holds a NUL byte"},
        Hostile{"nul_after_object", "{\"currencyEarned\":50}\0"s, "holds a NUL byte"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored-only member the reader cannot keep is set aside with its reason; the exchange still
// reads, with that member empty and everything well formed kept.
struct SetAside {
    // One row: a payload with bad stored-only members, the record that must still come out, and
    // the reasons reported.
    const char* name;
    std::string text;
    ScutiPayload expected;
    std::vector<std::string> reasons;  // a fragment of each reason, in member order
};

class ScutiPayloadSetsAside : public ::testing::TestWithParam<SetAside> {};

TEST_P(ScutiPayloadSetsAside, TheBadStoredOnlyMembersAndReadsTheRest) {
    std::string why;
    std::vector<std::string> aside;
    // The optional third argument collects a reason for each member set aside. These are not
    // failures of the read, so the result still holds a record.
    const auto p = ScutiPayload::read(GetParam().text, &why, &aside);
    ASSERT_TRUE(p) << why;
    EXPECT_EQ(*p, GetParam().expected);
    // Fatal on purpose: the loop below indexes reasons by position in aside, and a longer list
    // would run past its end.
    ASSERT_EQ(aside.size(), GetParam().reasons.size()) << testing::PrintToString(aside);
    for (std::size_t i = 0; i < aside.size(); ++i)
        EXPECT_NE(aside[i].find(GetParam().reasons[i]), std::string::npos) << aside[i];
    // Without a list to hear them, the same text reads the same.
    EXPECT_EQ(ScutiPayload::read(GetParam().text, &why), p);
}

// What separates these rows from the refused ones is the member: a bad currencyEarned refuses the
// whole payload, while the other three are only emptied or zeroed. 4294967296 is 2 to the 32nd and
// would turn into 0 if cut to 32 bits, so the reported reason is what shows that it was noticed.
// In the last row all three are bad and the -4 earned is still read.
INSTANTIATE_TEST_SUITE_P(
    Payloads, ScutiPayloadSetsAside,
    ::testing::Values(
        SetAside{"id_as_number", R"({"id": 5, "currencyEarned": 20})", {"", 0, 20, ""}, {"payload: /id: expected a string, got "}},
        SetAside{"spent_as_words", R"({"id":"x","scutisSpent":"ten","currencyEarned":20,"currencyName":"Coins"})",
                 {"x", 0, 20, "Coins"}, {"payload: /scutisSpent: expected a whole number from"}},
        SetAside{"name_null", R"({"currencyName":null,"scutisSpent":3,"currencyEarned":20})", {"", 3, 20, ""},
                 {"payload: /currencyName: expected a string, got null"}},
        SetAside{"spent_as_object", R"({"currencyEarned":5,"scutisSpent":{}})", {"", 0, 5, ""},
                 {"payload: /scutisSpent: expected a whole number from"}},
        SetAside{"spent_outside_32_bits", R"({"currencyEarned":5,"scutisSpent":4294967296})", {"", 0, 5, ""},
                 {"payload: /scutisSpent: expected a whole number from -2147483648 to 2147483647, got 4294967296"}},
        SetAside{"nul_escaped_in_id", R"({"id":"a\u0000b","currencyEarned":50})", {"", 0, 50, ""},
                 {"payload: /id: expected a string without NUL characters"}},
        SetAside{"all_three_bad",
                 R"({"id":[],"scutisSpent":1.5,"currencyEarned":-4,"currencyName":"\u0000"})",
                 {"", 0, -4, ""},
                 {"payload: /id: expected a string, got ", "payload: /scutisSpent: expected a whole number from",
                  "payload: /currencyName: expected a string without NUL characters"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With the just_past_the_depth row this fixes the limit from both sides: kMaxDepth levels in all
// still read, and one more is refused.
TEST(ScutiPayload, DepthUpToTheLimitStillReads) {
    // The object itself is one level: kMaxDepth - 1 arrays inside it still read.
    const std::string text = R"({"currencyEarned":5,"x":)" + std::string(ScutiPayload::kMaxDepth - 1, '[') +
                             std::string(ScutiPayload::kMaxDepth - 1, ']') + "}";
    std::string why;
    const auto p = ScutiPayload::read(text, &why);
    ASSERT_TRUE(p) << why;
    // The nested arrays belong to an unknown member and have no effect on the credit.
    EXPECT_EQ(p->currencyEarned, 5);
}

TEST(ScutiPayload, BracketsInsideStringsDoNotCountAsNesting) {
    // 200 opening brackets with no closing ones, all inside the id. A depth count that did not
    // keep track of strings would see 201 levels here.
    const std::string text = R"({"id":")" + std::string(200, '[') + R"(","currencyEarned":3})";
    std::string why;
    const auto p = ScutiPayload::read(text, &why);
    ASSERT_TRUE(p) << why;
    // The id must also come through whole, with no bracket lost.
    EXPECT_EQ(p->id, std::string(200, '['));
}

TEST(ScutiPayload, SizeLimitIsExactlySixtyFourKibibytes) {
    // Builds a sound payload of exactly total bytes. The 2 stands for the closing quote and brace;
    // the head is 25 bytes, so 65536 needs 65509 letters of padding. The total must be at least
    // 27, or the unsigned subtraction wraps round.
    auto padded = [](std::size_t total) {
        std::string head = R"({"currencyEarned":1,"p":")";
        return head + std::string(total - head.size() - 2, 'a') + "\"}";
    };
    std::string why;
    // The limit itself is still allowed, and a single byte more is refused, so the reader's
    // comparison has to be strictly greater than kMaxBytes.
    EXPECT_TRUE(ScutiPayload::read(padded(ScutiPayload::kMaxBytes), &why)) << why;
    EXPECT_FALSE(ScutiPayload::read(padded(ScutiPayload::kMaxBytes + 1), &why));
}

}  // namespace
