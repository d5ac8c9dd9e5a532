// CustomLanguageText (one label, one argument, no following of changes) and
// ChangeTextFont (the listed labels' font follows Russian and back).
#include "LanguageWorld.hpp"

#include "localization/ChangeTextFont.hpp"
#include "localization/CustomLanguageText.hpp"
#include "localization/MultiLanguageManager.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace platform;
using game::CustomLanguageText;
using game::LanguageEnum;
using game::MultiLanguageManager;
using testsupport::TestWorld;

namespace {
// Builds a scene with a language manager and three labels, then checks how fonts and captions
// react to start, language changes and re-enabling. The Level fixture loads this scene with a
// stored language, and the tests change the language through its manager and read the labels back.
// The labelFields text is pasted in as the caption's fields, so it must be a complete JSON object.
// Passing "first" puts the manager object before the canvas; any other value puts it after.
std::string sceneWith(const std::string& managerFirst, const std::string& labelFields) {
    // ChangeTextFont lists Listed and Caption but not Other, which serves as the control that must
    // keep its font.
    const std::string manager = R"({"name": "Language", "components": [{"type": "MultiLanguageManager"},
        {"type": "ChangeTextFont", "fields": {"textMeshList": ["Canvas/Listed", "Canvas/Caption"],
         "fontTextGeneral": "Quicksand-Bold", "fontTextRussian": "Comfortaa-Bold"}}]})";
    // Listed starts with a font that is neither the general nor the Russian one, so finding either
    // of those later proves that it was applied.
    const std::string canvas = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Listed", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"font": "DejaVuSans-Bold"}}]},
        {"name": "Other", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"font": "DejaVuSerif"}}]},
        {"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "fixed"}},
            {"type": "CustomLanguageText", "fields": )" +
                               labelFields + "}]}]}";
    return R"({"name": "s", "objects": [)" +
           (managerFirst == "first" ? manager + "," + canvas : canvas + "," + manager) + "]}";
}
// With this key and argument the English row "LEVEL {0} COMPLETED" reads "LEVEL 1 COMPLETED".
const std::string kDone = R"({"keyText": "done", "CustomText": "1"})";

// The table has to be written before the load, because a scene with a key that no table has is
// refused; the stored language is set before it too. The single step lets the start code run.
// EXPECT is used since a fatal gtest assertion cannot stand in a constructor.
struct Level {
    TestWorld world{""};
    explicit Level(const char* stored, const std::string& labelFields = kDone, const char* order = "first") {
        loctest::writeSevenLanguageTable(world);
        world.prefs().setString("Language", stored);
        EXPECT_TRUE(world.load(sceneWith(order, labelFields))) << testing::PrintToString(world.loadErrors());
        world.step();
    }
    Text& label(const char* name) { return *world.component<Text>(std::string("Canvas/") + name); }
    CustomLanguageText& caption() { return *world.component<CustomLanguageText>("Canvas/Caption"); }
    MultiLanguageManager& manager() { return *MultiLanguageManager::Instance(world.runtime()); }
};
}  // namespace

TEST(ChangeTextFont, RussianAtStartGivesTheListedLabelsTheRussianFontWhateverTheStartOrder) {
    for (const char* order : {"first", "last"}) {
        SCOPED_TRACE(order);
        Level level("Russian", kDone, order);
        EXPECT_EQ(level.label("Listed").font(), "Comfortaa-Bold");
        EXPECT_EQ(level.label("Caption").font(), "Comfortaa-Bold");
        EXPECT_EQ(level.label("Other").font(), "DejaVuSerif");
    }
}

TEST(ChangeTextFont, OtherLanguagesAtStartGetTheGeneralFontFromTheManagersStartNotice) {
    Level level("French");
    // Nobody called SetLanguage here, yet the font is no longer the DejaVuSans-Bold from the
    // scene.
    EXPECT_EQ(level.label("Listed").font(), "Quicksand-Bold");
    EXPECT_EQ(level.label("Other").font(), "DejaVuSerif");
}

TEST(ChangeTextFont, EveryChangeAppliesTheGeneralOrTheRussianFontToTheListOnly) {
    Level level("Russian");
    struct Step {
        const char* language;
        const char* listedFont;
    };
    // Starting from Russian, the steps cover leaving it, returning to it, leaving again, and a
    // change between two languages that share the general font.
    for (Step s : {Step{"French", "Quicksand-Bold"}, Step{"Russian", "Comfortaa-Bold"},
                   Step{"English", "Quicksand-Bold"}, Step{"German", "Quicksand-Bold"}}) {
        SCOPED_TRACE(s.language);
        level.manager().SetLanguage(std::string(s.language));
        EXPECT_EQ(level.label("Listed").font(), s.listedFont);
        EXPECT_EQ(level.label("Caption").font(), s.listedFont);
        EXPECT_EQ(level.label("Other").font(), "DejaVuSerif");
    }
}

TEST(ChangeTextFont, ChangesWhileDisabledAreNotCaughtUp) {
    Level level("English");
    level.world.find("Language")->getComponent<game::ChangeTextFont>()->setEnabled(false);
    level.manager().SetLanguage(std::string("Russian"));
    EXPECT_EQ(level.label("Listed").font(), "Quicksand-Bold");
    // Enabling does not look up the current language, so the label keeps the general font although
    // Russian is already set.
    level.world.find("Language")->getComponent<game::ChangeTextFont>()->setEnabled(true);
    EXPECT_EQ(level.label("Listed").font(), "Quicksand-Bold");
    // Russian is already the current language, so this also shows that setting the same language
    // again still notifies the listeners.
    level.manager().SetLanguage(std::string("Russian"));  // listening again
    EXPECT_EQ(level.label("Listed").font(), "Comfortaa-Bold");
}

TEST(CustomLanguageText, TheArgumentFillsPlaceholderZero) {
    struct Case {
        const char* custom;
        const char* shown;
    };
    // The "arg" row is just {0} in every language, so the caption shows the argument alone. The
    // {1} case comes out unchanged, and an empty argument gives an empty caption.
    for (Case c : {Case{"7", "7"}, Case{"", ""}, Case{"{1}", "{1}"}}) {
        SCOPED_TRACE(c.custom);
        // The argument is pasted between JSON quotes, so a case containing a quote or backslash
        // would need escaping.
        Level level("English", std::string(R"({"keyText": "arg", "CustomText": ")") + c.custom + "\"}");
        EXPECT_EQ(level.label("Caption").text(), c.shown);
    }
    // The service keeps the language across scenes, so the next scene's caption is written in it
    // as soon as it is created.
    Level level("PT_BR");
    ASSERT_TRUE(level.world.load(sceneWith("first", kDone)));
    EXPECT_EQ(level.label("Caption").text(), "NÍVEL 1 CONCLUÍDO");
}

TEST(CustomLanguageText, AOneShotKeyLastsUntilTheLabelIsEnabledAgain) {
    Level level("German");
    // The call writes the "hello" row at once but leaves keyText alone, so the next enable goes
    // back to "done" with its argument 1.
    level.caption().SetLanguageText("hello");
    EXPECT_EQ(level.label("Caption").text(), "Hallo");
    level.world.find("Canvas/Caption")->setActive(false);
    level.world.find("Canvas/Caption")->setActive(true);
    EXPECT_EQ(level.label("Caption").text(), "LEVEL 1 GESCHAFFT");
}

TEST(CustomLanguageText, ALanguageChangeShowsOnlyWhenTheLabelIsEnabledAgain) {
    Level level("English");
    level.manager().SetLanguage(std::string("French"));
    // The manager has switched to French, but this component does not follow the change and the
    // English text stays.
    EXPECT_EQ(level.label("Caption").text(), "LEVEL 1 COMPLETED");
    level.caption().CustomText = "2";
    // Turning the object off and on makes the label read language and argument afresh, so both
    // changes show together: the French row filled with 2.
    level.world.find("Canvas/Caption")->setActive(false);
    level.world.find("Canvas/Caption")->setActive(true);
    EXPECT_EQ(level.label("Caption").text(), "NIVEAU 2 TERMINÉ");
}

TEST(CustomLanguageText, AOneShotKeyBeforeTheFirstEnableIsLogged) {
    TestWorld world("");
    loctest::writeSevenLanguageTable(world);
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [{"name": "L", "active": false, "components": [{"type": "Text"},
        {"type": "CustomLanguageText", "fields": {"keyText": "hello"}}]}]})"));
    // Inactive objects are not created yet; make one by hand to reach the component.
    auto* c = world.find("L")->getComponent<CustomLanguageText>();
    ASSERT_NE(c, nullptr);
    // The object was loaded inactive, so its label has never been enabled. The call then only
    // logs, naming the object and the key, and the text stays empty instead of becoming "Hello".
    c->SetLanguageText("hello");
    EXPECT_TRUE(world.logged("L: CustomLanguageText.SetLanguageText(\"hello\") before the label was enabled"));
    EXPECT_EQ(world.component<Text>("L")->text(), "");
}

TEST(CustomLanguageText, KeysNoTableHasRefuseTheSceneInTheFieldAndInHooks) {
    TestWorld world("");
    loctest::writeSevenLanguageTable(world);
    // Two misspelt keys, one in a component field and one as a button hook's argument. Both are
    // reported by the same load, so checking goes on after the first error, and the hook's key is
    // caught without any press.
    EXPECT_FALSE(world.load(R"({"name": "s", "objects": [
        {"name": "L", "components": [{"type": "Text"}, {"type": "CustomLanguageText", "fields": {"keyText": "helo"}}]},
        {"name": "B", "components": [{"type": "Button", "fields": {"onClick": [
            {"target": "L", "method": "CustomLanguageText.SetLanguageText", "arg": "dne"}]}}]}]})"));
    // Fatal, because the checks below index both entries.
    ASSERT_EQ(world.loadErrors().size(), 2u) << testing::PrintToString(world.loadErrors());
    // The path counts from zero: Text is component 0 of L, so the caption component is 1.
    EXPECT_NE(world.loadErrors()[0].find("/objects/0 (L)/components/1/fields/keyText: unknown localization key \"helo\""),
              std::string::npos);
    EXPECT_NE(world.loadErrors()[1].find("/onClick/0/arg: unknown localization key \"dne\""), std::string::npos);
}
