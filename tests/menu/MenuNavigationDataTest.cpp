// A menu whose rows cannot be navigated is refused when the scene is read, with
// the JSON pointer of the faulty row or entry, before anything runs.
#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using testsupport::TestWorld;

namespace {

// One navigation over Canvas/Good (a highlighted button), Canvas/Bare (a button
// with no highlight) and Canvas/Text (no button at all).
std::string scene(const std::string& navFields) {
    // The argument is pasted as raw JSON between the braces of Nav's fields, so a caller passes
    // bare key and value pairs separated by commas. Nav has to stay the fourth child, because kNav
    // spells out its position.
    return R"({"name": "menu", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Good", "components": [{"type": "Button"}, {"type": "MenuButtonNavigation"}]},
      {"name": "Bare", "components": [{"type": "Button"}]},
      {"name": "Text", "components": [{"type": "Text"}]},
      {"name": "Nav", "components": [{"type": "MenuNavigation", "fields": {)" +
           navFields + "}}]}]}]}";
}

// Counted from zero by hand: the first object, its fourth child, that child's first component,
// with the scene path in brackets after the child.
const char* kNav = "/objects/0/children/3 (Canvas/Nav)/components/0";

}  // namespace

TEST(MenuNavigationData, RowsThatCannotBeNavigatedAreRefusedWithTheirPointer) {
    struct Case {
        const char* fields;
        std::string error;  // after the file name
    };
    // The pointer goes as deep as the fault allows: an unset row is reported at the component, an
    // empty row at its field, and a bad entry at its index, so Canvas/Bare in second place gives
    // /1.
    const Case cases[] = {
        {R"("middleMenuButtons": [])",
         std::string(kNav) + "/fields/middleMenuButtons: the middle row needs at least one button"},
        {R"("topMenuButtons": ["Canvas/Good"])",
         std::string(kNav) + ": MenuNavigation needs the reference 'middleMenuButtons', which is not set"},
        {R"("middleMenuButtons": ["Canvas/Good", "Canvas/Bare"])",
         std::string(kNav) +
             "/fields/middleMenuButtons/1: the button at 'Canvas/Bare' has no MenuButtonNavigation (every button of a "
             "row needs one)"},
        {R"("middleMenuButtons": ["Canvas/Good"], "bottomMenuButtons": ["Canvas/Good", "Canvas/Text"])",
         std::string(kNav) + "/fields/bottomMenuButtons/1: the object at 'Canvas/Text' has no Button component"},
        {R"("middleMenuButtons": ["Canvas/Good"], "topMenuButtons": ["Canvas/Gone"])",
         std::string(kNav) + "/fields/topMenuButtons/0: no object at 'Canvas/Gone'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        TestWorld world;
        EXPECT_FALSE(world.load(scene(c.fields)));
        // Fatal, because front() below needs an element. The exact count also shows that one
        // faulty row gives one error and not a chain of them.
        ASSERT_EQ(world.loadErrors().size(), 1u);
        const std::string& e = world.loadErrors().front();
        EXPECT_TRUE(e.ends_with(c.error)) << e;
    }
}

TEST(MenuNavigationData, EmptyTopAndBottomRowsAreFine) {
    TestWorld world;
    // The message after << is evaluated only when the load fails, so front() is not called on the
    // empty list of a good load.
    EXPECT_TRUE(
        world.load(scene(R"("middleMenuButtons": ["Canvas/Good"], "topMenuButtons": [], "bottomMenuButtons": [])")))
        << world.loadErrors().front();
}

TEST(MenuNavigationData, ValidateNamesTheFileAndPointer) {
    const auto dir = std::filesystem::temp_directory_path() / "menu-nav-validate";
    std::filesystem::create_directories(dir);
    const auto file = dir / "menu.json";
    // The temporary stream closes at the end of this statement, so the whole scene is on disk
    // before the program reads it.
    std::ofstream(file) << scene(R"("middleMenuButtons": ["Canvas/Bare"])");
    const auto r = testsupport::runPlatformer("validate " + file.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(file.string() + ": " + kNav +
                         "/fields/middleMenuButtons/0: the button at 'Canvas/Bare' has no "
                         "MenuButtonNavigation"),
              std::string::npos)
        << r.out;
    // The checks above are non-fatal, so the folder is removed even when one of them fails.
    std::filesystem::remove_all(dir);
}
