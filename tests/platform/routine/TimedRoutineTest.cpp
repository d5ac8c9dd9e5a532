// Timed routines: waits of scaled and real time, physics steps, and owners.
#include "support/TestWorld.hpp"

#include "platform/reflect/Registry.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::TestWorld;

namespace {
// Starts one routine of the chosen kind on start and counts its resumptions.
class Waiter : public Component {
public:
    int32_t kind = 0;  // 0 scaled, 1 real, 2 physics step, 3 next frame
    // Read by kinds 0 and 1; the other two waits take no duration.
    float seconds = 0.5f;
    // Each routine passes one wait and then ends, so this is also the number of routines that
    // finished.
    int32_t resumed = 0;
    // Unscaled time of the latest resumption, or -1 while none has happened.
    double finishedAt = -1;
    void start() override { startRoutine(body()); }
    TimedRoutine body() {
        switch (kind) {
            case 0: co_await WaitSeconds{seconds}; break;
            case 1: co_await WaitRealSeconds{seconds}; break;
            case 2: co_await NextPhysicsStep{}; break;
            default: co_await NextFrame{}; break;
        }
        ++resumed;
        finishedAt = runtime().time().unscaledTime();
    }
};

// Its routine has no end of its own, so a drop in the running count must come from the runtime
// ending it.
class Ticker : public Component {
public:
    int32_t ticks = 0;
    void start() override { startRoutine(loop()); }
    TimedRoutine loop() {
        for (;;) {
            co_await NextFrame{};
            // Counted after the wait, so a routine that is ended while suspended adds nothing
            // more.
            ++ticks;
        }
    }
};
}  // namespace

// Scene text finds these types by the registered strings. The steady-state test's scene uses both
// names too, so renaming one here breaks that scene as well.
PLATFORM_REGISTER(RoutineTestComponents) {
    r.component<Waiter>("TestWaiter").field("kind", &Waiter::kind).field("seconds", &Waiter::seconds);
    r.component<Ticker>("TestTicker");
}

namespace {
// std::to_string writes six decimals, so 0.7f becomes 0.700000, enough for the lengths used here
// to load as the same float.
std::string scene(int kind, float seconds = 0.5f) {
    return R"({"name": "s", "objects": [{"name": "W", "components": [{"type": "TestWaiter", "fields": {"kind": )" +
           std::to_string(kind) + R"(, "seconds": )" + std::to_string(seconds) + "}}]}]}";
}
}  // namespace

TEST(TimedRoutine, ScaledAndRealWaitsEndOnTheFrameTheirTimeIsReached) {
    struct Case {
        int kind;
        float timeScale;
        float seconds;
        // For example 0.7 s * 60 = 42, 0.5 s * 60 = 30 and 0.1 s * 60 = 6.
        int frames;  // of 1/60 s after the start that reach `seconds`
        // False for the scaled wait at time scale 0, whose clock stands still; the real wait at
        // scale 0 must still end.
        bool expectDone;
    };
    // Sums of 1/60 s round differently for each length: every one must end on its own frame.
    for (Case c : {Case{0, 1.f, 0.7f, 42, true}, Case{0, 0.f, 0.7f, 42, false}, Case{1, 1.f, 0.7f, 42, true},
                   Case{1, 0.f, 0.7f, 42, true}, Case{0, 1.f, 0.5f, 30, true}, Case{1, 1.f, 0.5f, 30, true},
                   Case{0, 1.f, 0.1f, 6, true}, Case{1, 1.f, 0.1f, 6, true}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " time scale " << c.timeScale << " seconds "
                                        << c.seconds);
        TestWorld world;
        ASSERT_TRUE(world.load(scene(c.kind, c.seconds)));
        // The scale is set before the first step, so it already applies when the wait begins.
        world.time().setTimeScale(c.timeScale);
        world.step();  // start: the wait begins on frame 0
        auto* w = world.component<Waiter>("W");
        // Stops one frame short, after 41 of 42 for 0.7 s, to catch a wait that ends early through
        // rounding.
        world.step(c.frames - 1);
        EXPECT_EQ(w->resumed, 0);
        world.step(1);
        EXPECT_EQ(w->resumed, c.expectDone ? 1 : 0);
        // A finished routine must not resume a second time, and a scaled wait at scale 0 must
        // still be pending.
        world.step(100);
        EXPECT_EQ(w->resumed, c.expectDone ? 1 : 0);
    }
}

TEST(TimedRoutine, TimeScaleZeroStopsPhysicsStepsAndThePhysicsWait) {
    TestWorld world;
    ASSERT_TRUE(world.load(scene(2)));
    world.time().setTimeScale(0);
    world.step(30);
    // Thirty frames at scale 0 add no scaled time, so no physics step falls due and the waiter has
    // nothing to wake it.
    EXPECT_EQ(world.time().physicsStepCount(), 0);
    EXPECT_EQ(world.component<Waiter>("W")->resumed, 0);
    world.time().setTimeScale(1);
    world.step(2);  // 2/60 s = at least one 0.02 s step
    EXPECT_GE(world.time().physicsStepCount(), 1);
    EXPECT_EQ(world.component<Waiter>("W")->resumed, 1);
}

TEST(TimedRoutine, DeactivatingOrDestroyingTheOwnerEndsItsRoutinesForGood) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        TestWorld world;
        ASSERT_TRUE(world.load(R"({"name": "s", "objects": [{"name": "T", "components": [{"type": "TestTicker"}]}]})"));
        world.step(3);
        auto* t = world.component<Ticker>("T");
        const int ticks = t->ticks;
        EXPECT_GT(ticks, 0);
        EXPECT_EQ(world.runtime().routines().running(), 1u);
        if (destroy)
            world.scene().destroy(t->object());
        else
            t->object().setActive(false);
        // Checked before any further step: the routine has to end inside the destroy or setActive
        // call itself.
        EXPECT_EQ(world.runtime().routines().running(), 0u);
        // After destruction t must not be read again, because the object is freed when the next
        // frame ends.
        if (!destroy) {
            world.step(5);
            EXPECT_EQ(t->ticks, ticks);
            t->object().setActive(true);  // not resumed: a new start would be needed
            world.step(5);
            EXPECT_EQ(t->ticks, ticks);
        } else {
            world.step(5);
        }
    }
}

TEST(TimedRoutine, StartingAndEndingRoutinesReusesFrames) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [{"name": "W", "components": [{"type": "TestWaiter", "fields": {"kind": 3}}]}]})"));
    world.step(3);
    auto* w = world.component<Waiter>("W");
    // The first routine has finished by now, so its block is already part of this baseline.
    const std::size_t held = FramePool::blocksHeld();
    for (int i = 0; i < 100; ++i) {
        // Called directly, which starts another routine on the same component. The step that
        // follows finishes it, so at most one is pending at a time.
        w->start();  // a new routine each time
        world.step();
    }
    // One routine came from the normal start and 100 from the loop.
    EXPECT_EQ(w->resumed, 101);
    // An unchanged count means that each new routine took a block given back by an earlier one.
    EXPECT_EQ(FramePool::blocksHeld(), held);
}
