/*
 * Fires hooks and callbacks and compares the order in which they ran with a written list. The
 * first test loads a scene whose Source lists calls on A and B, and the results gather in the
 * journal shared by the Recorders. The second drives a Notifier whose own callback changes its
 * list during the call.
 */
#include "support/Recorder.hpp"
#include "support/TestWorld.hpp"

#include "platform/hook/Notifier.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::journal;
using testsupport::Recorder;
using testsupport::TestWorld;

TEST(EventHook, CallsItsTargetsInOrderAndSkipsDestroyedOnes) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [
      {"name": "Source", "components": [{"type": "Recorder", "fields": {"id": "src", "onPing": [
        {"target": "B", "method": "Recorder.Say", "arg": "first"},
        {"target": "A", "method": "Recorder.Count", "arg": 2},
        {"target": "B", "method": "Recorder.Ping"},
        {"target": "A", "method": "SceneObject.SetActive", "arg": false}
      ]}}]},
      {"name": "A", "components": [{"type": "Recorder", "fields": {"id": "a"}}]},
      {"name": "B", "components": [{"type": "Recorder", "fields": {"id": "b"}}]}
    ]})")) << world.loadErrors().front();
    journal().clear();
    auto* src = world.component<Recorder>("Source");
    src->onPing.invoke();
    // The fourth call leaves a trace only because switching A off makes its Recorder log
    // a.onDisable.
    EXPECT_EQ(journal(), (std::vector<std::string>{"b.Say:first", "a.Count:2", "b.Ping", "a.onDisable"}));
    EXPECT_EQ(world.hookCount("Source/onPing"), 1);

    world.scene().destroy(*world.find("B"));
    journal().clear();
    src->onPing.invoke();
    // A is already inactive here: Count still reaches it, but SetActive(false) causes no second
    // a.onDisable.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.Count:2"}));
}

TEST(Notifier, AddingOrRemovingDuringANotificationIsSafe) {
    Notifier<int> n;
    std::vector<std::string> calls;
    // Captured by reference below, so the callback reads the token assigned after it was added.
    Notifier<int>::Token second = 0;
    n.add([&](int v) {
        calls.push_back("first:" + std::to_string(v));
        n.remove(second);                                    // removes one not yet called
        n.add([&](int w) { calls.push_back("added:" + std::to_string(w)); });  // called from the next one
    });
    second = n.add([&](int) { calls.push_back("second"); });
    const auto self = n.add([&](int) { calls.push_back("third"); });
    n.notify(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "third"}));
    calls.clear();
    n.remove(self);
    n.notify(2);
    // This round adds one more callback, which would first run in a third.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:2", "added:2"}));
}
