// Bad scene data gets a message naming the file and the place, and no scene.
#include "support/Recorder.hpp"
#include "support/TestWorld.hpp"

#include "platform/reflect/Registry.hpp"

#include <gtest/gtest.h>

using testsupport::TestWorld;

namespace {
// Loads small scenes written as inline JSON into a TestWorld and compares the first load error
// with an expected fragment. Where a scene should load, the tests fire hooks and read the journal
// to see which objects they reached. Templates are added to the world before the scene that places
// them. The journal outlives a single call, so it is cleared just before the hooks are invoked.
// Two small component types are registered here under string names, so that the JSON can ask for
// them.
struct BadCase {
    const char* what;
    const char* json;
    const char* expected;  // a fragment of the first error
};

// Each row carries one fault, so the first error is the one it is about. The place in a message is
// a path through the JSON: "/objects/0 (A)/components/0/type" is the first object, its name in
// brackets, then its first component. Syntax errors give line and column instead: in the first row
// the third line is four spaces and {"name": }, whose closing brace is character 14, hence 3:14.
const BadCase kBadScenes[] = {
    {"malformed JSON gives line and column", "{\"name\": \"s\",\n  \"objects\": [\n    {\"name\": }\n]}",
     "test scene:3:14: malformed JSON"},
    {"unknown component type", R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Jetpack"}]}]})",
     "test scene: /objects/0 (A)/components/0/type: unknown component type 'Jetpack'"},
    {"unknown field", R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"speed": 3}}]}]})",
     "/objects/0 (A)/components/0/fields/speed: unknown field 'speed' of Recorder"},
    {"wrong value type", R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"updates": "many"}}]}]})",
     "/objects/0 (A)/components/0/fields/updates: expected an integer, got a string"},
    {"unresolved hook target", R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"onPing": [{"target": "Ghost", "method": "Recorder.Ping"}]}}]}]})",
     "/fields/onPing/0/target: no object at 'Ghost'"},
    {"unknown hook method", R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"onPing": [{"target": "#self", "method": "Recorder.Dance"}]}}]}]})",
     "/fields/onPing/0/method: unknown method 'Recorder.Dance'"},
    {"hook argument of the wrong kind", R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"onPing": [{"target": "#self", "method": "Recorder.Count", "arg": "two"}]}}]}]})",
     "'Recorder.Count' takes an integer, got a string"},
    {"unknown template", R"({"name": "s", "objects": [{"template": "Nowhere"}]})", "unknown template 'Nowhere'"},
    {"unknown key in an object", R"({"name": "s", "objects": [{"name": "A", "positon": [1, 2]}]})",
     "/objects/0 (A)/positon: unknown key (expected name, tag, layer, active, position, rotation, scale, "
     "components, children, template, overrides); did you mean 'position'?"},
    {"position of the wrong shape", R"({"name": "s", "objects": [{"name": "A", "position": [1]}]})",
     "/objects/0 (A)/position: expected [x, y] or [x, y, z]"},
    {"scene without a name", R"({"objects": []})", "test scene: /name: expected the scene's name"},
    {"unknown layer in the physics settings", R"({"name": "s", "settings": {"physics": {"ignore": [["Lava", "Default"]]}}, "objects": []})",
     "test scene: /settings/physics/ignore/0/0: unknown layer 'Lava'"},
    {"unknown layer", R"({"name": "s", "objects": [{"name": "A", "layer": "Lava"}]})",
     "/objects/0 (A)/layer: unknown layer 'Lava'"},
};
}  // namespace

// Every row gets a fresh world holding a good scene, so a refused load has something it could
// damage.
TEST(SceneDataErrors, EachBadSceneIsRefusedWithAMessageNamingThePlace) {
    for (const BadCase& c : kBadScenes) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        // Fatal on failure: without the earlier scene in place, the checks that it survived would
        // prove nothing.
        ASSERT_TRUE(world.load(R"({"name": "previous", "objects": [{"name": "Old"}]})"));
        EXPECT_FALSE(world.load(c.json));
        // Must stay fatal, since front() on an empty list is undefined.
        ASSERT_FALSE(world.loadErrors().empty());
        // A substring search, so a row may leave out the start of the message or its tail.
        EXPECT_NE(world.loadErrors().front().find(c.expected), std::string::npos) << world.loadErrors().front();
        // Nothing half-loaded: the previous scene is still there, whole.
        EXPECT_EQ(world.scene().name(), "previous");
        // The name could survive while the objects were already torn down, so an object is looked
        // up as well.
        EXPECT_NE(world.find("Old"), nullptr);
    }
}

// Two placements of one template, of which only Left has overrides. The key "Recorder" addresses
// the component on the template's top object, and "Bell/Recorder" the one on its child Bell.
TEST(SceneDataErrors, ATemplateInstanceOverridesFieldsAndResolvesReferencesInItsOwnScope) {
    TestWorld world;
    world.addTemplate("Pinger", R"({"name": "Pinger", "object": {"name": "Pinger",
        "components": [{"type": "Recorder", "fields": {"id": "inner", "onPing": [{"target": "Bell", "method": "Recorder.Ping"}]}}],
        "children": [{"name": "Bell", "components": [{"type": "Recorder", "fields": {"id": "bell"}}]}]}})");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // the empty list of a successful load.
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [
        {"template": "Pinger", "name": "Left", "position": [-3, 0], "overrides": {"Recorder": {"id": "left"}, "Bell/Recorder": {"id": "left-bell"}}},
        {"template": "Pinger", "name": "Right", "position": [3, 0]}
    ]})")) << world.loadErrors().front();
    // The comparison below is exact, so entries left from before the two invokes would break it.
    testsupport::journal().clear();
    world.component<testsupport::Recorder>("Left")->onPing.invoke();
    world.component<testsupport::Recorder>("Right")->onPing.invoke();
    // Each instance's hook reaches its own child, not the first "Bell" of the scene.
    EXPECT_EQ(testsupport::journal(), (std::vector<std::string>{"left-bell.Ping", "bell.Ping"}));
    // The journal shows the id of the object that was pinged, not of the caller, so the override
    // on the placement's top object needs its own check.
    EXPECT_EQ(world.component<testsupport::Recorder>("Left")->id, "left");
    EXPECT_FLOAT_EQ(world.find("Right")->transform().position().x, 3);
}

// Three objects named Bell have different ids, so the journal tells which one each path reached.
TEST(SceneDataErrors, ALeadingSlashInATemplateNamesAnObjectOfTheSceneItIsPlacedIn) {
    TestWorld world;
    // "Bell" inside the template is its own child; "/Bell" is the scene's root of that name.
    world.addTemplate("Caller", R"({"name": "Caller", "object": {"name": "Caller",
        "components": [{"type": "Recorder", "fields": {"id": "caller", "onPing": [
          {"target": "/Bell", "method": "Recorder.Ping"}, {"target": "Bell", "method": "Recorder.Ping"},
          {"target": "/Hall/Bell", "method": "Recorder.Ping"}]}}],
        "children": [{"name": "Bell", "components": [{"type": "Recorder", "fields": {"id": "own-bell"}}]}]}})");
    // The first placement gives no name of its own; the object is found below as "Caller".
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [
        {"template": "Caller"},
        {"name": "Bell", "components": [{"type": "Recorder", "fields": {"id": "scene-bell"}}]},
        {"name": "Hall", "children": [{"name": "Bell", "components": [{"type": "Recorder", "fields": {"id": "hall-bell"}}]}]}
    ]})")) << world.loadErrors().front();
    testsupport::journal().clear();
    world.component<testsupport::Recorder>("Caller")->onPing.invoke();
    // The order is that of the onPing list: scene root, own child, then the Bell under Hall.
    EXPECT_EQ(testsupport::journal(), (std::vector<std::string>{"scene-bell.Ping", "own-bell.Ping", "hall-bell.Ping"}));

    // The template alone cannot know the scene; the scene it is placed in is checked.
    EXPECT_FALSE(world.load(R"({"name": "t", "objects": [{"template": "Caller"}, {"name": "Hall"}]})"));
    // This scene has a Hall but no Bell in it and none at the root, so both scene paths fail;
    // "/Bell" comes first in the hook list and is the one reported first.
    ASSERT_FALSE(world.loadErrors().empty());
    EXPECT_NE(world.loadErrors().front().find("no object at '/Bell'"), std::string::npos) << world.loadErrors().front();
}

// The template's object has a child that places the same template, so expanding it without a check
// would never end. The error is expected when a scene places the template.
TEST(SceneDataErrors, ATemplateThatContainsItselfIsReported) {
    TestWorld world;
    world.addTemplate("Loop", R"({"name": "Loop", "object": {"name": "L", "children": [{"template": "Loop"}]}})");
    EXPECT_FALSE(world.load(R"({"name": "s", "objects": [{"template": "Loop"}]})"));
    ASSERT_FALSE(world.loadErrors().empty());
    EXPECT_NE(world.loadErrors().front().find("contains itself"), std::string::npos) << world.loadErrors().front();
}

namespace {
// Empty on purpose: what it demands of a scene lies wholly in the check registered for it below.
class NeedsMarker : public platform::Component {};
class NeedsTarget : public platform::Component {
public:
    // Registered below as a required field, so a scene has to set it.
    platform::Ref<platform::SceneObject> target;
};
}  // namespace

// A template is checked once, on its own; each placement of it is still checked for what
// depends on the placement: its overrides, its scene paths, and the references it must set.
TEST(SceneDataErrors, EachPlacementOfATemplateCheckedOnceIsCheckedForWhatThePlacementChanges) {
    // One world serves all the cases, so the template stays known from one load to the next; a
    // world per case would never reach the repeated placement.
    TestWorld world;
    // "Own" can be resolved inside the template, while "/Bell" depends on the scene around the
    // placement. The required target is set here, so a placement need not set it.
    world.addTemplate("Caller", R"({"name": "Caller", "object": {"name": "Caller",
        "components": [{"type": "Recorder", "fields": {"id": "caller", "updates": 2, "onPing": [
          {"target": "/Bell", "method": "Recorder.Ping"}, {"target": "Own", "method": "Recorder.Ping"}]}},
          {"type": "TestNeedsTarget", "fields": {"target": "Own"}}],
        "children": [{"name": "Own", "components": [{"type": "Recorder"}]}]}})");
    // The root object that "/Bell" needs; the last case leaves it out.
    const std::string bell = R"({"name": "Bell", "components": [{"type": "Recorder"}]})";
    struct Case {
        const char* what;
        std::string objects;
        const char* error;  // empty: the scene loads
    };
    // The order matters: the clean placement comes first, so the faulty ones meet a template that
    // has already passed. In the expected path "Own~1Recorder", the slash inside the override key
    // is written ~1, as in a JSON Pointer, to keep it apart from the path's own separators.
    const Case cases[] = {
        {"a clean placement", R"({"template": "Caller"}, )" + bell, ""},
        {"the same placement again, once the template is known", R"({"template": "Caller"}, )" + bell, ""},
        {"a bad override of a value the template set right",
         R"({"template": "Caller", "overrides": {"Recorder": {"updates": "many"}}}, )" + bell,
         "(Caller)/overrides/Recorder/updates: expected an integer, got a string"},
        {"a bad override of the template's child",
         R"({"template": "Caller", "overrides": {"Own/Recorder": {"onPing": [{"target": "Nobody", "method": "Recorder.Ping"}]}}}, )" + bell,
         "(Caller)/overrides/Own~1Recorder/onPing/0/target: no object at 'Nobody'"},
        {"a placement in a scene without the object its scene path names", R"({"template": "Caller"})",
         "no object at '/Bell'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool loaded = world.load(R"({"name": "s", "objects": [)" + c.objects + "]}");
        // Looks at the first character, because comparing a const char* with "" would compare
        // addresses.
        if (*c.error == '\0') {
            // A failed load with no errors would make front() undefined, so the message guards
            // against it.
            EXPECT_TRUE(loaded) << (world.loadErrors().empty() ? "" : world.loadErrors().front());
            continue;
        }
        EXPECT_FALSE(loaded);
        ASSERT_FALSE(world.loadErrors().empty());
        EXPECT_NE(world.loadErrors().front().find(c.error), std::string::npos) << world.loadErrors().front();
    }
}

PLATFORM_REGISTER(SceneCheckTestComponent) {
    // The check returns one string per problem, and an empty list passes. Both conditions are
    // tested without an early return, so a scene lacking both gets two errors.
    r.component<NeedsMarker>("TestNeedsMarker").sceneCheck([](const platform::SceneQuery& q) {
        std::vector<std::string> problems;
        if (!q.hasObjectNamed("Marker")) problems.push_back("the scene has no object named \"Marker\"");
        if (!q.hasObjectTagged("Goal")) problems.push_back("the scene has no object tagged \"Goal\"");
        return problems;
    });
    // Ties the JSON key "target" to the member and marks it as one that must be set.
    r.component<NeedsTarget>("TestNeedsTarget").required("target", &NeedsTarget::target);
}

TEST(SceneDataErrors, AComponentsSceneCheckRefusesAScene) {
    TestWorld world;
    EXPECT_FALSE(world.load(R"({"name": "s", "objects": [{"name": "M", "components": [{"type": "TestNeedsMarker"}]}]})"));
    // The exact count shows that both problems are reported, and it guards the index below.
    ASSERT_EQ(world.loadErrors().size(), 2u);
    // The check supplies only the sentence; the path in front names the component that made the
    // demand.
    EXPECT_NE(world.loadErrors()[0].find("/objects/0 (M)/components/0: the scene has no object named \"Marker\""), std::string::npos)
        << world.loadErrors()[0];
    // One object meets both demands, and it is a child of P, so the check has to see below the
    // scene's roots.
    EXPECT_TRUE(world.load(R"({"name": "s", "objects": [{"name": "M", "components": [{"type": "TestNeedsMarker"}]},
        {"name": "P", "children": [{"name": "Marker", "tag": "Goal"}]}]})"))
        << world.loadErrors().front();
}
