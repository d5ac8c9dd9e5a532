// Parallax layers: their goal for the camera's x, the share of the gap per step, bad data.
#include "support/TestWorld.hpp"

#include "camera/Parallaxe.hpp"

#include <gtest/gtest.h>

using namespace platform;
using game::Parallaxe;
using testsupport::TestWorld;

namespace {
// A camera with a Cam (no anchor template: nothing to follow) at camX, and layers
// "L0".. at their designed places with the given factors.
std::string parallaxScene(float camX, const std::vector<Vec3>& layers, const std::string& factors) {
    // Both strings grow in step, one entry per layer. Each object ends with a comma because the
    // Background object follows, while a path puts its comma in front from the second on: two
    // layers give "L0", "L1".
    std::string objects, paths;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Vec3 p = layers[i];
        objects += R"({"name": "L)" + std::to_string(i) + R"(", "position": [)" + std::to_string(p.x) + ", " +
                   std::to_string(p.y) + ", " + std::to_string(p.z) + "]},";
        paths += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
    }
    // Background stands before Camera in the list, so Parallaxe has to find a camera that comes
    // after it in the scene.
    return R"({"name": "s", "objects": [)" + objects + R"(
        {"name": "Background", "components": [{"type": "Parallaxe",
            "fields": {"Camadas": [)" +
           paths + R"(], "multiplicadores": )" + factors + R"(}}]},
        {"name": "Camera", "position": [)" +
           std::to_string(camX) + R"(, 1, -10],
         "components": [{"type": "Cam"}]}]})";
}
}  // namespace

TEST(Parallaxe, OnCreationEachLayerTakesItsFactorOfTheCameraXAndKeepsItsHeight) {
    TestWorld world;
    // With the camera at 20 the factors give 10, 20, 0 and 5. The designed x plays no part in the
    // result, and the designed depth is replaced by 0.
    ASSERT_TRUE(world.load(parallaxScene(20, {{7, 3, 4}, {-2, -1, 1}, {5, 0.5f, 0}, {1, 2, 3}}, "[0.5, 1, 0, 0.25]")))
        << testing::PrintToString(world.loadErrors());
    // No step has run yet, so the layers must already be in place when the load returns; otherwise
    // the first frame would show them at their designed positions.
    EXPECT_EQ(world.find("L0")->transform().position(), (Vec3{10, 3, 0}));
    EXPECT_EQ(world.find("L1")->transform().position(), (Vec3{20, -1, 0})) << "factor 1 stays with the camera";
    EXPECT_EQ(world.find("L2")->transform().position(), (Vec3{0, 0.5f, 0})) << "factor 0 pins it at x = 0";
    EXPECT_EQ(world.find("L3")->transform().position(), (Vec3{5, 2, 0}));
    // The scene sets no cam field; the component found the camera object itself.
    EXPECT_EQ(world.component<Parallaxe>("Background")->cam.get(), world.find("Camera"));
    EXPECT_TRUE(world.errorLines().empty()) << testing::PrintToString(world.errorLines());
}

TEST(Parallaxe, EachPhysicsStepCoversTwentyTimesTheRealFrameTimeOfTheGap) {
    struct Case {
        int fps;
        float timeScale;
        float fraction;  // of the gap after the first physics step
    };
    // The share is 20 times the frame time: 1/60 gives 1/3 and 1/30 gives 2/3. At 20 fps it is
    // exactly 1, and at 10 fps it would be 2 but is held at 1. The last case halves the time scale
    // and still expects 1/3.
    const Case cases[] = {
        {60, 1, 1.f / 3}, {30, 1, 2.f / 3}, {20, 1, 1}, {10, 1, 1}, {60, 0.5f, 1.f / 3},  // real frame time, not scaled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, time scale " << c.timeScale);
        TestWorld world;
        ASSERT_TRUE(world.load(parallaxScene(0, {{0, 3, 0}}, "[0.5]")));
        world.time().setTimeScale(c.timeScale);
        // Moved after the load, when the layer already stands at 0, so the full gap of 10 is still
        // open.
        world.find("Camera")->transform().setPosition({20, 1, -10});  // goal x: 10
        // A frame at 60 fps is shorter than a physics step, so the first frame may run none; the
        // loop goes on until the counter moves.
        const int64_t before = world.time().physicsStepCount();
        while (world.time().physicsStepCount() == before) world.step(1, 1.0 / c.fps);
        const int64_t steps = world.time().physicsStepCount() - before;
        const float x = world.find("L0")->transform().position().x;
        // Long frames can hold several physics steps, so the count is asserted only where a second
        // step would change the result. Once the share is 1 the first step lands and further ones
        // change nothing.
        if (c.fraction < 1) {
            ASSERT_EQ(steps, 1);
            EXPECT_NEAR(x, 10 * c.fraction, 1e-4);
        } else {
            EXPECT_EQ(x, 10) << "lands on the goal";
        }
        EXPECT_EQ(world.find("L0")->transform().position().y, 3);
    }
}

TEST(Parallaxe, AThirdOfTheRemainingGapEveryStepAtSixtyFramesASecond) {
    TestWorld world;
    ASSERT_TRUE(world.load(parallaxScene(0, {{0, 3, 0}}, "[0.5]")));
    world.find("Camera")->transform().setPosition({20, 1, -10});
    float expected = 0;
    int64_t seen = world.time().physicsStepCount();
    for (int frame = 0; frame < 30; ++frame) {
        world.step(1, 1.0 / 60);
        // The expected value advances once per physics step, not per frame, so a frame without a
        // step adds nothing. It runs 0, 3.33, 5.56 and so on toward 10.
        for (; seen < world.time().physicsStepCount(); ++seen) expected += (10 - expected) / 3;
        EXPECT_NEAR(world.find("L0")->transform().position().x, expected, 1e-4) << "frame " << frame;
    }
    EXPECT_GT(expected, 9.9f);
}

TEST(Parallaxe, LayersStandStillWhileTheGameIsPaused) {
    TestWorld world;
    ASSERT_TRUE(world.load(parallaxScene(0, {{0, 3, 0}}, "[0.5]")));
    world.time().setTimeScale(0);
    world.find("Camera")->transform().setPosition({20, 1, -10});
    world.step(60);
    EXPECT_EQ(world.find("L0")->transform().position().x, 0);
}

TEST(Parallaxe, StepFractionIsTwentyPerSecondOfFrameClampedToOne) {
    struct Case {
        float seconds, fraction;
    };
    // 0.025 seconds gives 0.5 and 0.05 reaches the limit of 1. Without that limit 0.3 would give 6
    // and throw the layer far past its goal; a negative time must give 0, not a step backward.
    for (Case c : {Case{0, 0}, Case{0.01f, 0.2f}, Case{0.025f, 0.5f}, Case{0.05f, 1}, Case{0.3f, 1}, Case{-1, 0}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_NEAR(Parallaxe::stepFraction(c.seconds), c.fraction, 1e-6);
    }
}

TEST(Parallaxe, MoreLayersThanFactorsIsReportedAndTheExtraLayerIsLeftAlone) {
    TestWorld world;
    ASSERT_TRUE(world.load(parallaxScene(20, {{7, 3, 4}, {5, 1, 2}}, "[0.5]")));
    // One line for the whole load, and it names both the object and the field, so whoever edits
    // the scene can find the short list.
    ASSERT_EQ(world.errorLines().size(), 1u);
    EXPECT_NE(world.errorLines()[0].find("Background"), std::string::npos) << world.errorLines()[0];
    EXPECT_NE(world.errorLines()[0].find("multiplicadores"), std::string::npos) << world.errorLines()[0];
    world.step(10);
    EXPECT_EQ(world.find("L0")->transform().position(), (Vec3{10, 3, 0}));
    // Without a factor the layer is not touched at all: even its depth of 2 stays, where a layer
    // with a factor is set to 0.
    EXPECT_EQ(world.find("L1")->transform().position(), (Vec3{5, 1, 2}));
}
