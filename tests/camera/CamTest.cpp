// The camera's follow anchor: made by Cam at the player's x and at the height that keeps the camera
// where the level placed it, then tracking x only.
#include "support/TestWorld.hpp"

#include "camera/Cam.hpp"
#include "camera/FollowObject.hpp"
#include "platform/camera/CameraRig.hpp"
#include "player/Player.hpp"

#include <gtest/gtest.h>

using namespace platform;
using game::Cam;
using testsupport::TestWorld;

namespace {
// The template's own position differs from the expected start on all three axes, so a test that
// finds (12, 0, 0) proves the anchor was placed and did not just keep its template values.
const char* kAnchorTemplate = R"({"name": "Anchor", "object": {"name": "Cam Anchor",
    "position": [4, 9, 2], "components": [{"type": "FollowObject"}]}})";

// A player at (12, 3) turned by 30 degrees, and a camera rig with Cam.
std::string camScene(const std::string& camFields = R"({"toFollow": "Anchor"})") {
    return R"({"name": "s", "objects": [
        {"name": "Camera", "position": [0, 5, -10], "components": [
            {"type": "CameraRig", "fields": {"offset": [0, 1], "damping": [0, 0]}},
            {"type": "Cam", "fields": )" +
           camFields + R"(}]},
        {"name": "Hero", "tag": "Player", "position": [12, 3], "rotation": 30,
         "components": [{"type": "Animator", "fields": {"controller": "Character0"}}, {"type": "Player", "fields": {"myFeet": "Hero/Feet", "anim": "#self"}}],
         "children": [{"name": "Feet", "position": [0, -0.5]}]}]})";
}

// The template has to be added before the load, since Cam names it in toFollow. The constructor
// uses EXPECT because ASSERT returns from the function, which a constructor does not allow. The
// pointers refer to objects in the world's scene and are not owned here.
struct CamWorld {
    TestWorld world;
    Cam* cam = nullptr;
    SceneObject* hero = nullptr;
    explicit CamWorld(const std::string& scene = camScene()) {
        world.addTemplate("Anchor", kAnchorTemplate);
        EXPECT_TRUE(world.load(scene)) << testing::PrintToString(world.loadErrors());
        cam = world.component<Cam>("Camera");
        hero = world.find("Hero");
    }
    // Searched anew on each call because the anchor does not exist until Cam has started; before
    // that the result is null.
    SceneObject* anchor() const { return world.find("Cam Anchor"); }
};
}  // namespace

TEST(Cam, AtStartTheAnchorIsMadeAtThePlayersXBelowTheCameraByTheRigsOffsetAndHandedToTheRig) {
    CamWorld w;
    ASSERT_EQ(game::Player::Instance(w.world.runtime()), w.hero->getComponent<game::Player>());
    w.world.step(1, 0.01);  // start, no physics step yet
    SceneObject* anchor = w.anchor();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(w.cam->anchor(), anchor);
    // The camera stands at height 5 and aims 1 above its target: the anchor is made at 4, depth 0.
    EXPECT_EQ(anchor->transform().position(), (Vec3{12, 4, 0}));
    EXPECT_FLOAT_EQ(anchor->transform().rotation(), 30);
    auto* rig = w.world.component<CameraRig>("Camera");
    EXPECT_EQ(w.cam->cine.get(), rig);
    EXPECT_EQ(rig->getTarget(), anchor);
    EXPECT_EQ(w.world.find("Camera")->transform().position(), (Vec3{12, 5, -10})) << "at the height it was placed";
}

TEST(Cam, TheAnchorTakesThePlayersXEveryPhysicsStepAndKeepsItsHeight) {
    CamWorld w;
    w.world.step(1, 0.01);
    w.hero->transform().setPosition({20, 7, 0});
    w.world.step(1, 0.005);  // no physics step: the anchor waits
    EXPECT_EQ(w.anchor()->transform().position(), (Vec3{12, 4, 0}));
    w.world.step(1, 0.02);
    EXPECT_EQ(w.anchor()->transform().position(), (Vec3{20, 4, 0})) << "x only";
    EXPECT_EQ(w.world.find("Camera")->transform().position(), (Vec3{20, 5, -10})) << "the rig follows the anchor";

    // Its height is whatever it has: moved by hand, it stays there.
    w.anchor()->transform().setPosition({20, 2, 5});
    w.hero->transform().setPosition({-3, 0, 0});
    w.world.step(1, 0.02);
    EXPECT_EQ(w.anchor()->transform().position(), (Vec3{-3, 2, 0}));
}

TEST(Cam, TheAnchorStandsStillWhileTheGameIsPaused) {
    CamWorld w;
    w.world.step(1, 0.01);
    w.world.time().setTimeScale(0);
    w.hero->transform().setPosition({30, 0, 0});
    w.world.step(30);
    EXPECT_EQ(w.anchor()->transform().position(), (Vec3{12, 4, 0}));
}

TEST(Cam, WithoutAPlayerNoAnchorIsMadeAndTheSceneSaysWhy) {
    TestWorld world;
    world.addTemplate("Anchor", kAnchorTemplate);
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [
        {"name": "Camera", "components": [{"type": "CameraRig"}, {"type": "Cam", "fields": {"toFollow": "Anchor"}}]}]})"));
    world.step(3);
    EXPECT_EQ(world.find("Cam Anchor"), nullptr);
    EXPECT_EQ(world.component<CameraRig>("Camera")->getTarget(), nullptr);
    // Three frames produce one line, so the missing player is reported once and not again each
    // frame.
    ASSERT_EQ(world.errorLines().size(), 1u);
    EXPECT_NE(world.errorLines()[0].find("no player"), std::string::npos) << world.errorLines()[0];
}
