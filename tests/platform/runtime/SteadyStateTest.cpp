// A steady-state frame of the game loop allocates nothing on the heap.
#include "support/AllocationCounter.hpp"
#include "support/Recorder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

using testsupport::AllocationScope;
using testsupport::TestWorld;

TEST(SteadyState, ThousandFramesOfTheExampleSceneAllocateNothing) {
    TestWorld world;
    world.setBuildScenes({R"({"name": "steady", "objects": [
        {"name": "Ticker", "components": [{"type": "TestTicker"}, {"type": "Recorder", "fields": {"id": "r"}}]},
        {"name": "Waiter", "components": [{"type": "TestWaiter", "fields": {"kind": 0, "seconds": 1000}}]},
        {"name": "Group", "children": [{"name": "A", "components": [{"type": "Idle"}]}, {"name": "B", "components": [{"type": "Idle"}]}]}
    ]})"});
    ASSERT_TRUE(world.loadBuildScene(0)) << world.loadErrors().front();
    world.step(120);  // warm-up
    testsupport::journal().clear();
    testsupport::journal().reserve(20000);  // the recorder's own notes are not the runtime's
    AllocationScope scope;
    world.step(1000);
    EXPECT_EQ(scope.count(), 0u);
}
