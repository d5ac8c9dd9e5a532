// The follow camera: offset, dead zone, damping at any frame rate, and when it moves.
#include "support/TestWorld.hpp"

#include "platform/camera/CameraRig.hpp"
#include "platform/reflect/Registry.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using testsupport::TestWorld;

namespace {
// Moves its object by `velocity` world units per second of scaled time, in update.
class RigTestMover : public Component {
public:
    Vec2 velocity{};
    void update() override {
        // The scaled frame time, so the object stands still while the time scale is zero.
        const float dt = runtime().time().deltaTime();
        const Vec3 p = transform().position();
        transform().setPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
    }
};

// Holds a designer hook that the test invokes.
class RigTestHookHolder : public Component {
public:
    EventHook hook;
};
}  // namespace

// Scene text and hook data reach these components by the names given here, so the JSON in the
// tests must use the same spelling.
PLATFORM_REGISTER(CameraRigTestComponents) {
    r.component<RigTestMover>("RigTestMover").field("velocity", &RigTestMover::velocity);
    r.component<RigTestHookHolder>("RigTestHookHolder").field("hook", &RigTestHookHolder::hook);
}

namespace {
// A camera at depth -10 with a rig, and a target; `rigFields` is the rig's field block.
std::string rigScene(const std::string& rigFields, const std::string& targetExtra = "") {
    // The camera comes first, so a rig that followed before the late step would lag a frame.
    return R"({"name": "s", "objects": [
        {"name": "Camera", "position": [0, 0, -10],
         "components": [{"type": "CameraRig", "fields": )" +
           rigFields + R"(}]},
        {"name": "Target", "position": [5, 2])" +
           targetExtra + R"(}]})";
}

// Loads the rig scene and keeps pointers to its objects. The target pointer is good until the
// scene destroys that object, after which moveTarget must not be called.
struct RigWorld {
    TestWorld world;
    CameraRig* rig = nullptr;
    SceneObject* target = nullptr;
    SceneObject* camera = nullptr;

    explicit RigWorld(const std::string& rigFields, const std::string& targetExtra = "") {
        // EXPECT and not ASSERT, because a fatal check returns from the function and cannot be
        // used in a constructor. After a failed load the test therefore runs on.
        EXPECT_TRUE(world.load(rigScene(rigFields, targetExtra))) << ::testing::PrintToString(world.loadErrors());
        rig = world.component<CameraRig>("Camera");
        target = world.find("Target");
        camera = world.find("Camera");
    }
    Vec3 cam() const { return camera->transform().position(); }
    void moveTarget(float x, float y) { target->transform().setPosition({x, y, 0}); }
};
}  // namespace

TEST(CameraRig, ANewTargetIsFramedAtOnceWithTheOffsetAndTheCameraKeepsItsDepth) {
    RigWorld w(R"({"offset": [1, 3], "damping": [0.5, 0.5]})");
    w.world.step();
    EXPECT_EQ(w.cam(), (Vec3{0, 0, -10})) << "no target yet: the camera stands";
    w.rig->setTarget(w.target);
    w.world.step();
    // Target (5, 2) plus offset (1, 3) gives (6, 5), with the depth of -10 kept. The damping of
    // 0.5 s plays no part, since a new target is framed in one step.
    EXPECT_EQ(w.cam(), (Vec3{6, 5, -10}));
}

TEST(CameraRig, ATargetGivenInTheSceneIsFramedOnTheFirstFrame) {
    RigWorld w(R"({"target": "Target", "damping": [2, 2]})");
    w.world.step();
    // A damping of 2 s would leave the camera almost at the origin after one step, so this
    // position shows that a target from the data is snapped to as well.
    EXPECT_EQ(w.cam(), (Vec3{5, 2, -10}));
}

TEST(CameraRig, WithoutSnappingANewTargetIsPannedTo) {
    RigWorld w(R"({"snapToNewTarget": false, "damping": [0.5, 0.5]})");
    w.rig->setTarget(w.target);
    w.world.step();
    // After one step the camera must lie strictly between its start at the origin and the target,
    // on both axes: it has set out but not arrived.
    const Vec3 c = w.cam();
    EXPECT_GT(c.x, 0);
    EXPECT_LT(c.x, 5);
    EXPECT_GT(c.y, 0);
    EXPECT_LT(c.y, 2);
}

TEST(CameraRig, TheTargetMovesFreelyInsideTheDeadZoneAndIsHeldAtItsEdgeBeyond) {
    struct Case {
        const char* name;
        float dx, dy;        // the target's move from the framed spot
        float camDx, camDy;  // the camera's expected move (no damping)
    };
    // The dead zone reaches 2 to each side and 1 up and down, and the camera moves by what goes
    // beyond it. A move of (-3.5, -2) passes the edges by (-1.5, -1), and a move of exactly (2, 1)
    // leaves the camera where it is.
    const Case cases[] = {
        {"inside the zone", 1.5f, -0.9f, 0, 0},  {"on the edge", 2.f, 1.f, 0, 0},
        {"past the right edge", 3.f, 0.f, 1, 0}, {"past the lower left corner", -3.5f, -2.f, -1.5f, -1},
        {"above only", 0.5f, 4.f, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigWorld w(R"({"target": "Target", "offset": [0, 1], "deadZone": [2, 1], "damping": [0, 0]})");
        w.world.step();
        // The framed spot is the target plus the offset, (5, 2 + 1). The moves below are measured
        // from here, so a wrong start would make each later number meaningless.
        ASSERT_EQ(w.cam(), (Vec3{5, 3, -10}));
        w.moveTarget(5 + c.dx, 2 + c.dy);
        w.world.step();
        EXPECT_NEAR(w.cam().x, 5 + c.camDx, 1e-5);
        EXPECT_NEAR(w.cam().y, 3 + c.camDy, 1e-5);
    }
}

TEST(CameraRig, DampingCoversTheSameGroundInOneSecondAtAnyFrameRate) {
    // Gap of 10 with 0.5 s damping: after 1 s, 10 * (1 - e^-2) covered; after 0.5 s, 10 * (1 - e^-1).
    const float afterOneSecond = 10.f * (1.f - std::exp(-2.f));
    for (int fps : {20, 30, 60, 144}) {
        SCOPED_TRACE(fps);
        RigWorld w(R"({"target": "Target", "damping": [0.5, 0.25]})");
        // The first step snaps the camera to x = 5, so the move to 15 leaves a gap of exactly 10
        // for the damping to close.
        w.world.step(1, 1.0 / fps);
        w.moveTarget(15, 2);
        float lastX = w.cam().x;
        for (int i = 0; i < fps; ++i) {
            w.world.step(1, 1.0 / fps);
            EXPECT_GE(w.cam().x, lastX) << "the camera only approaches";
            EXPECT_LE(w.cam().x, 15.f) << "and never passes the aim";
            lastX = w.cam().x;
        }
        // With a damping of 0.5 s the remaining gap is 10 * e^(-1 / 0.5), about 1.35, so about
        // 8.65 is covered whether the second is cut into 20 steps or 144.
        EXPECT_NEAR(w.cam().x - 5, afterOneSecond, 1e-3);
        EXPECT_NEAR(w.cam().y, 2, 1e-5) << "no gap on y";
    }
}

TEST(CameraRig, EachAxisUsesItsOwnDampingAndZeroSnaps) {
    RigWorld w(R"({"target": "Target", "damping": [0, 1]})");
    w.world.step();
    w.moveTarget(9, 6);
    // One step of 0.1 s: x has no damping and covers its whole gap of 4, while y covers 4 * (1 -
    // e^-0.1), about 0.38, and ends near 2.38.
    w.world.step(1, 0.1);
    EXPECT_FLOAT_EQ(w.cam().x, 9);
    EXPECT_NEAR(w.cam().y, 2 + 4 * (1 - std::exp(-0.1f)), 1e-5);
}

TEST(CameraRig, FollowsInTheLateStepSoTheFrameShowsWhereTheTargetMovedThatFrame) {
    // The target is moved by a component during update, so the camera can match it in the same
    // frame if it follows after every update has run.
    RigWorld w(R"({"target": "Target", "damping": [0, 0]})",
               R"(, "components": [{"type": "RigTestMover", "fields": {"velocity": [6, -3]}}])");
    for (int i = 0; i < 5; ++i) {
        w.world.step();
        const Vec3 t = w.target->transform().position();
        EXPECT_FLOAT_EQ(w.cam().x, t.x);
        EXPECT_FLOAT_EQ(w.cam().y, t.y);
    }
    // Five steps of 1/60 s at 6 units per second add 0.5 to the starting x of 5. This rules out
    // that both stood still and matched for that reason.
    EXPECT_NEAR(w.cam().x, 5.5f, 1e-4);
}

TEST(CameraRig, StandsStillWhileTheTimeScaleIsZero) {
    RigWorld w(R"({"target": "Target", "damping": [0.3, 0.3]})");
    w.world.step();
    w.world.time().setTimeScale(0);
    // Leaves a gap of 15 for the camera to close, so thirty steps without movement come from the
    // stopped time and not from having arrived.
    w.moveTarget(20, 2);
    w.world.step(30);
    EXPECT_EQ(w.cam(), (Vec3{5, 2, -10}));
    w.world.time().setTimeScale(1);
    w.world.step();
    // The gap is still there after the pause, and the camera takes up following again without a
    // new setTarget.
    EXPECT_GT(w.cam().x, 5);
}

TEST(CameraRig, MovesTheNamedCameraObjectAndLeavesItsOwnObjectAlone) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [
        {"name": "Target", "position": [4, 1]},
        {"name": "View", "position": [0, 0, -5]},
        {"name": "Rig", "position": [-1, -1],
         "components": [{"type": "CameraRig", "fields": {"target": "Target", "cameraObject": "View"}}]}]})"))
        << ::testing::PrintToString(world.loadErrors());
    world.step();
    // The depth of -5 comes from View and not from the rig's own object, which stays at its place
    // and merely carries the component.
    EXPECT_EQ(world.find("View")->transform().position(), (Vec3{4, 1, -5}));
    EXPECT_EQ(world.find("Rig")->transform().position(), (Vec3{-1, -1, 0}));
}

TEST(CameraRig, ATargetDestroyedLeavesTheCameraWhereItWas) {
    RigWorld w(R"({"target": "Target", "damping": [0, 0]})");
    w.world.step();
    w.world.scene().destroy(*w.target);
    w.world.step(3);
    // The rig must hand back null and not a pointer to the destroyed object; it then stands as if
    // it had no target and logs no error.
    EXPECT_EQ(w.rig->getTarget(), nullptr);
    EXPECT_EQ(w.cam(), (Vec3{5, 2, -10}));
    EXPECT_TRUE(w.world.errorLines().empty());
}

TEST(CameraRig, SetTargetCanBeWiredInData) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [
        {"name": "Target", "position": [7, 3]},
        {"name": "Camera", "components": [{"type": "CameraRig"}]},
        {"name": "Switch", "components": [{"type": "RigTestHookHolder", "fields": {"hook": [
            {"target": "Camera", "method": "CameraRig.SetTarget", "arg": {"object": "Target"}}]}}]}]})"))
        << ::testing::PrintToString(world.loadErrors());
    // The rig starts without a target, so this step leaves the camera at the origin and the later
    // move can come from the hook alone.
    world.step();
    // The hook finds the method by its name on the Camera object and hands it the scene object
    // that the data calls "Target".
    world.component<RigTestHookHolder>("Switch")->hook.invoke();
    world.step();
    // The Camera object has no position in the data, so its depth is 0 and the rig keeps that too.
    EXPECT_EQ(world.find("Camera")->transform().position(), (Vec3{7, 3, 0}));
}
