// Pointer events reach the topmost interface element under the pointer; the
// drag and the release of a press go to the element that got the press.
#include "platform/ui/UiTestSupport.hpp"
#include "support/TestWorld.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiRouter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::TestWorld;
using uitest::pressLog;
using Log = std::vector<std::string>;

namespace {

// An element: a RectTransform at a point-anchored box (centre, size) plus components.
std::string element(const std::string& name, float cx, float cy, float w, float h, const std::string& components,
                    const std::string& children = "") {
    std::string s = R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0],
        "anchorMax": [0, 0], "anchoredPosition": [)" +
                    std::to_string(cx) + ", " + std::to_string(cy) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " +
                    std::to_string(h) + "]}}" + (components.empty() ? "" : ", " + components) + "]";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

std::string recorder(const std::string& id) { return R"({"type": "PressRecorder", "fields": {"id": ")" + id + R"("}})"; }

std::string canvas(const std::string& name, int sortingOrder, const std::string& children,
                   const std::string& reference = "[1920, 1080]") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "fields": {"sortingOrder": )" +
           std::to_string(sortingOrder) + R"(, "referenceResolution": )" + reference + R"(}}], "children": [)" +
           children + "]}";
}

std::string scene(const std::string& roots) { return R"({"name": "ui", "objects": [)" + roots + "]}"; }

class UiRouterTest : public testing::Test {
protected:
    void SetUp() override {
        pressLog().clear();
        world.runtime().addInputSource(&feed);
    }
    void load(const std::string& json) { ASSERT_TRUE(world.load(json)) << world.loadErrors().front(); }
    // One frame with a press and release at the same place.
    void tap(float x, float y) {
        feed.down(x, y);
        feed.up(x, y);
        world.step();
    }

    uitest::PointerFeed feed;  // outlives the world, which polls it
    TestWorld world;
};

}  // namespace

TEST_F(UiRouterTest, APressReachesTheTopmostElementUnderThePointer) {
    // Front is a later sibling (drawn over Back); the Popup canvas sorts above the HUD
    // although it comes first in the scene.
    load(scene(canvas("Popup", 5, element("Dialog", 1500, 300, 200, 200, recorder("Dialog"))) + ", " +
               canvas("Hud", 0,
                      element("Back", 960, 540, 1920, 1080, recorder("Back")) + ", " +
                          element("Front", 960, 540, 400, 400, recorder("Front"),
                                  element("Badge", 100, 100, 50, 50, R"({"type": "Image"})")))));
    const struct {
        float x, y;
        const char* expected;
    } presses[] = {
        {960, 540, "Front.down@960,540"},    // the later sibling covers Back
        {100, 100, "Back.down@100,100"},     // only Back is there
        {1500, 300, "Dialog.down@1500,300"}, // the higher canvas wins
        {860, 440, "Front.down@860,440"},    // Badge has no handler: its parent Front takes the press
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.expected);
        pressLog().clear();
        feed.down(p.x, p.y);
        world.step();
        EXPECT_EQ(pressLog(), Log{p.expected});
        feed.up(p.x, p.y);
        world.step();
    }
}

TEST_F(UiRouterTest, AnElementThatTakesPressesBlocksWhatLiesBelowUnlessItIsNotARaycastTarget) {
    load(scene(canvas("Hud", 0,
                      element("Play", 960, 540, 200, 100, recorder("Play")) + ", " +
                          element("Shade", 960, 540, 1920, 1080, R"({"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}})"))));
    tap(960, 540);
    EXPECT_TRUE(pressLog().empty());
    EXPECT_EQ(world.runtime().service<platform::UiRouter>().hitTest({960, 540}), world.find("Hud/Shade"));

    world.component<platform::Image>("Hud/Shade")->raycastTarget = false;
    tap(960, 540);
    EXPECT_EQ(pressLog(), (Log{"Play.down@960,540", "Play.up@960,540", "Play.click@960,540"}));

    // A disabled image is neither drawn nor hit.
    pressLog().clear();
    auto* shade = world.component<platform::Image>("Hud/Shade");
    shade->raycastTarget = true;
    shade->setEnabled(false);
    tap(960, 540);
    EXPECT_EQ(pressLog().size(), 3u);
}

TEST_F(UiRouterTest, DragAndReleaseGoToTheElementThatGotThePress) {
    load(scene(canvas("Hud", 0,
                      element("Stick", 300, 300, 200, 200, recorder("Stick")) + ", " +
                          element("JumpButton", 1600, 300, 200, 200, recorder("Jump")))));
    feed.down(300, 300);
    world.step();
    feed.drag(900, 320);
    feed.drag(1600, 300);  // over the other element now
    world.step();
    feed.up(1600, 300);
    world.step();
    // No click: the release was not over the pressed element.
    EXPECT_EQ(pressLog(), (Log{"Stick.down@300,300", "Stick.drag@900,320", "Stick.drag@1600,300", "Stick.up@1600,300"}));

    // A second finger presses the other element while the first one drags.
    pressLog().clear();
    feed.down(300, 300, 1);
    feed.down(1600, 300, 2);
    feed.drag(350, 300, 1);
    feed.up(1600, 300, 2);
    feed.up(350, 300, 1);
    world.step();
    EXPECT_EQ(pressLog(), (Log{"Stick.down@300,300", "Jump.down@1600,300", "Stick.drag@350,300", "Jump.up@1600,300",
                               "Jump.click@1600,300", "Stick.up@350,300", "Stick.click@350,300"}));

    // A drag with no press before it goes nowhere.
    pressLog().clear();
    feed.drag(300, 300);
    feed.up(300, 300);
    world.step();
    EXPECT_TRUE(pressLog().empty());
}

TEST_F(UiRouterTest, ACanvasWithAnotherScaleSeesPositionsInItsOwnUnits) {
    // The HUD (1920x1080) is the primary canvas; the overlay's reference is half as
    // large, so at a 1920x1080 screen one of its units is two pixels.
    load(scene(canvas("Hud", 0, element("Back", 960, 540, 1920, 1080, recorder("Back"))) + ", " +
               canvas("Overlay", 1, element("Corner", 480, 270, 100, 100, recorder("Corner")), "[960, 540]")));
    auto& router = world.runtime().service<platform::UiRouter>();
    EXPECT_FLOAT_EQ(router.pointerScale(), 1.f);
    feed.down(960, 540);
    world.step();
    EXPECT_EQ(pressLog(), Log{"Corner.down@480,270"});

    // The presenter turns window pixels (origin top-left) into pointer positions.
    router.setScreenSize(960, 540);
    const platform::Vec2 p = router.windowToCanvas({240, 135});
    EXPECT_FLOAT_EQ(p.x, 480);
    EXPECT_FLOAT_EQ(p.y, 810);
}
