// A key hook runs its hook once in each frame where one of its keys went down,
// not while a key is held; UIMisc.Toggle shows a hidden element and hides a
// shown one through the element's own hooks.
#include "menu/MenuTestSupport.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/input/KeyCode.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <vector>

using platform::KeyCode;
using testsupport::TestWorld;

namespace {

constexpr int kF3 = KeyCode::kF1 + 2;

// "Label" starts hidden; its UIMisc hooks switch it on and off and count on "Count"'s text.
const char* kScene = R"({"name": "s", "objects": [
    {"name": "Keys", "components": [{"type": "KeyHook", "fields": {"keys": [284, 330],
        "onKeyDown": [{"target": "Label", "method": "UIMisc.Toggle"}]}}]},
    {"name": "Label", "active": false, "components": [{"type": "UIMisc", "fields": {
        "Enable": [{"target": "Label", "method": "SceneObject.SetActive", "arg": true}],
        "Disable": [{"target": "Label", "method": "SceneObject.SetActive", "arg": false}]}}]}]})";

// Holds F3 down for as long as `down` says, writing it on every poll as a device does.
struct HeldF3 : platform::InputSource {
    bool down = false;
    void poll(platform::Input& input, int64_t) override { input.setKey(kF3, down); }
};

class KeyHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.runtime().addInputSource(&keys);
        world.runtime().addInputSource(&held);
        ASSERT_TRUE(world.load(kScene)) << testing::PrintToString(world.loadErrors());
        world.step();
    }
    bool labelShown() const { return world.find("Label")->activeSelf(); }
    HeldF3 held;
    menutest::KeyTap keys;  // outlives the world that polls it
    TestWorld world;
};

}  // namespace

TEST_F(KeyHookTest, EachFrameWithAKeyGoingDownTogglesOnce) {
    struct Case {
        std::vector<int> taps;  // keys going down in one frame
        bool shownAfter;
    };
    const std::vector<Case> cases = {
        {{kF3}, true},
        {{KeyCode::kF1}, true},  // another function key: nothing
        {{kF3}, false},
        {{KeyCode::kJoystickButton0}, true},
        {{kF3, KeyCode::kJoystickButton0}, false},  // two of its keys at once: one toggle
        {{KeyCode::kReturn, kF3}, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        for (int k : cases[i].taps) keys.tap(k);
        world.step(3);
        EXPECT_EQ(labelShown(), cases[i].shownAfter);
    }
}

TEST_F(KeyHookTest, AHeldKeyTogglesOnlyWhenItGoesDown) {
    held.down = true;
    world.step();
    EXPECT_TRUE(labelShown());
    world.step(30);
    EXPECT_TRUE(labelShown()) << "held: no repeats";
    held.down = false;
    world.step();
    EXPECT_TRUE(labelShown()) << "released: nothing";
}

TEST_F(KeyHookTest, AnInactiveHookListensToNothing) {
    world.find("Keys")->setActive(false);
    keys.tap(kF3);
    world.step(3);
    EXPECT_FALSE(labelShown());
}
