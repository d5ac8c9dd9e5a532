// The language manager: the language decided at start (stored choice, else the
// device's, else English), stored and handed to the tables, and the buttons' change.
#include "LanguageWorld.hpp"

#include "localization/MultiLanguageManager.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;
using game::LanguageEnum;
using game::MultiLanguageManager;
using testsupport::TestWorld;

namespace {
// Each test picks a device locale and sometimes a stored choice, then loads a scene holding one
// manager and takes one step, in which the manager settles its language. The outcome is read from
// places that have to agree: the manager's field, the stored preference, the localization service
// and what a listener was told. The scene itself says French, which no row of the start table
// expects, so a manager that simply kept its loaded field would fail there.
const char* kManagerScene = R"({"name": "s", "objects": [{"name": "Language", "components": [
    {"type": "MultiLanguageManager", "fields": {"Language": "French"}}]}]})";

struct Started {
    // What a listener was told; shared with the listener, which outlives start().
    std::shared_ptr<std::vector<int>> told = std::make_shared<std::vector<int>>();
    // Usable on a const Started yet returns a list that can be cleared, since constness stops at
    // the shared pointer.
    std::vector<int>& heard() const { return *told; }
};

// The listener is added after the load, when the manager exists, and before the first step, in
// which the starting language is announced. Stepping first would lose that announcement.
Started start(TestWorld& world) {
    loctest::writeSevenLanguageTable(world);
    EXPECT_TRUE(world.load(kManagerScene)) << testing::PrintToString(world.loadErrors());
    Started s;
    MultiLanguageManager* m = MultiLanguageManager::Instance(world.runtime());
    EXPECT_NE(m, nullptr);
    // EXPECT_NE does not stop the function, and ASSERT_NE cannot be used in one that returns a
    // value, hence the guard.
    if (m) m->OnChangeLanguage.add([told = s.told](LanguageEnum l) { told->push_back(static_cast<int>(l)); });
    world.step();
    return s;
}
}  // namespace

TEST(MultiLanguageManager, StartDecidesFromTheStoredChoiceThenTheDeviceThenEnglish) {
    struct Case {
        const char* name;
        const char* stored;  // null: absent
        const char* locale;
        LanguageEnum language;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"empty store, Portuguese device", nullptr, "pt_BR.UTF-8", LanguageEnum::PT_BR, "PT_BR"},
        {"empty store, Portugal's Portuguese too", nullptr, "pt_PT.UTF-8", LanguageEnum::PT_BR, "PT_BR"},
        {"empty store, Japanese device", nullptr, "ja_JP.UTF-8", LanguageEnum::English, "English"},
        {"empty store, C locale", nullptr, "C", LanguageEnum::English, "English"},
        {"empty store, German device", nullptr, "de_DE.UTF-8", LanguageEnum::German, "German"},
        {"stored Russian beats a French device", "Russian", "fr_FR.UTF-8", LanguageEnum::Russian, "Russian"},
        {"stored text that names no language: the device decides", "Klingon", "it_IT", LanguageEnum::Italian,
         "Italian"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the world, so the locale is in place when the manager starts and is
        // released after the world is gone.
        loctest::DeviceLocale device(c.locale);
        TestWorld world("");
        // A null row leaves the key absent, which is not the same as storing an empty text.
        if (c.stored) world.prefs().setString("Language", c.stored);
        const Started s = start(world);
        const MultiLanguageManager* m = MultiLanguageManager::Instance(world.runtime());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Language, c.language);
        EXPECT_EQ(world.prefs().getString("Language"), c.storedAfter);
        EXPECT_EQ(world.runtime().service<LocalizationService>().language(), c.storedAfter);
        // Exactly one entry: the start announces its language once, even when it merely confirms
        // the stored choice, as in the Russian row.
        EXPECT_EQ(s.heard(), std::vector<int>{static_cast<int>(c.language)});
    }
}

TEST(MultiLanguageManager, ThePortugueseDeviceCaseTellsListenersFive) {
    loctest::DeviceLocale device("pt_BR.UTF-8");
    TestWorld world("");
    const Started s = start(world);
    // Pins the number itself. The table above compares through the enumeration and would still
    // pass if its values were renumbered.
    EXPECT_EQ(s.heard(), std::vector<int>{5});
    EXPECT_EQ(world.runtime().service<LocalizationService>().text("hello"), "Oi");
}

TEST(MultiLanguageManager, TheButtonsFormNotifiesAndTheEnumerationFormDoesNot) {
    loctest::DeviceLocale device("en_US.UTF-8");
    TestWorld world("");
    Started s = start(world);
    MultiLanguageManager* m = MultiLanguageManager::Instance(world.runtime());
    ASSERT_NE(m, nullptr);
    auto& loc = world.runtime().service<LocalizationService>();
    // Drops the announcement made at the start, so the lists below hold just what SetLanguage
    // caused.
    s.heard().clear();

    m->SetLanguage(std::string("German"));
    EXPECT_EQ(s.heard(), std::vector<int>{2});
    EXPECT_EQ(world.prefs().getString("Language"), "German");
    EXPECT_EQ(loc.text("hello"), "Hallo");

    m->SetLanguage(LanguageEnum::Italian);
    EXPECT_EQ(s.heard(), std::vector<int>{2});  // nobody told
    EXPECT_EQ(m->Language, LanguageEnum::Italian);
    EXPECT_EQ(world.prefs().getString("Language"), "Italian");
    EXPECT_EQ(loc.text("hello"), "Ciao");
}

TEST(MultiLanguageManager, ATextThatNamesNoLanguageChangesNothing) {
    loctest::DeviceLocale device("fr_FR.UTF-8");
    TestWorld world("");
    Started s = start(world);
    MultiLanguageManager* m = MultiLanguageManager::Instance(world.runtime());
    ASSERT_NE(m, nullptr);
    s.heard().clear();
    // Names match exactly: "german" fails on case and "PT-BR" on its hyphen, where PT_BR is the
    // accepted spelling.
    for (const char* bad : {"german", "Portuguese", "", "PT-BR"}) {
        SCOPED_TRACE(bad);
        m->SetLanguage(std::string(bad));
        EXPECT_EQ(m->Language, LanguageEnum::French);
        EXPECT_EQ(world.prefs().getString("Language"), "French");
        EXPECT_EQ(world.runtime().service<LocalizationService>().language(), "French");
    }
    EXPECT_TRUE(s.heard().empty());
    EXPECT_TRUE(world.logged("\"german\" is not a language"));
}

TEST(MultiLanguageManager, TheNewestManagerIsTheInstanceAndTheChoiceSurvivesAReload) {
    loctest::DeviceLocale device("ja_JP.UTF-8");
    TestWorld world("");
    start(world);
    // The Japanese device started this world in English, so Spanish can reach the next scene
    // through the store alone.
    MultiLanguageManager::Instance(world.runtime())->SetLanguage(std::string("Spanish"));
    // The next scene (a level, or the menu after a restart) starts from the store.
    ASSERT_TRUE(world.load(kManagerScene));
    world.step();
    // The instance is fetched again because the reload brought a new manager; a pointer kept from
    // the first scene must not be used.
    EXPECT_EQ(MultiLanguageManager::Instance(world.runtime())->Language, LanguageEnum::Spanish);
}

TEST(MultiLanguageManager, LanguageButtonsNamingNoLanguageRefuseTheScene) {
    TestWorld world("");
    // The button's argument is checked while the scene loads, so a misspelt language fails here
    // and not at the player's first click.
    EXPECT_FALSE(world.load(R"({"name": "s", "objects": [
        {"name": "Language", "components": [{"type": "MultiLanguageManager"}]},
        {"name": "B", "components": [{"type": "Button", "fields": {"onClick": [
            {"target": "Language", "method": "MultiLanguageManager.SetLanguage", "arg": "Portuguese"}]}}]}]})"));
    ASSERT_EQ(world.loadErrors().size(), 1u);
    EXPECT_NE(world.loadErrors()[0].find("/onClick/0/arg: \"Portuguese\" is not a language"), std::string::npos)
        << world.loadErrors()[0];
}
