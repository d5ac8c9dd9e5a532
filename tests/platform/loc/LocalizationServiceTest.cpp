// The localization table service: current language by name, look-ups with
// arguments, the fallbacks for what the tables lack, and its own labels.
#include "LocTestTables.hpp"

#include "platform/loc/LocalizationService.hpp"
#include "platform/loc/LocalizedText.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using testsupport::TestWorld;

namespace {
// Counts matching log lines instead of just finding one, so that a warning repeated on every
// look-up would be noticed.
int linesWith(const TestWorld& w, const std::string& fragment) {
    return static_cast<int>(std::count_if(w.logLines().begin(), w.logLines().end(),
                                          [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}
}  // namespace

TEST(LocalizationService, LooksKeysUpInTheCurrentLanguageWithArguments) {
    TestWorld world("");
    loctest::writeGameTables(world);
    auto& loc = world.runtime().service<LocalizationService>();
    ASSERT_TRUE(loc.readTables("Localization")) << testing::PrintToString(loc.errors());
    // The languages of both tables are merged: English and Russian also head B.csv but are listed
    // once.
    EXPECT_EQ(loc.languages(), (std::vector<std::string>{"English", "French", "Russian"}));
    struct Case {
        const char* language;
        const char* key;
        std::vector<std::string_view> args;
        std::string shown;
    };
    // The French "percent" text has a no-break space before the sign, the bytes C2 A0 in UTF-8,
    // and it must survive the substitution. For "level" in Russian, {0} is replaced by "3".
    const Case cases[] = {
        {"English", "play", {}, "PLAY"},
        {"French", "play", {}, "JOUER"},
        {"Russian", "level", {"3"}, "Уровень 3"},
        {"French", "percent", {"27"}, "27\xC2\xA0%"},
        {"English", "arg", {"7"}, "7"},
        {"English", "arg", {""}, ""},
        {"English", "arg", {}, ""},                   // a missing argument shows nothing
        {"English", "level", {"1", "x"}, "Level 1"},  // extra arguments are ignored
        {"English", "arg", {"{0} {1}"}, "{0} {1}"},   // arguments are never formats
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.key);
        // Each case sets its own language, so the rows do not depend on their order.
        ASSERT_TRUE(loc.setLanguage(c.language));
        EXPECT_EQ(loc.text(c.key, c.args), c.shown);
    }
}

TEST(LocalizationService, AMissingTextShowsEnglishThenTheKeyWithOneWarningPerKey) {
    TestWorld world("");
    loctest::writeGameTables(world);
    auto& loc = world.runtime().service<LocalizationService>();
    loc.readTables("Localization");
    ASSERT_TRUE(loc.setLanguage("French"));
    // Three rounds of the same look-ups: the answer must stay the same each time, while the log
    // gets one line for each key.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loc.text("quit"), "QUIT");  // B.csv has no French
        EXPECT_EQ(loc.text("nowhere"), "nowhere");
    }
    EXPECT_EQ(linesWith(world, "key \"quit\" has no French text; the English one is shown"), 1);
    EXPECT_EQ(linesWith(world, "no table has the key \"nowhere\"; the key is shown"), 1);
}

TEST(LocalizationService, AnUnknownLanguageIsRefusedAndTheCurrentOneStays) {
    TestWorld world("");
    loctest::writeGameTables(world);
    auto& loc = world.runtime().service<LocalizationService>();
    loc.readTables("Localization");
    ASSERT_TRUE(loc.setLanguage("Russian"));
    EXPECT_FALSE(loc.setLanguage("Klingon"));
    // Names are compared with their case, so "russian" is refused just as a language no table has.
    EXPECT_FALSE(loc.setLanguage("russian"));
    EXPECT_EQ(loc.language(), "Russian");
    EXPECT_EQ(loc.text("play"), "ИГРАТЬ");
    EXPECT_TRUE(world.logged("no table has the language \"Klingon\" (languages: English, French, Russian)"));
}

TEST(LocalizationService, TablesAreReadOnceAndFaultsAreLoggedWithTheirPlace) {
    TestWorld world("");
    loctest::writeTable(world, "Bad.csv", "Key,English,Elvish\r\nok,Fine,x\r\nbroken,Level {0,y\r\n");
    auto& loc = world.runtime().service<LocalizationService>();
    // Must come before the tables are read, as the header's columns are checked against this list.
    loc.setKnownLanguages({"English", "French"});
    EXPECT_FALSE(loc.readTables("Localization"));
    // One fault for the Elvish column and one for the open brace. The cells below the refused
    // column add none. The columns count from 1: "broken," takes seven characters and "Level "
    // six, which puts the brace at 14.
    EXPECT_EQ(loc.errors().size(), 2u) << testing::PrintToString(loc.errors());
    EXPECT_TRUE(world.logged("Bad.csv:1:13: unknown language column \"Elvish\" (languages: English, French)"));
    EXPECT_TRUE(world.logged("Bad.csv:3:14: key \"broken\", English: a '{' that does not open a placeholder"));
    EXPECT_EQ(loc.text("ok"), "Fine");  // the sound row is used
    // Empties the log so that the check below sees only what the second call writes. That call
    // returns true although the first returned false: its result tells of new faults, not of
    // earlier ones.
    world.clearLog();
    EXPECT_TRUE(loc.readTables("Localization"));  // already read: nothing again
    EXPECT_TRUE(world.logLines().empty());
}

TEST(LocalizationService, AFolderWithoutTablesIsReportedAndKeysShowThemselves) {
    TestWorld world("");
    auto& loc = world.runtime().service<LocalizationService>();
    // The test writes no table at all, which counts as a failed read, yet look-ups still work and
    // give back the key.
    EXPECT_FALSE(loc.readTables("Localization"));
    EXPECT_TRUE(world.logged("no localization tables (.csv files); texts show their keys"));
    EXPECT_EQ(loc.text("play"), "play");
}

namespace {
// One label for each way to get a text: Play has a fixed key, Percent takes its argument from the
// Text of Digits, Level has its argument in the scene, and Line uses whatever its own Text holds
// as the key.
const char* kLabels = R"({"name": "s", "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "?"}},
            {"type": "LocalizedText", "fields": {"key": "play"}}]},
        {"name": "Digits", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "0"}}]},
        {"name": "Percent", "components": [{"type": "RectTransform"}, {"type": "Text"},
            {"type": "LocalizedText", "fields": {"key": "percent", "argumentFrom": "Canvas/Digits"}}]},
        {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"},
            {"type": "LocalizedText", "fields": {"key": "level", "arguments": ["2"]}}]},
        {"name": "Line", "components": [{"type": "RectTransform"}, {"type": "Text"},
            {"type": "LocalizedText", "fields": {"keyFromText": true}}]}]}]})";
}  // namespace

TEST(LocalizedText, LabelsFollowTheLanguageTheirArgumentAndTheKeysCodeWrites) {
    TestWorld world("");
    loctest::writeGameTables(world);
    auto& loc = world.runtime().service<LocalizationService>();
    loc.readTables("Localization");
    loc.setLanguage("English");
    ASSERT_TRUE(world.load(kLabels)) << testing::PrintToString(world.loadErrors());
    // Fetches the component on every call, so each check reads the text shown at that moment.
    auto text = [&](const char* path) { return world.component<Text>(std::string("Canvas/") + path)->text(); };
    world.step();
    EXPECT_EQ(text("Play"), "PLAY");
    EXPECT_EQ(text("Percent"), "0%");
    EXPECT_EQ(text("Level"), "Level 2");

    loc.setLanguage("French");  // at once, without a frame
    EXPECT_EQ(text("Play"), "JOUER");
    EXPECT_EQ(text("Percent"), "0\xC2\xA0%");

    world.component<Text>("Canvas/Digits")->setText("27");
    world.component<Text>("Canvas/Line")->setText("level");
    // Unlike a change of language, which shows at once, texts written by code are checked after a
    // step.
    world.step();
    EXPECT_EQ(text("Percent"), "27\xC2\xA0%");
    // Line has no argument, so "Niveau {0}" keeps its trailing space and shows nothing for the
    // placeholder.
    EXPECT_EQ(text("Line"), "Niveau ");
    // Line's Text now holds the translation "Niveau ", shown in the same place the key came from.
    // A new write over it must be taken as the next key.
    world.component<Text>("Canvas/Line")->setText("play");
    world.step();
    EXPECT_EQ(text("Line"), "JOUER");

    // A disabled label does not follow; enabling it catches up.
    world.find("Canvas/Play")->setActive(false);
    loc.setLanguage("Russian");
    EXPECT_EQ(text("Play"), "JOUER");
    // Activation alone must refresh the label: no step and no setLanguage() call follows before
    // the check.
    world.find("Canvas/Play")->setActive(true);
    EXPECT_EQ(text("Play"), "ИГРАТЬ");
}

TEST(LocalizedText, AKeyNoTableHasRefusesTheScene) {
    TestWorld world("");
    loctest::writeGameTables(world);
    EXPECT_FALSE(world.load(R"({"name": "s", "objects": [{"name": "L", "components": [{"type": "Text"},
        {"type": "LocalizedText", "fields": {"key": "plya"}}]}]})"));
    ASSERT_EQ(world.loadErrors().size(), 1u);
    // The path names the object by index and name, then the component: 0 is the Text, 1 the
    // LocalizedText. A substring search leaves room for text around it.
    EXPECT_NE(world.loadErrors()[0].find("/objects/0 (L)/components/1/fields/key: unknown localization key \"plya\""),
              std::string::npos)
        << world.loadErrors()[0];
}
