// The services file: what each member sets, and every bad file refused with
// the file and the JSON place.
#include "platform/services/AccountConfig.hpp"
#include "platform/services/ServicesFile.hpp"
#include "platform/services/StorefrontConfig.hpp"

#include <gtest/gtest.h>

using namespace platform;

// Feeds JSON texts to ServicesFile::parse and compares the returned ServicesFileLoad with the
// expected ad outcomes, raw storefront and account values, or error lines. Accepted texts are
// checked with ok() first and then field by field; refused ones by their errors, which start with
// the name given as the second argument. That name is only a label for parse, while load takes a
// path to read. The storefront and account values stay raw JSON, so their own readers go over them
// in a second step and report through a JsonErrors.
TEST(ServicesFile, AnEmptyObjectLeavesEveryServiceOnItsHappyPath) {
    const ServicesFileLoad l = ServicesFile::parse("{}", "s.json");
    ASSERT_TRUE(l.ok());
    EXPECT_TRUE(l.ads.videoAds.supported);
    EXPECT_TRUE(l.ads.videoAds.initialize.complete);
    // With nothing configured the outcome list still holds an entry, so at(0) is valid here.
    EXPECT_EQ(l.ads.mobileAds.defaults.load.items.at(0).result, AdLoadOutcome::Result::Loaded);
    EXPECT_EQ(l.ads.videoAds.defaults.show.items.at(0).result, AdShowOutcome::Result::Watch);
}

TEST(ServicesFile, MembersSetOutcomesPerServiceAndPerUnitAndListsRunInOrder) {
    const ServicesFileLoad l = ServicesFile::parse(R"({
      "mobileAds": {"initDelay": 1, "load": [{"result": "empty"}, {"result": "error", "code": 7, "message": "m"}]},
      "videoAds": {"supported": false,
                   "initialize": {"result": "fail", "error": "INVALID_ARGUMENT", "message": "bad id"},
                   "units": {"Rewarded_Android": {"show": {"result": "fail", "error": "NO_CONNECTION", "seconds": 2}}}},
      "webPortal": {"rewarded": {"result": "undetermined"}},
      "storefront": {"anything": 1}, "account": []})",
                                                   "s.json");
    // The streamed errors.at(0) is evaluated only when the assertion fails, so an empty error list
    // does not throw on success.
    ASSERT_TRUE(l.ok()) << l.errors.at(0);
    const auto& loads = l.ads.mobileAds.defaults.load;
    // The position in the list is kept by the caller: the calls to next below give entry 0, then
    // entry 1, then entry 1 again because the list has run out.
    std::size_t used = 0;
    EXPECT_EQ(loads.next(used).result, AdLoadOutcome::Result::Empty);
    const AdLoadOutcome& second = loads.next(used);
    EXPECT_EQ(second.result, AdLoadOutcome::Result::Error);
    EXPECT_EQ(second.code, 7);
    EXPECT_EQ(loads.next(used).result, AdLoadOutcome::Result::Error) << "the last entry repeats";
    EXPECT_DOUBLE_EQ(l.ads.mobileAds.initDelay, 1.0);
    EXPECT_FALSE(l.ads.videoAds.supported);
    EXPECT_FALSE(l.ads.videoAds.initialize.complete);
    EXPECT_EQ(l.ads.videoAds.initialize.error, VideoAdInitError::InvalidArgument);
    // A single object, as "show" is here, is read as a list of one entry.
    const AdShowOutcome& show = l.ads.videoAds.unit("Rewarded_Android").show.items.at(0);
    EXPECT_EQ(show.result, AdShowOutcome::Result::Fail);
    EXPECT_EQ(show.error, VideoAdShowError::NoConnection);
    // An id that is not listed under "units" still gets outcomes, here the same Watch as in an
    // empty file.
    EXPECT_EQ(l.ads.videoAds.unit("Other").show.items.at(0).result, AdShowOutcome::Result::Watch);
    // "undetermined" is valid for webPortal, while the table in the next test has mobileAds
    // refusing it.
    EXPECT_EQ(l.ads.webPortal.rewarded.items.at(0).result, AdShowOutcome::Result::Undetermined);
    // parse does not judge member names under "storefront", and takes an array for "account"; a
    // null for either is refused.
    EXPECT_EQ(l.storefront["anything"], 1);
    EXPECT_TRUE(l.account.is_array());
}

TEST(ServicesFile, BadFilesAreRefusedWithFileAndPlace) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Places are slash-separated paths from the root. A list entry adds its index, as in
    // /videoAds/show/0/seconds, but a single object adds none, as in /videoAds/load/result. The
    // code cases sit just outside 32 bits (2147483648, -2147483649) or at 2^64 - 1, which must be
    // quoted unsigned: taken as a signed 64-bit number it would become -1 and pass the range
    // check.
    const Case cases[] = {
        {R"([])", "s.json: /: expected an object, got []"},
        {R"({"adverts": {}})",
         "s.json: /adverts: unknown key (expected mobileAds, videoAds, webPortal, storefront, account)"},
        {R"({"videoAds": {"supported": 1}})", "s.json: /videoAds/supported: expected true or false, got 1"},
        {R"({"videoAds": {"load": {"result": "maybe"}}})",
         "s.json: /videoAds/load/result: expected one of \"loaded\", \"fail\", got \"maybe\""},
        {R"({"videoAds": {"load": {"error": "NOFILL"}}})",
         "s.json: /videoAds/load/error: expected an error kind name such as \"NO_FILL\", got \"NOFILL\""},
        {R"({"videoAds": {"show": [{"seconds": -1}]}})",
         "s.json: /videoAds/show/0/seconds: expected seconds from 0 to 3600, got -1"},
        {R"({"videoAds": {"show": []}})", "s.json: /videoAds/show: expected at least one entry"},
        {R"({"videoAds": {"units": {"A": {"play": 1}}}})",
         "s.json: /videoAds/units/A/play: unknown key (expected load, show)"},
        {R"({"mobileAds": {"load": {"code": 1.5}}})",
         "s.json: /mobileAds/load/code: expected a whole number from -2147483648 to 2147483647, got 1.5"},
        {R"({"mobileAds": {"load": {"code": 18446744073709551615}}})",
         "s.json: /mobileAds/load/code: expected a whole number from -2147483648 to 2147483647, got "
         "18446744073709551615"},
        {R"({"mobileAds": {"show": {"code": 2147483648}}})",
         "s.json: /mobileAds/show/code: expected a whole number from -2147483648 to 2147483647, got 2147483648"},
        {R"({"mobileAds": {"show": {"code": -2147483649}}})",
         "s.json: /mobileAds/show/code: expected a whole number from -2147483648 to 2147483647, got -2147483649"},
        {R"({"storefront": null})", "s.json: /storefront: expected an object, got null"},
        {R"({"account": null})", "s.json: /account: expected an object, got null"},
        {R"({"mobileAds": {"show": {"result": "undetermined"}}})",
         "s.json: /mobileAds/show/result: expected one of \"watch\", \"fail\", got \"undetermined\""},
        {R"({"mobileAds": {"units": 3}})", "s.json: /mobileAds/units: expected an object of unit ids, got 3"},
        {R"({"webPortal": {"midgame": {"message": 2}}})",
         "s.json: /webPortal/midgame/message: expected a string, got 2"},
    };
    for (const Case& c : cases) {
        const ServicesFileLoad l = ServicesFile::parse(c.text, "s.json");
        // Stops the whole test at the first text that is wrongly accepted, since errors.at(0)
        // below needs an entry.
        ASSERT_FALSE(l.ok()) << c.text;
        EXPECT_EQ(l.errors.at(0), c.error) << c.text;
    }
}

// The accepting side of the range cases above: one step further out, either code is refused.
TEST(ServicesFile, TheEdgesOfTheIntegerRangeStillRead) {
    const ServicesFileLoad l = ServicesFile::parse(
        R"({"mobileAds": {"load": {"code": -2147483648}, "show": {"code": 2147483647}}})", "s.json");
    ASSERT_TRUE(l.ok()) << l.errors.at(0);
    EXPECT_EQ(l.ads.mobileAds.defaults.load.items.at(0).code, INT32_MIN);
    EXPECT_EQ(l.ads.mobileAds.defaults.show.items.at(0).code, INT32_MAX);
}

// A huge value is quoted by a short prefix and its length, a huge key likewise, and a file
// with thousands of mistakes gives a bounded number of lines and the count of the rest.
TEST(ServicesFile, ErrorLinesStayShortAndFew) {
    const std::string huge(2 * 1024 * 1024, 'x');
    // The first text has an array where a string belongs, so the huge text is part of a quoted
    // value; in the second it is an unknown key.
    for (const std::string& text : {R"({"videoAds": {"load": {"message": [")" + huge + R"("]}}})",
                                    R"({")" + huge + R"(": 1})"}) {
        const ServicesFileLoad l = ServicesFile::parse(text, "s.json");
        ASSERT_EQ(l.errors.size(), 1u);
        // The failure message is cut as well, so a failing run does not print two megabytes.
        EXPECT_LT(l.errors[0].size(), 400u) << l.errors[0].substr(0, 400);
    }
    // The storefront's and the account's members are read by their own services.
    const ServicesFileLoad kept = ServicesFile::parse(R"({"storefront": {")" + huge + R"(": 1}, "account": {")" +
                                                          huge + R"(": 1}})",
                                                      "s.json");
    ASSERT_TRUE(kept.ok());
    std::vector<std::string> errors;
    // The report appends to the caller's vector, so both readers below add to the same list and
    // one line from each makes two.
    platform::JsonErrors report("s.json", errors);
    // The cursor starts at a subtree, so the place it has in the whole file is passed in.
    EXPECT_FALSE(StorefrontConfig::read(platform::JsonCursor(kept.storefront, report, "/storefront")));
    EXPECT_FALSE(AccountConfig::read(platform::JsonCursor(kept.account, report, "/account")));
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& e : errors) EXPECT_LT(e.size(), 400u) << e.substr(0, 400);
    const ServicesFileLoad bigValue =
        ServicesFile::parse(R"({"mobileAds": {"load": {"message": ")" + huge + R"(", "code": ")" + huge + R"("}}})",
                            "s.json");
    // The huge "message" is a valid string and passes; only "code", which must be a whole number,
    // is reported.
    ASSERT_EQ(bigValue.errors.size(), 1u);
    // 2 * 1024 * 1024 = 2097152, the length of the string without its quotes.
    EXPECT_NE(bigValue.errors[0].find("(2097152 bytes)"), std::string::npos) << bigValue.errors[0].substr(0, 400);

    std::string units;
    // Each of the 5000 units has one unknown key, x, so the text holds exactly 5000 mistakes.
    for (int i = 0; i < 5000; ++i) units += (i ? "," : "") + std::string(R"("u)") + std::to_string(i) + R"(": {"x": 1})";
    const ServicesFileLoad many = ServicesFile::parse(R"({"videoAds": {"units": {)" + units + "}}}", "s.json");
    // 20 errors are written out and one closing line counts the rest: 5000 - 20 = 4980.
    ASSERT_EQ(many.errors.size(), 21u);
    EXPECT_EQ(many.errors.back(), "s.json: ... and 4980 more errors");
}

TEST(ServicesFile, MalformedJsonNamesLineAndColumnAndAMissingFileIsAnError) {
    const ServicesFileLoad bad = ServicesFile::parse("{\n  \"videoAds\": }", "s.json");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.errors.at(0).rfind("s.json:2:", 0), 0u) << bad.errors.at(0);
    // An unreadable path comes back as an error in the same result type, so callers check ok() for
    // both parse and load.
    const ServicesFileLoad missing = ServicesFile::load("no-such-services-file.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.errors.at(0), "no-such-services-file.json: cannot read the services file");
}
