// Errors a level designer can act on: where (the pointer and the object's name
// path), the nearest known name for a misspelt one, designer fields only, one
// line for an unknown template and for a missing layer table, and a template
// cycle named with its chain where it closes.
#include "support/TestWorld.hpp"

#include "platform/data/NearestName.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using testsupport::TestWorld;

namespace {
// A scene and the first error it must give, compared in full. Later errors are not looked at, so a
// scene may raise more than one.
struct Case {
    const char* what;
    const char* scene;
    const char* line;  // the whole first error
};

// The pointer counts from 0 while the brackets give names from the root down: "W C" is the second
// child of the second object, so it is /objects/1/children/1 and (My Routes/W C). An unknown field
// or mask layer also lists the known names; an unknown component type or object layer gives at
// most the suggestion. In the mask row the pointer ends in the index of the wrong entry,
// groundLayer/0.
const Case kCases[] = {
    {"a misspelt component type",
     R"({"name": "s", "objects": [{"name": "Goal", "components": [{"type": "WinColider"}]}]})",
     "test scene: /objects/0 (Goal)/components/0/type: unknown component type 'WinColider'; did you mean "
     "'WinCollider'?"},
    {"a type like nothing known gets no guess",
     R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Jetpack"}]}]})",
     "test scene: /objects/0 (A)/components/0/type: unknown component type 'Jetpack'"},
    {"a misspelt field, deep in the tree: the whole name path",
     R"({"name": "s", "objects": [{"name": "Other"}, {"name": "My Routes", "children": [{"name": "Top"},
         {"name": "W C", "components": [{"type": "Recorder", "fields": {"updats": 2}}]}]}]})",
     "test scene: /objects/1/children/1 (My Routes/W C)/components/0/fields/updats: unknown field 'updats' of "
     "Recorder (fields: id, spawnOnAwake, spawnOnFixedUpdate, spawnOnUpdate, updates, fixedUpdates, onPing); did you mean 'updates'?"},
    {"a misspelt layer", R"({"name": "s", "objects": [{"name": "Floor", "layer": "Grund"}]})",
     "test scene: /objects/0 (Floor)/layer: unknown layer 'Grund'; did you mean 'Ground'?"},
    {"a misspelt layer in a mask field",
     R"({"name": "s", "objects": [{"name": "P", "components": [{"type": "Player", "fields": {"groundLayer": ["Grond"]}}]}]})",
     "test scene: /objects/0 (P)/components/0/fields/groundLayer/0: unknown layer 'Grond' (layers: Default, "
     "TransparentFX, Ignore Raycast, Water, UI, Ground, Player, Enemy, Pickup, Block, Hazard); did you mean 'Ground'?"},
};
}  // namespace

TEST(DesignerErrors, SayWhereByNamePathAndSuggestTheNearestKnownName) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TestWorld world;  // the game's own layer table
        EXPECT_FALSE(world.load(c.scene));
        // Stops before front() is called on an empty list.
        ASSERT_FALSE(world.loadErrors().empty());
        EXPECT_EQ(world.loadErrors().front(), c.line);
    }
}

TEST(DesignerErrors, AnUnknownFieldListsDesignerFieldsNotRuntimeState) {
    TestWorld world;
    EXPECT_FALSE(world.load(R"({"name": "s", "objects": [{"name": "P", "components": [
        {"type": "Player", "fields": {"Jumpforse": 7}}]}]})"));
    const auto& errors = world.loadErrors();
    // Searches for the line instead of taking the first, because this Player also lacks its
    // required references and may give other errors.
    const auto it = std::find_if(errors.begin(), errors.end(),
                                 [](const std::string& e) { return e.find("unknown field") != std::string::npos; });
    ASSERT_NE(it, errors.end());
    // This checks how the field list begins and the next check how it ends; the closing bracket
    // there shows that nothing follows anim. The fields in between are left open.
    EXPECT_NE(it->find("unknown field 'Jumpforse' of Player (fields: onJumpFeel,"), std::string::npos) << *it;
    EXPECT_NE(it->find(", Jumpforce, jumpBufferSeconds, myFeet, groundLayer, feetSize, anim)"), std::string::npos) << *it;
    EXPECT_NE(it->find("did you mean 'Jumpforce'?"), std::string::npos) << *it;
    // None of these fields may turn up anywhere in the line, neither in the list nor as the
    // suggestion.
    for (const char* state : {"isGrounded", "ThisMapMoney", "CanCount", "InputJ", "moneyUI"})
        EXPECT_EQ(it->find(state), std::string::npos) << state << " is runtime state: " << *it;
    // Runtime state stays readable from data (tests set it); it is only not offered.
    EXPECT_FALSE(world.load(R"({"name": "s", "objects": [{"name": "P", "components": [
        {"type": "Player", "fields": {"isGrounded": true}}]}]})"));  // still lacks its required references
    for (const auto& e : world.loadErrors()) EXPECT_EQ(e.find("unknown field"), std::string::npos) << e;
}

TEST(DesignerErrors, AnUnknownTemplateIsOneLineAtItsEntryWithoutErrorsAboutItsOverrides) {
    TestWorld world;
    // Gives the misspelt 'Pingr' a near name to be matched with.
    world.addTemplate("Pinger",
                      R"({"name": "Pinger", "object": {"name": "Pinger", "components": [{"type": "Recorder"}]}})");
    // Both overrides point into a template that was not found. Checked on their own they could
    // only add errors that vanish once the name is corrected, so the test wants one error in all.
    EXPECT_FALSE(world.load(R"({"name": "s", "objects": [{"name": "Keep"},
        {"template": "Pingr", "name": "Left", "overrides": {"Recorder": {"id": "x"}, "Bell/Recorder": {"id": "y"}}}]})"));
    ASSERT_EQ(world.loadErrors().size(), 1u) << world.loadErrors().back();
    const std::string& e = world.loadErrors()[0];
    // The message is checked in two pieces, its start here and its end below, because the folder
    // of the template file stands between them.
    EXPECT_EQ(e.rfind("test scene: /objects/1 (Left)/template: unknown template 'Pingr' (no file ", 0), 0u) << e;
    EXPECT_NE(e.find("templates/Pingr.json); did you mean 'Pinger'?"), std::string::npos) << e;
}

TEST(DesignerErrors, AnUnknownTemplateInAFieldNamesTheFieldAndSuggests) {
    TestWorld world;
    // The template name sits in a component field this time, so the pointer runs down to
    // fields/prefab. Unlike the error for a template entry, this one names no file, which lets the
    // whole line be compared.
    EXPECT_FALSE(world.load(R"({"name": "s", "objects": [{"name": "Spawner", "components": [
        {"type": "TemplateSpawner", "fields": {"prefab": "Coinn"}}]}]})"));
    ASSERT_EQ(world.loadErrors().size(), 1u) << world.loadErrors().back();
    EXPECT_EQ(
        world.loadErrors()[0],
        "test scene: /objects/0 (Spawner)/components/0/fields/prefab: unknown template 'Coinn'; did you mean 'Coin'?");
}

TEST(DesignerErrors, ATemplateCycleNamesItsChainAndWhereItCloses) {
    TestWorld world;
    world.addTemplate("Outer", R"({"name": "Outer", "object": {"name": "O", "children": [{"template": "Inner"}]}})");
    // Closes the ring: Outer holds Inner, whose child Deck holds Outer again.
    world.addTemplate("Inner", R"({"name": "Inner", "object": {"name": "I", "children": [
        {"name": "Deck", "children": [{"template": "Outer"}]}]}})");
    EXPECT_FALSE(world.load(R"({"name": "s", "objects": [{"template": "Outer"}]})"));
    ASSERT_FALSE(world.loadErrors().empty());
    // The error belongs to template Inner, as the entry that closes the ring is written there.
    // From Inner's object, children/0 is Deck and the next children/0 is the entry for Outer. That
    // entry has no name of its own, so the path I/Deck/Outer shows the template's.
    EXPECT_EQ(world.loadErrors().front(),
              "template Inner: /object/children/0/children/0 (I/Deck/Outer)/template: template 'Outer' contains "
              "itself: Outer -> Inner -> Outer");
}

TEST(DesignerErrors, WithoutALayerTableTheMissingFileIsNamedOnceInsteadOfEachName) {
    TestWorld world("");  // a data folder of its own, with no layers.json
    // Six uses of a layer name, on roots, on a child and in a mask field. Each would be an unknown
    // layer without the table, but together they may give only one line about the missing file.
    EXPECT_FALSE(world.load(R"({"name": "s", "objects": [
        {"name": "A", "layer": "Ground"}, {"name": "B", "layer": "Ground"},
        {"name": "C", "layer": "Enemy", "children": [{"name": "D", "layer": "Pickup"}]},
        {"name": "E", "components": [{"type": "Player", "fields": {"groundLayer": ["Ground", "Block"]}}]}]})"));
    const auto& errors = world.loadErrors();
    const auto mentions = [&](const char* fragment) {
        return std::count_if(errors.begin(), errors.end(),
                             [&](const std::string& e) { return e.find(fragment) != std::string::npos; });
    };
    EXPECT_EQ(mentions("no layers.json"), 1);
    EXPECT_EQ(mentions("unknown layer"), 0);
    // The line about the table must come last, after whatever else is wrong with the scene, and
    // give the full path where the file was looked for.
    EXPECT_NE(errors.back().find((world.folder() / "layers.json").string()), std::string::npos) << errors.back();
    // Built-in names and numbers need no table.
    EXPECT_TRUE(
        world.load(R"({"name": "s", "objects": [{"name": "A", "layer": "Water"}, {"name": "B", "layer": 8}]})"));
}

TEST(NearestName, FindsTyposNotStrangers) {
    const std::vector<std::string> known = {"WinCollider", "CheckPoint", "Ground", "Player", "UI"};
    struct Row {
        const char* name;
        const char* nearest;
    };
    // An empty `nearest` means no suggestion. "UX" shows that one wrong letter is accepted even in
    // a name of two. "Water" ends like "Player" but is three edits away, so it gets nothing.
    const Row rows[] = {
        {"WinColider", "WinCollider"},   // a letter left out
        {"wincollider", "WinCollider"},  // case only
        {"ChekcPoint", "CheckPoint"},    // two letters swapped
        {"Grund", "Ground"},
        {"Playr", "Player"},
        {"UX", "UI"},
        {"Jetpack", ""},  // nothing like it
        {"Water", ""},
        {"Player", ""},  // known names are not typos of others
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(platform::nearestName(r.name, known), r.nearest);
    }
    // didYouMean brings its own "; " and is empty when nothing is near, so its result can be added
    // to the end of a message either way.
    EXPECT_EQ(platform::didYouMean("Grund", known), "; did you mean 'Ground'?");
    EXPECT_EQ(platform::didYouMean("Jetpack", known), "");
}
