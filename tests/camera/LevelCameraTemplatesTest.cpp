// The level's camera rig, parallax background and frame-rate label, put together
// from the game's own templates the way a level scene uses them.
#include "support/TestWorld.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::TestWorld;

namespace {
// The overrides give the toggle its targets as full scene paths. Enable hides the Show button,
// reveals the Hide button and shows the label; Disable does the reverse. A renamed object or a
// changed parent has to be followed in these paths as well, or the toggle loses its targets.
const char* kLevelLikeScene = R"({"name": "1", "objects": [
    {"template": "CameraRig"},
    {"template": "ParallaxBackground"},
    {"name": "Hero", "tag": "Player", "position": [0, 1],
     "components": [{"type": "Animator", "fields": {"controller": "Character0"}}, {"type": "Player", "fields": {"myFeet": "Hero/Feet", "anim": "#self"}}],
     "children": [{"name": "Feet", "position": [0, -0.5]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"template": "FpsLabel"},
        {"name": "Pause Panel", "components": [{"type": "RectTransform"}], "children": [
            {"template": "FpsToggle", "overrides": {"UIMisc": {
                "Enable": [
                    {"target": "Canvas/Pause Panel/FPS Toggle/Show FPS", "method": "SceneObject.SetActive", "arg": false},
                    {"target": "Canvas/Pause Panel/FPS Toggle/Hide FPS", "method": "SceneObject.SetActive", "arg": true},
                    {"target": "Canvas/FPS Label", "method": "UIMisc.ShowElement"}],
                "Disable": [
                    {"target": "Canvas/Pause Panel/FPS Toggle/Show FPS", "method": "SceneObject.SetActive", "arg": true},
                    {"target": "Canvas/Pause Panel/FPS Toggle/Hide FPS", "method": "SceneObject.SetActive", "arg": false},
                    {"target": "Canvas/FPS Label", "method": "UIMisc.HideElement"}]}}}]}]}]})";
}  // namespace

TEST(LevelCameraTemplates, TheCameraFollowsTheWalkingPlayerAndEachLayerScrollsAtItsOwnRate) {
    TestWorld world;
    ASSERT_TRUE(world.load(kLevelLikeScene)) << testing::PrintToString(world.loadErrors());
    SceneObject* hero = world.find("Hero");
    SceneObject* camera = world.find("Main Camera");
    world.step();
    // Taken while the player still stands at x = 0, so the whole x of 2 comes from the rig and
    // none of it from following.
    const Vec3 framed = camera->transform().position();
    EXPECT_FLOAT_EQ(framed.x, 2) << "the rig's look-ahead";
    EXPECT_FLOAT_EQ(framed.y, 2) << "the anchor sits at height 0; the rig looks 2 above it";
    EXPECT_EQ(framed.z, -10);

    // Walk right at 5 units a second for 6 seconds.
    for (int i = 0; i < 360; ++i) {
        // 360 frames of 5/60 units make 30 units. Height and depth are read back and written
        // unchanged, so the test drives x alone and leaves the rest to the scene.
        const Vec3 p = hero->transform().position();
        hero->transform().setPosition({p.x + 5.f / 60, p.y, p.z});
        world.step();
    }
    const float camX = camera->transform().position().x;
    // The player ends at 30 and the look-ahead adds 2, so an undamped camera would stand at 32;
    // the tolerance of 2 leaves room for the lag.
    EXPECT_NEAR(camX, 30 + 2, 2.f) << "close behind the player, with the damping's lag";
    EXPECT_FLOAT_EQ(camera->transform().position().y, 2) << "the anchor tracks x only";

    struct Layer {
        const char* path;
        float factor;
    };
    // Starts far above any real position so the first layer passes the order check. The layers are
    // listed by falling factor, and each x must therefore be smaller than the one before.
    float lastX = 1e9f;
    for (Layer l : {Layer{"Parallax Background/Sky", 1}, Layer{"Parallax Background/Clouds", 0.9f},
                    Layer{"Parallax Background/Far Hills", 0.75f}, Layer{"Parallax Background/Near Hills", 0.5f}}) {
        SCOPED_TRACE(l.path);
        const float x = world.find(l.path)->transform().position().x;
        // With the camera near 32 the goals are about 32, 28.8, 24 and 16. The tolerance of 5
        // percent, about 1.6, allows for layers that ease toward a goal still moving; sky and
        // clouds lie only 3.2 apart, so the order needs its own check below.
        EXPECT_NEAR(x, l.factor * camX, 0.05f * camX);
        EXPECT_LT(x, lastX) << "nearer layers lag further behind";
        lastX = x;
    }
    EXPECT_TRUE(world.errorLines().empty()) << testing::PrintToString(world.errorLines());
}

TEST(LevelCameraTemplates, ThePauseToggleShowsAndHidesTheFrameRateLabel) {
    TestWorld world;
    ASSERT_TRUE(world.load(kLevelLikeScene)) << testing::PrintToString(world.loadErrors());
    SceneObject* label = world.find("Canvas/FPS Label");
    SceneObject* show = world.find("Canvas/Pause Panel/FPS Toggle/Show FPS");
    SceneObject* hide = world.find("Canvas/Pause Panel/FPS Toggle/Hide FPS");
    world.step();
    EXPECT_FALSE(label->activeSelf()) << "hidden until the player asks for it";
    EXPECT_TRUE(show->activeSelf());
    EXPECT_FALSE(hide->activeSelf());

    world.time().setTimeScale(0);  // the pause panel is open
    // The results are read with no step in between, so the press has to run its whole list of
    // calls at once, even at time scale 0.
    ASSERT_TRUE(show->getComponent<Button>()->press());
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(show->activeSelf());
    EXPECT_TRUE(hide->activeSelf());
    world.step(1, 0.016);
    // 1 / 0.016 is 62.5, and the label shows 62, not 63. It also updates while the time scale is
    // 0, so the rate must come from real frame time.
    EXPECT_EQ(label->getComponent<Text>()->text(), "FPS: 62");

    // The Hide button became active through the first press; this second press has to restore all
    // three objects to their starting state.
    ASSERT_TRUE(hide->getComponent<Button>()->press());
    EXPECT_FALSE(label->activeSelf());
    EXPECT_TRUE(show->activeSelf());
    EXPECT_FALSE(hide->activeSelf());
}
