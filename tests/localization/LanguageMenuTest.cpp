// The language screen shows the current language's button as selected, and only that one.
#include "LanguageWorld.hpp"

#include "localization/MultiLanguageManager.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::TestWorld;

TEST(LanguageMenu, OnlyTheCurrentLanguagesOnHookRuns) {
    // Both arrays must follow the order of game::kLanguageNames, since one index picks the
    // language and its hook. With lang = 1 only hooks[1], OnFrenchButton, may have run, and once.
    const char* hooks[] = {"OnEnglishButton", "OnFrenchButton",     "OnGermanButton", "OnItalianButton",
                           "OnSpanishButton", "OnPortugueseButton", "OnRussianButton"};
    const char* offs[] = {"OffEnglishButton", "OffFrenchButton",     "OffGermanButton", "OffItalianButton",
                          "OffSpanishButton", "OffPortugueseButton", "OffRussianButton"};
    for (int lang = 0; lang < 7; ++lang) {
        const std::string name(game::kLanguageNames[static_cast<std::size_t>(lang)]);
        SCOPED_TRACE(name);
        // A new world for each language starts the hook counts afresh, so one pass cannot satisfy
        // or spoil the next.
        TestWorld world("");
        loctest::writeSevenLanguageTable(world);
        // Stored before the scene loads, so the choice is already there when the manager starts.
        world.prefs().setString("Language", name);
        // The manager starts first (it comes first), as the language screen needs.
        ASSERT_TRUE(world.load(R"({"name": "s", "objects": [
            {"name": "Language", "components": [{"type": "MultiLanguageManager"}]},
            {"name": "Menu", "components": [{"type": "LanguageMenu"}]}]})"))
            << testing::PrintToString(world.loadErrors());
        world.step();
        for (int h = 0; h < 7; ++h) {
            EXPECT_EQ(world.hookCount(std::string("Menu/") + hooks[h]), h == lang ? 1 : 0) << hooks[h];
            // No off hook may run, not even for the six languages that are not selected.
            EXPECT_EQ(world.hookCount(std::string("Menu/") + offs[h]), 0) << offs[h];
        }
    }
}

TEST(LanguageMenu, WithoutAManagerItSaysSoAndShowsNothing) {
    TestWorld world("");
    // The scene itself must load without the manager; the complaint is expected in the log after a
    // step, not as a load error.
    ASSERT_TRUE(
        world.load(R"({"name": "s", "objects": [{"name": "Menu", "components": [{"type": "LanguageMenu"}]}]})"));
    world.step();
    EXPECT_TRUE(world.logged("Menu: LanguageMenu needs a MultiLanguageManager"));
    EXPECT_EQ(world.hookCount("Menu/OnEnglishButton"), 0);
}
