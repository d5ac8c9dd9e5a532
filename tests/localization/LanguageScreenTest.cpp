// The language screen template as a player uses it: the current language shows
// selected, a press switches every label at once, and the choice is stored.
#include "support/TestWorld.hpp"

#include "localization/MultiLanguageManager.hpp"
#include "platform/loc/LocalizationService.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::TestWorld;

namespace {
// Takes one world through a stored start language, two button presses and a second load of the
// same scene. The scene adds a Play label outside the template, so the checks show that a press
// also reaches labels that are not part of the language screen. Every step builds on the stored
// language left by the one before.
const char* kOptions = R"({"name": "0", "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1920, 1080]}}], "children": [
        {"template": "LanguageScreen"},
        {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Text"},
            {"type": "LocalizedText", "fields": {"key": "menu.play"}}]}]}]})";
// The same spelling names a button in the object path and, as Russian shows below, the value kept
// in the preferences.
const char* kNames[] = {"English", "French", "German", "Italian", "Spanish", "PT_BR", "Russian"};

// Returns every marked language in kNames order, so a comparison with a one-element list fails
// both when two are marked and when none is. Each button needs a Selected child, since the result
// of find is dereferenced directly.
std::vector<std::string> selected(TestWorld& world) {
    std::vector<std::string> out;
    for (const char* n : kNames)
        if (world.find(std::string("Canvas/Language Screen/Buttons/") + n + "/Selected")->activeInHierarchy())
            out.push_back(n);
    return out;
}
}  // namespace

TEST(LanguageScreen, ShowsTheStoredLanguageSelectedAndSwitchesEverythingAtOnceOnAPress) {
    TestWorld world;
    // Stored before the load, so that the scene starts up in French.
    world.prefs().setString("Language", "French");
    ASSERT_TRUE(world.load(kOptions)) << testing::PrintToString(world.loadErrors());
    world.step();
    EXPECT_EQ(selected(world), std::vector<std::string>{"French"});
    EXPECT_EQ(world.component<Text>("Canvas/Play")->text(), "JOUER");
    EXPECT_EQ(world.component<Text>("Canvas/Language Screen/Title")->text(), "LANGUE");

    ASSERT_TRUE(world.component<Button>("Canvas/Language Screen/Buttons/Russian")->press());
    // No step runs after the press, so marks, store and labels must all have changed within the
    // press itself.
    EXPECT_EQ(selected(world), std::vector<std::string>{"Russian"});
    EXPECT_EQ(world.prefs().getString("Language"), "Russian");
    EXPECT_EQ(world.component<Text>("Canvas/Play")->text(), "ИГРАТЬ");
    EXPECT_EQ(world.component<Text>("Canvas/Language Screen/Title")->text(), "ЯЗЫК");
    EXPECT_EQ(world.component<Text>("Canvas/Language Screen/Title")->font(), "Comfortaa-Bold");
    // A language's own name stays untranslated, here while Russian is active.
    EXPECT_EQ(world.component<Text>("Canvas/Language Screen/Buttons/PT_BR/Label")->text(), "Português (Brasil)");

    ASSERT_TRUE(world.component<Button>("Canvas/Language Screen/Buttons/PT_BR")->press());
    EXPECT_EQ(selected(world), std::vector<std::string>{"PT_BR"});
    EXPECT_EQ(world.component<Text>("Canvas/Play")->text(), "JOGAR");
    EXPECT_EQ(world.component<Text>("Canvas/Language Screen/Title")->font(), "Quicksand-Bold");

    // Opened again later (the next start reads the store).
    ASSERT_TRUE(world.load(kOptions));
    world.step();
    EXPECT_EQ(selected(world), std::vector<std::string>{"PT_BR"});
    EXPECT_EQ(game::MultiLanguageManager::Instance(world.runtime())->Language, game::LanguageEnum::PT_BR);
}
