// The build profiles on small scenes made to show one rule each: the coin panel
// lifted once per load, the characters button moved to the share button's exact
// place, the points button's new x with its y kept and z 0, and every required
// reference refusing the scene by component and field when it is missing.
#include "distribution/BuildEdition.hpp"
#include "distribution/Edition.hpp"
#include "distribution/EditionFixture.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

using game::Edition;
using nlohmann::json;
using platform::RectTransform;
using platform::Vec2;
using platform::Vec3;
using testsupport::TestWorld;

namespace {

// Both anchors get the same point, so the rectangle doesn't stretch: sizeDelta is its full size
// and anchoredPosition is the distance from that point to the pivot. The braces follow nlohmann's
// rule that a list made up of pairs starting with a string becomes an object and any other list an
// array, so an extra or missing pair of braces changes the scene's shape.
json rect(Vec2 anchor, Vec2 pos, Vec2 size = {100, 40}, Vec2 pivot = {0.5f, 0.5f}) {
    return {{"type", "RectTransform"},
            {"fields",
             {{"anchorMin", {anchor.x, anchor.y}},
              {"anchorMax", {anchor.x, anchor.y}},
              {"pivot", {pivot.x, pivot.y}},
              {"anchoredPosition", {pos.x, pos.y}},
              {"sizeDelta", {size.x, size.y}}}}};
}
// Active unless told otherwise, so an object found inactive after the first frame was switched off
// by the profile and not by the scene.
json plain(const std::string& name, bool active = true) { return {{"name", name}, {"active", active}}; }
json element(const std::string& name, json r) { return {{"name", name}, {"components", {std::move(r)}}}; }

// A menu canvas with every object StartBuild switches; its fields by name.
json startBuildFields() {
    // Each path must name an object that menuScene builds. Single references are plain strings,
    // groups are arrays, and "components" is an object wrapping an array of its own.
    return {{"components", {{"gameObjectComponents", {"Objects/Group"}}}},
            {"creditCardItens", {"Objects/Shop"}},
            {"quitButton", "Canvas/Quit"},
            {"shotButton1", "Canvas/Shot1"},
            {"theKindrelButton", "Canvas/Kindrel"},
            {"mainMenuItens", {"Objects/Main"}},
            {"policyText", "Objects/PolicyText"},
            {"restoreText", "Objects/RestoreText"},
            {"policyButton", "Objects/PolicyButton"},
            {"restoreButton", "Objects/RestoreButton"},
            {"languageLabel", "Objects/LanguageLabel"},
            {"languageButton", "Objects/LanguageButton"},
            {"languageInitialize", "Objects/LanguageInitialize"},
            {"shotButton2", "Objects/Shot2"},
            {"coinMain", {"Canvas/Coins/Raised", "Canvas/Coins/Flat"}},
            {"videoAds", "Objects/VideoAds"},
            {"videoAdsInitialize", "Objects/VideoAdsInitialize"},
            {"quartesSdk", "Objects/Quartes"},
            {"quartesSdkInitialize", "Objects/QuartesInitialize"},
            {"adMobInterstitial", "Objects/AdMob"},
            {"scutiManager", "Objects/Scuti"},
            {"crazyGames", "Objects/Portal"}};
}

// The objects are built whatever the fields say, so a test can drop or spoil one field and know
// that any refusal comes from that reference and not from an object missing in the scene.
std::string menuScene(const json& fields) {
    json objects = json::array();
    for (const char* n : {"Group", "Shop", "Main", "PolicyText", "RestoreText", "PolicyButton", "RestoreButton",
                          "LanguageLabel", "LanguageButton", "LanguageInitialize", "Shot2", "VideoAds",
                          "VideoAdsInitialize", "Quartes", "QuartesInitialize", "AdMob", "Scuti", "Portal"})
        objects.push_back(plain(n));
    // Coin panel elements stretched along the bottom: offsetMin y 10 and 0.
    json raised = element(
        "Raised",
        {{"type", "RectTransform"},
         {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"offsetMin", {7, 10}}, {"offsetMax", {-7, 40}}}}});
    // Flat has an offset of 0 to tell scaling from adding: 0 * 2.6 stays 0, while a lift by a
    // fixed amount would move it.
    json flat = element(
        "Flat",
        {{"type", "RectTransform"},
         {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"offsetMin", {3, 0}}, {"offsetMax", {-3, 20}}}}});
    // Shot1 and Kindrel differ in anchor, pivot and size (top left with a corner pivot, bottom
    // right with a centred one), so a position carried over in the wrong frame of reference gives
    // different numbers.
    json canvas = {
        {"name", "Canvas"},
        {"components", {{{"type", "Canvas"}, {"fields", {{"referenceResolution", {1920, 1080}}}}}}},
        {"children",
         {{{"name", "Quit"}, {"components", {rect({1, 0}, {-60, 60}), {{"type", "Image"}}, {{"type", "Button"}}}}},
          element("Shot1", rect({0, 1}, {30, -70}, {120, 120}, {0, 1})),
          element("Kindrel", rect({1, 0}, {200, 5})),
          {{"name", "Coins"},
           {"components", {rect({0.5f, 0.5f}, {0, 0}, {400, 100})}},
           {"children", {raised, flat}}}}}};
    json scene = {{"name", "menu"},
                  {"objects",
                   {{{"name", "Objects"}, {"children", objects}},
                    canvas,
                    {{"name", "Build"}, {"components", {{{"type", "StartBuild"}, {"fields", fields}}}}}}}};
    return scene.dump();
}

// In the loop below each field has the same name as its object under "Objects". levelScene relies
// on this, as it names the objects after the keys.
json uiBuildFields() {
    json f = {{"components", {{"gameObjectComponents", {"Objects/Group"}}}},
              {"buttonPoints", "Canvas/Lose/Points"},
              {"buttonPointsPositionX", -150}};
    for (const char* n : {"buttonLoseVideoAds", "buttonLoseAdmob", "buttonLoseCrazyGames", "textAds",
                          "languageInitialize", "buttonWinVideoAds", "buttonWinAdmob", "joystick", "jumpButton",
                          "videoAdsRewardedWin", "videoAdsRewardedLose", "adMobRewarded", "adMobRewarded2",
                          "crazyGamesAds", "crazyGamesRewardedWin", "crazyGamesRewardedLose"})
        f[n] = std::string("Objects/") + n;
    return f;
}

// As in menuScene, the objects don't depend on the fields passed in: they come from a fresh,
// complete set, so a field erased by the caller still has its object in the scene.
std::string levelScene(const json& fields) {
    json objects = json::array({plain("Group")});
    // Kept in a named variable because items() refers to the json it is called on; a temporary
    // would be gone before the loop body ran.
    const json all = uiBuildFields();
    // rfind with position 0 is a starts-with test. It passes over the points button, which lives
    // under the canvas, and is_string keeps the group and the number -150 away from
    // get<std::string>.
    for (auto& [key, value] : all.items())
        if (value.is_string() && value.get<std::string>().rfind("Objects/", 0) == 0) objects.push_back(plain(key));
    // The points button sits low on the right of an off-centre panel, 3 units out of the screen plane.
    json points = element("Points", rect({1, 0}, {-120, 80}, {200, 90}, {0.5f, 0.5f}));
    // Only the z of 3 matters here: x and y follow from the anchors, as the expected (555, -220,
    // 3) of an unmoved button shows.
    points["position"] = {0, 0, 3};
    // The panel's offset (100, 40) and its pivot at a quarter make the button's local, anchored
    // and canvas x three different numbers. Writing -150 to the anchored x, for instance, would
    // give a local x of 675 - 150 = 525 instead of -150.
    json lose = {{"name", "Lose"},
                 {"components", {rect({0.5f, 0.5f}, {100, 40}, {900, 600}, {0.25f, 0.5f})}},
                 {"children", {points}}};
    json canvas = {{"name", "Canvas"},
                   {"components", {{{"type", "Canvas"}, {"fields", {{"referenceResolution", {1920, 1080}}}}}}},
                   {"children", {lose}}};
    json scene = {{"name", "1"},
                  {"objects",
                   {{{"name", "Objects"}, {"children", objects}},
                    canvas,
                    {{"name", "Build"}, {"components", {{{"type", "UIBuild"}, {"fields", fields}}}}}}}};
    return scene.dump();
}

// Puts all load errors into one text, so that a test can look for a message without knowing which
// error carries it.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The edition is set before the load, so that both creation and the start steps of the first frame
// see it. A failed load is reported here but doesn't end the test; callers wrap the call in
// ASSERT_TRUE so as not to go on to components that were never created.
bool loadAs(TestWorld& world, Edition e, const std::string& scene) {
    world.runtime().service<game::BuildEdition>().edition = e;
    if (!world.load(scene)) {
        ADD_FAILURE() << ::testing::PrintToString(world.loadErrors());
        return false;
    }
    world.step(1);
    return true;
}

// Carries the edition only. Each test makes its own TestWorld, so no scene or edition leaks from
// one case into the next.
class Profiles : public ::testing::TestWithParam<Edition> {};

TEST_P(Profiles, TheCoinPanelIsLiftedBy2Point6OncePerLoadAndAZeroOffsetStaysZero) {
    TestWorld world;
    for (int load = 0; load < 2; ++load) {  // a reload starts again from the designed offsets
        SCOPED_TRACE(load);
        // Loaded twice into the same world on purpose: a lift that built up over loads would give
        // 10 * 2.6 * 2.6 = 67.6 the second time instead of 26. The components are looked up after
        // each load and not kept across it.
        ASSERT_TRUE(loadAs(world, GetParam(), menuScene(startBuildFields())));
        auto* raised = world.component<RectTransform>("Canvas/Coins/Raised");
        auto* flat = world.component<RectTransform>("Canvas/Coins/Flat");
        // The bottom edge goes from 10 to 26 while the top stays at 40, so the element's height
        // shrinks from 30 to 14. The product is written in float, as the comparison is exact.
        EXPECT_EQ(raised->offsetMin(), (Vec2{7, 10 * 2.6f}));
        EXPECT_EQ(raised->offsetMax(), (Vec2{-7, 40}));  // only the lower-left edge moves
        EXPECT_EQ(flat->offsetMin(), (Vec2{3, 0}));
    }
}

TEST_P(Profiles, TheCharactersButtonLandsExactlyOnTheShareButtonOnDesktopAndWeb) {
    TestWorld world;
    ASSERT_TRUE(loadAs(world, GetParam(), menuScene(startBuildFields())));
    auto* kindrel = world.component<RectTransform>("Canvas/Kindrel");
    const bool mobile = GetParam() == Edition::IOS || GetParam() == Edition::Android;
    // (30, -70) is Shot1's own anchored position. Had Kindrel been given just the same point on
    // the canvas while keeping its bottom-right anchor, it would read (30 - 1920, 1080 - 70) =
    // (-1890, 1010) at the reference resolution.
    EXPECT_EQ(kindrel->anchoredPosition(), (mobile ? Vec2{200, 5} : Vec2{30, -70}));
    EXPECT_EQ(world.find("Canvas/Shot1")->activeSelf(), mobile);
}

TEST_P(Profiles, ThePointsButtonTakesItsNewXKeepsItsYAndComesToZ0OnQuillfenAndStandalone) {
    TestWorld world;
    ASSERT_TRUE(loadAs(world, GetParam(), levelScene(uiBuildFields())));
    auto* points = world.component<RectTransform>("Canvas/Lose/Points");
    // Lose is 900 x 600 with its pivot a quarter in: its right edge is 675 from the pivot,
    // its bottom 300 below; the button sits at (675 - 120, -300 + 80).
    const bool moved = GetParam() == Edition::Quillfen || GetParam() == Edition::Standalone;
    EXPECT_EQ(points->localPosition(), (moved ? Vec3{-150, -220, 0} : Vec3{555, -220, 3}));
    // The same place measured from the panel's bottom-right corner, which is at (675, -300) from
    // the pivot: -150 - 675 = -825 and -220 + 300 = 80. The y of 80 is the designed one, so the
    // move touched x alone.
    EXPECT_EQ(points->anchoredPosition(), (moved ? Vec2{-825, 80} : Vec2{-120, 80}));
}

TEST_P(Profiles, TheWinPanelsSecondNetworkButtonEndsInactiveInEveryEdition) {
    TestWorld world;
    ASSERT_TRUE(loadAs(world, GetParam(), levelScene(uiBuildFields())));  // designed active
    EXPECT_FALSE(world.find("Objects/buttonWinVideoAds")->activeSelf());
}

TEST_P(Profiles, WithoutTheOptionalAccountInitializerTheAccountPanelStillHides) {
    json fields = startBuildFields();
    // Only the reference goes; menuScene still builds the object, which is why it can be checked
    // below for having been left alone.
    fields.erase("quartesSdkInitialize");
    TestWorld world;
    ASSERT_TRUE(loadAs(world, GetParam(), menuScene(fields)));
    EXPECT_FALSE(world.find("Objects/Quartes")->activeSelf());
    EXPECT_TRUE(world.find("Objects/QuartesInitialize")->activeSelf());  // left alone
}

// Runs every Profiles test once for each edition in kAllEditions, so an edition added to that list
// must fit the expectations above.
INSTANTIATE_TEST_SUITE_P(Editions, Profiles, ::testing::ValuesIn(game::kAllEditions), editionfixture::editionCaseName);

TEST(ProfileData, EveryRequiredReferenceMissingRefusesTheSceneNamingComponentAndField) {
    struct Case {
        const char* type;
        json fields;
        std::string (*scene)(const json&);
    };
    // Each field set is paired with the scene function that holds its objects; the complete set
    // loads in the tests above, so one missing field is the only thing wrong.
    const std::vector<Case> cases = {{"StartBuild", startBuildFields(), menuScene},
                                     {"UIBuild", uiBuildFields(), levelScene}};
    // Fields this check passes over: the groups, the number for the points button and the account
    // initializer. Any other field added to the two helpers counts as required.
    const std::vector<std::string> optional = {"components", "creditCardItens",      "mainMenuItens",
                                               "coinMain",   "quartesSdkInitialize", "buttonPointsPositionX"};
    int checked = 0;
    for (const Case& c : cases)
        for (auto& [field, value] : c.fields.items()) {
            if (std::find(optional.begin(), optional.end(), field) != optional.end()) continue;
            for (const bool asNull : {false, true}) {  // absent, or given as null
                // Works on a copy, since the loop is still iterating over c.fields.
                json fields = c.fields;
                if (asNull)
                    fields[field] = nullptr;
                else
                    fields.erase(field);
                TestWorld world;
                const std::string scene = c.scene(fields);
                SCOPED_TRACE(std::string(c.type) + "." + field);
                EXPECT_FALSE(world.load(scene));
                const std::string want = std::string(c.type) + " needs the reference '" + field + "', which is not set";
                bool found = false;
                for (const std::string& e : world.loadErrors()) found = found || e.find(want) != std::string::npos;
                EXPECT_TRUE(found) << ::testing::PrintToString(world.loadErrors());
                ++checked;
            }
        }
    // Guards against a loop that silently checks nothing: each of the 34 references is tried
    // absent and as null, 68 loads in all. A new required reference in a helper changes this
    // number.
    EXPECT_EQ(checked, 2 * (17 + 17));  // StartBuild and UIBuild have 17 required references each
}

TEST(ProfileData, ATutorialWithoutItsAnimatorOrAnAnimationSetIsRefused) {
    for (const char* field : {"tutorialAnimator", "keyboardAnimatorController", "touchAnimatorController"}) {
        json fields = {{"tutorialAnimator", "Tutorial"},
                       {"keyboardAnimatorController", "TutorialKeyboard"},
                       {"touchAnimatorController", "TutorialTouch"}};
        // One reference is dropped per round and the other two stay valid, so the error must name
        // the dropped one.
        fields.erase(field);
        json scene = {{"name", "t"},
                      {"objects",
                       {{{"name", "Tutorial"},
                         {"components", {{{"type", "Animator"}, {"fields", {{"controller", "TutorialTouch"}}}}}}},
                        {{"name", "Build"}, {"components", {{{"type", "TutorialBuild"}, {"fields", fields}}}}}}}};
        TestWorld world;
        SCOPED_TRACE(field);
        EXPECT_FALSE(world.load(scene.dump()));
        EXPECT_NE(joined(world.loadErrors()).find(std::string("TutorialBuild needs the reference '") + field + "'"),
                  std::string::npos)
            << ::testing::PrintToString(world.loadErrors());
    }
}

TEST(ProfileData, ABadGroupOfObjectsIsRefusedWithItsPlace) {
    struct Case {
        json value;
        std::string message;
    };
    // The places are JSON pointers with indices from 0, so the null in second position is reported
    // at /1. A misspelt key is refused by name, even with an empty list as its value.
    const std::vector<Case> cases = {
        {json::array(), "/components: expected an object {\"gameObjectComponents\": [...]}, got an array"},
        {{{"gameObjectComponents", {"Objects/Group", nullptr}}},
         "/components/gameObjectComponents/1: expected an object path, got null"},
        {{{"gameObjectComponents", {"Nowhere"}}}, "/components/gameObjectComponents/0: no object at 'Nowhere'"},
        {{{"gameObjectComponents", "Objects/Group"}}, "/components/gameObjectComponents: expected an array"},
        {{{"gameObjectsComponents", json::array()}}, "unknown field 'gameObjectsComponents' of BuildComponents"},
    };
    for (const Case& c : cases) {
        json fields = uiBuildFields();
        fields["components"] = c.value;
        TestWorld world;
        SCOPED_TRACE(c.value.dump());
        EXPECT_FALSE(world.load(levelScene(fields)));
        EXPECT_NE(joined(world.loadErrors()).find(c.message), std::string::npos)
            << ::testing::PrintToString(world.loadErrors());
    }
}

// Only the refusal and the presence of some error are checked; the wording is left open.
TEST(ProfileData, TheBaseProfileCannotBePlacedInAScene) {
    json scene = {{"name", "t"}, {"objects", {{{"name", "Build"}, {"components", {{{"type", "BuildManager"}}}}}}}};
    TestWorld world;
    EXPECT_FALSE(world.load(scene.dump()));
    EXPECT_FALSE(world.loadErrors().empty());
}

}  // namespace
