// A button clicks from a pointer, from a scripted click and from code; the first
// two do nothing while it is not interactable, code always clicks.
#include "platform/ui/UiTestSupport.hpp"
#include "support/TestWorld.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiRouter.hpp"

#include <gtest/gtest.h>

using platform::Button;
using platform::ButtonVisualState;
using testsupport::TestWorld;

namespace {

// Canvas/Panel/Play: a 200x100 button at the centre of the screen, with an image
// and a designer hook that pings a Recorder.
const char* kMenu = R"({"name": "menu", "objects": [
  {"name": "Sink", "components": [{"type": "Recorder", "fields": {"id": "sink"}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
       "offsetMin": [0, 0], "offsetMax": [0, 0]}}],
     "children": [
      {"name": "Play", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": "Sink", "method": "Recorder.Ping"}]}}]},
      {"name": "Label", "components": [{"type": "Text", "fields": {"text": "not a button"}}]}]}]}]})";

// Where the click comes from. Pointer and ScriptedClick are queued in the feed and take effect on
// the next world step, while Code calls the button directly and needs no frame.
enum class How { Pointer, ScriptedClick, Code };

// One row of the click table. expectedClicks is checked against both the designer hook and the
// code callback, so the two may not drift apart.
struct ClickCase {
    const char* what;
    How how;
    bool interactable;
    int expectedClicks;
};

// The three sources crossed with both values of the flag. The last row is the odd one: with
// interactable false, click() from code still counts 1 where the other two count 0.
const ClickCase kClicks[] = {
    {"a pointer tap on an interactable button", How::Pointer, true, 1},
    {"a pointer tap on a non-interactable button", How::Pointer, false, 0},
    {"a scripted click on an interactable button", How::ScriptedClick, true, 1},
    {"a scripted click on a non-interactable button", How::ScriptedClick, false, 0},
    {"click() from code on an interactable button", How::Code, true, 1},
    {"click() from code on a non-interactable button", How::Code, false, 1},
};

}  // namespace

// Builds a fresh world per row, so neither a count nor a flag can leak from one row into the next.
TEST(Button, ClicksFromPointerScriptAndCodeRespectTheInteractableFlagExceptFromCode) {
    for (const ClickCase& c : kClicks) {
        SCOPED_TRACE(c.what);
        // Declared before the world so that it is destroyed after it: the runtime is given a plain
        // pointer to this feed and polls it during a step.
        uitest::PointerFeed feed;
        TestWorld world;
        world.runtime().addInputSource(&feed);
        ASSERT_TRUE(world.load(kMenu)) << world.loadErrors().front();
        auto* button = world.component<Button>("Canvas/Panel/Play");
        ASSERT_NE(button, nullptr);
        int callbacks = 0;
        // A second counter beside the hook. A click that ran the hook but skipped the code
        // callbacks, or the reverse, would fail one of the two checks below.
        button->onClickCallbacks.add([&] { ++callbacks; });
        button->setInteractable(c.interactable);
        // Drops hook calls recorded so far, so the count below covers this click alone.
        world.clearHooks();
        switch (c.how) {
            case How::Pointer:
                // Press and release are both queued before the single step, so a tap that begins
                // and ends within one frame has to click too. The button spans 860 to 1060 across
                // and 490 to 590 up, which puts (1000, 560) inside.
                feed.down(960, 540);
                feed.up(1000, 560);  // released still inside the button
                break;
            case How::ScriptedClick: feed.click("Canvas/Panel/Play"); break;
            case How::Code: button->click(); break;
        }
        // Delivers the queued pointer events or scripted click. For How::Code the click has
        // already run by now, and the step must not add a second one.
        world.step();
        EXPECT_EQ(world.hookCount("Canvas/Panel/Play/onClick"), c.expectedClicks);
        EXPECT_EQ(callbacks, c.expectedClicks);
        // A click refused because the button is not interactable is normal behaviour and must not
        // be reported as an error.
        EXPECT_TRUE(world.errorLines().empty());
    }
}

// Both kinds of listener append to one vector, so the final comparison checks order as well as
// counts.
TEST(Button, TheDesignerHookRunsBeforeTheCodeCallbacksAndCallbacksCanBeRemoved) {
    TestWorld world;
    ASSERT_TRUE(world.load(kMenu));
    auto* button = world.component<Button>("Canvas/Panel/Play");
    std::vector<std::string> order;
    // The observer is static, not tied to this button, and it captures a local by reference. It
    // must be reset before the vector goes out of scope.
    platform::EventHook::setObserver([&](const platform::EventHook&) { order.push_back("hook"); });
    // Keeps the handle that add returns, since remove needs it to pick out this callback.
    const auto first = button->onClickCallbacks.add([&] { order.push_back("first"); });
    button->onClickCallbacks.add([&] { order.push_back("second"); });
    button->click();
    button->onClickCallbacks.remove(first);
    // With the first callback gone, this click adds "hook" and "second" to the three entries of
    // the click before it.
    button->click();
    platform::EventHook::setObserver(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "first", "second", "hook", "second"}));
}

// Follows one press over two frames, because the Pressed state can be observed only if a step ends
// while the pointer is still down.
TEST(Button, APressReleasedOutsideTheButtonDoesNotClickAndTheStateShowsThePress) {
    uitest::PointerFeed feed;
    TestWorld world;
    world.runtime().addInputSource(&feed);
    ASSERT_TRUE(world.load(kMenu));
    auto* button = world.component<Button>("Canvas/Panel/Play");
    int clicks = 0;
    button->onClickCallbacks.add([&] { ++clicks; });

    EXPECT_EQ(button->state(), ButtonVisualState::Normal);
    feed.down(960, 540);
    world.step();
    EXPECT_EQ(button->state(), ButtonVisualState::Pressed);
    // A press also makes the button's object the router's selected one, before any release.
    EXPECT_EQ(world.runtime().service<platform::UiRouter>().selected(), world.find("Canvas/Panel/Play"));
    // The point (200, 200) is far outside the button. The release must end the Pressed state even
    // though it produces no click.
    feed.drag(200, 200);
    feed.up(200, 200);
    world.step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->state(), ButtonVisualState::Normal);

    button->setInteractable(false);
    // Read without a step in between: the state has to follow the flag at once.
    EXPECT_EQ(button->state(), ButtonVisualState::Disabled);
    EXPECT_EQ(button->stateColor(), button->disabledColor);
    // The image on the button is its target graphic when none is set.
    EXPECT_EQ(button->targetGraphic.get(), world.component<platform::Image>("Canvas/Panel/Play"));
}

// The click counter is never reset within a row, so afterRelease is a running total. A row with 1
// and 1 therefore means the press clicked and the release did not click again.
TEST(Button, APointerClicksOnReleaseOrWithClickOnPressWhenItLands) {
    const struct {
        const char* what;
        bool clickOnPress;
        bool interactable;
        platform::Vec2 releaseAt;
        int afterPress, afterRelease;
    } cases[] = {
        {"on release, released inside", false, true, {1000, 560}, 0, 1},
        {"on release, released outside", false, true, {200, 200}, 0, 0},
        {"on press, released inside: once", true, true, {1000, 560}, 1, 1},
        {"on press, released outside", true, true, {200, 200}, 1, 1},
        {"on press, not interactable", true, false, {1000, 560}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        uitest::PointerFeed feed;
        TestWorld world;
        world.runtime().addInputSource(&feed);
        ASSERT_TRUE(world.load(kMenu));
        auto* button = world.component<Button>("Canvas/Panel/Play");
        button->clickOnPress = c.clickOnPress;
        button->setInteractable(c.interactable);
        int clicks = 0;
        button->onClickCallbacks.add([&] { ++clicks; });
        feed.down(960, 540);
        world.step();
        EXPECT_EQ(clicks, c.afterPress);
        // Three frames with no new pointer events. A held press must not repeat the click, which
        // matters most when clickOnPress is set.
        world.step(3);  // held
        EXPECT_EQ(clicks, c.afterPress);
        feed.up(c.releaseAt.x, c.releaseAt.y);
        world.step();
        EXPECT_EQ(clicks, c.afterRelease);
    }
}

// Covers two ways a scripted click can miss: a path that leads nowhere, and one that leads to a
// Text object with no Button.
TEST(Button, AScriptedClickOnAMissingObjectOrAnObjectWithoutAButtonIsOneErrorLine) {
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"Canvas/Panel/Nope", "click: there is no object at 'Canvas/Panel/Nope'"},
        {"Canvas/Panel/Label", "click: the object at 'Canvas/Panel/Label' has no Button"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        uitest::PointerFeed feed;
        TestWorld world;
        world.runtime().addInputSource(&feed);
        ASSERT_TRUE(world.load(kMenu));
        // Clears lines left by loading, so exactly one error can be demanded for the click.
        world.clearLog();
        feed.click(c.path);
        world.step();
        // Asserted rather than expected, because the next line indexes the first entry.
        ASSERT_EQ(world.errorLines().size(), 1u);
        EXPECT_NE(world.errorLines()[0].find(c.message), std::string::npos) << world.errorLines()[0];
    }
}

// Deactivates the parent Panel, not Play itself, so the click has to respect a state inherited
// from above. It is dropped with a log line that gives the reason.
TEST(Button, AScriptedClickOnAnInactiveButtonDoesNothing) {
    uitest::PointerFeed feed;
    TestWorld world;
    world.runtime().addInputSource(&feed);
    ASSERT_TRUE(world.load(kMenu));
    world.find("Canvas/Panel")->setActive(false);
    world.clearHooks();
    feed.click("Canvas/Panel/Play");
    world.step();
    EXPECT_EQ(world.hookCount("Canvas/Panel/Play/onClick"), 0);
    EXPECT_TRUE(world.logged("the button is not active"));
}
