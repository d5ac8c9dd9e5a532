// Interface rectangles resolve through their parents to the canvas, in canvas
// units and in screen pixels, for stretched and point anchors alike.
#include "support/TestWorld.hpp"

#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRouter.hpp"

#include <gtest/gtest.h>

#include <string>

using platform::Rect;
using platform::RectTransform;
using testsupport::TestWorld;

namespace {

// A canvas (reference 1920x1080, match 0.5) with Panel, and Panel/Child when given.
std::string uiScene(const std::string& panelFields, const std::string& childFields = "",
                    const std::string& panelScale = "[1, 1, 1]") {
    // Stays empty when there are no child fields, which leaves out the "children" key altogether
    // and makes Panel the deepest element.
    std::string child;
    if (!childFields.empty())
        child = R"(, "children": [{"name": "Child", "components": [{"type": "RectTransform", "fields": )" + childFields +
                "}]}]";
    // The arguments are pasted in as raw JSON, so callers must pass complete objects or arrays.
    // The Canvas gets no fields and runs on its defaults, which the expected numbers in these
    // tests depend on.
    return R"({"name": "ui", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "scale": )" + panelScale + R"(, "components": [{"type": "RectTransform", "fields": )" +
           panelFields + "}]" + child + "}]}]}";
}

// Compares within 0.01 because some expected values are rounded to two decimals, such as 2197.03.
// The trace label tells a canvas-unit failure from a pixel one.
void expectRect(const Rect& got, const Rect& want, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

// One layout with its expected result. Panel and child are JSON field objects for a RectTransform,
// and pixels are not listed because the test derives them from canvasUnits and scale.
struct RectCase {
    const char* what;
    float screenW, screenH;
    const char* panel;
    const char* child;       // "" for none
    const char* panelScale;  // the panel object's local scale
    Rect canvasUnits;        // of the deepest element
    float scale;             // pixels per canvas unit expected for the screen
};

// Screen 1280x720 shows the 1920x1080 canvas at 2/3; 2560x1080 at match 0.5 gives
// sqrt(4/3) (the log-space blend of 4/3 and 1), a canvas of 2217.03 x 935.31 units.
const RectCase kRects[] = {
    {"stretched to the canvas with offsets", 1280, 720,
     R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 20], "offsetMax": [-30, -40]})", "", "[1, 1, 1]",
     {10, 20, 1880, 1020}, 2.f / 3.f},
    {"point anchor at the centre, position and size", 1280, 720,
     R"({"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [100, -50], "sizeDelta": [200, 100]})", "",
     "[1, 1, 1]", {960, 440, 200, 100}, 2.f / 3.f},
    {"point anchor in the top-right corner with its pivot there", 1280, 720,
     R"({"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-20, -20], "sizeDelta": [300, 80]})",
     "", "[1, 1, 1]", {1600, 980, 300, 80}, 2.f / 3.f},
    {"stretched along the bottom edge", 1280, 720,
     R"({"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "offsetMin": [50, 10], "offsetMax": [-50, 90]})", "",
     "[1, 1, 1]", {50, 10, 1820, 80}, 2.f / 3.f},
    {"stretched on a wider screen: the canvas follows the blended scale", 2560, 1080,
     R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 10], "offsetMax": [-10, -10]})", "", "[1, 1, 1]",
     {10, 10, 2197.03f, 915.31f}, 1.154701f},
    {"child stretched inside a centred panel", 1280, 720,
     R"({"anchoredPosition": [0, 0], "sizeDelta": [800, 400]})",
     R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 10], "offsetMax": [-10, -10]})", "[1, 1, 1]",
     {570, 350, 780, 380}, 2.f / 3.f},
    {"a half-scale panel shrinks about its pivot, children and offsets included", 1280, 720,
     R"({"anchoredPosition": [0, 0], "sizeDelta": [800, 400]})",
     R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 10], "offsetMax": [-10, -10]})",
     "[0.5, 0.5, 1]", {765, 445, 390, 190}, 2.f / 3.f},
    {"a point-anchored child in the panel's lower-left corner", 1280, 720,
     R"({"anchoredPosition": [100, 0], "sizeDelta": [800, 400]})",
     R"({"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [5, 15], "sizeDelta": [50, 60]})",
     "[1, 1, 1]", {665, 355, 50, 60}, 2.f / 3.f},
};

}  // namespace

// The expected rectangles have their origin at the lower left. For the top-right case the pivot
// lands at (1920 - 20, 1080 - 20) = (1900, 1060), and a 300x80 box hanging from it starts at
// (1600, 980). For the half-scale case the 800x400 panel shrinks to 400x200 at (760, 440), and the
// child's 10-unit offsets shrink to 5, giving (765, 445) and 390x190.
TEST(RectTransform, ResolvesStretchedAndPointAnchorsWithOffsetsUnderAScaledCanvas) {
    for (const RectCase& c : kRects) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        ASSERT_TRUE(world.load(uiScene(c.panel, c.child, c.panelScale))) << world.loadErrors().front();
        // Set after loading and before anything is read. No step follows, so scale and rectangles
        // must reflect the new screen size straight away.
        world.runtime().service<platform::UiRouter>().setScreenSize(c.screenW, c.screenH);
        auto* canvas = world.component<platform::Canvas>("Canvas");
        ASSERT_NE(canvas, nullptr);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // Picks the deepest element, the one canvasUnits describes: an empty child string means
        // the scene has no Child to look up.
        auto* rt = world.component<RectTransform>(*c.child ? "Canvas/Panel/Child" : "Canvas/Panel");
        ASSERT_NE(rt, nullptr);
        const platform::ScreenRect r = rt->screenRect();
        expectRect(r.canvasUnits, c.canvasUnits, "canvas units");
        const Rect& u = c.canvasUnits;
        // Pixels are canvas units times the scale, for position and size alike. At 2/3, the first
        // case's 1880x1020 rectangle becomes about 1253.33x680 pixels.
        expectRect(r.pixels, {u.x * c.scale, u.y * c.scale, u.width * c.scale, u.height * c.scale}, "pixels");
    }
}

// Offsets and position with size are two views of the same data, so writing one must show in the
// other. The anchors and the pivot are deliberately uneven, since a centred pivot would hide a
// mix-up between pivot and 1 - pivot.
TEST(RectTransform, OffsetsAndPositionWithSizeDescribeTheSameRectangle) {
    TestWorld world;
    ASSERT_TRUE(world.load(uiScene(R"({"anchorMin": [0.2, 0.2], "anchorMax": [0.6, 0.8], "pivot": [0.25, 0.75],
                                        "offsetMin": [10, -20], "offsetMax": [30, 40]})")));
    auto* rt = world.component<RectTransform>("Canvas/Panel");
    // offsetMin = anchoredPosition - sizeDelta * pivot; offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
    EXPECT_NEAR(rt->sizeDelta().x, 20, 1e-4);
    // Size is offsetMax minus offsetMin: 30 - 10 = 20 across and 40 - (-20) = 60 up.
    EXPECT_NEAR(rt->sizeDelta().y, 60, 1e-4);
    // Position is offsetMin plus size times pivot: 10 + 20 * 0.25 = 15 across, and -20 + 60 * 0.75
    // = 25 up.
    EXPECT_NEAR(rt->anchoredPosition().x, 15, 1e-4);
    EXPECT_NEAR(rt->anchoredPosition().y, 25, 1e-4);
    // The anchored area is 768x648 at (384, 216). With the offsets applied, this rectangle is
    // 788x708 at (394, 196).
    const Rect before = rt->canvasRect();

    // Moving one edge leaves the other where it was.
    rt->setOffsetMin({0, 0});
    // The left edge goes from 394 to 384 while the right edge stays at 1182, so the width grows to
    // 798. A setter that kept the size would shift the right edge instead.
    const Rect movedMin = rt->canvasRect();
    EXPECT_NEAR(movedMin.x + movedMin.width, before.x + before.width, 1e-3);
    EXPECT_NEAR(movedMin.y + movedMin.height, before.y + before.height, 1e-3);
    EXPECT_NEAR(movedMin.x, before.x - 10, 1e-3);
    rt->setOffsetMax({0, 0});
    const Rect anchored = rt->canvasRect();  // now exactly the anchored area
    expectRect(anchored, {0.2f * 1920, 0.2f * 1080, 0.4f * 1920, 0.6f * 1080}, "anchored area");
    // With both offsets at zero, the size beyond the anchored area and the pivot's distance from
    // its anchor point are zero as well.
    EXPECT_NEAR(rt->sizeDelta().x, 0, 1e-4);
    EXPECT_NEAR(rt->anchoredPosition().y, 0, 1e-4);

    // A new pivot keeps position and size, so the edges move around it.
    rt->setAnchoredPosition({40, 0});
    rt->setSizeDelta({100, 0});
    rt->setPivot({0, 0});
    // Under the old pivot of 0.25 the horizontal offsets were 40 - 25 = 15 and 115. With the pivot
    // at 0 the same position and size give 40 and 140.
    EXPECT_NEAR(rt->offsetMin().x, 40, 1e-4);
    EXPECT_NEAR(rt->offsetMax().x, 140, 1e-4);
}

// Template and instance describe the rectangle in different forms. The override replaces the
// position and must leave alone the size that follows from the template's offsets.
TEST(RectTransform, AnInstanceOverrideOfThePositionWinsOverTheTemplatesOffsets) {
    TestWorld world;
    world.addTemplate("Badge", R"({"name": "Badge", "object": {"name": "Badge", "components": [{"type": "RectTransform",
        "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [100, 50]}}]}})");
    // Only anchoredPosition is overridden. The template's offsets by themselves would put the
    // pivot at (50, 25).
    ASSERT_TRUE(world.load(R"({"name": "ui", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"template": "Badge", "overrides": {"RectTransform": {"anchoredPosition": [300, 200]}}}]}]})"))
        << world.loadErrors().front();
    auto* rt = world.component<RectTransform>("Canvas/Badge");
    ASSERT_NE(rt, nullptr);
    // The template gave a 100x50 box; the override places its pivot (the centre).
    expectRect(rt->canvasRect(), {250, 175, 100, 50}, "badge");
}

// Reads and writes the pivot in canvas units through a scaled parent, where a mistake in
// converting to the parent's units would show.
TEST(RectTransform, TheCanvasPositionOfThePivotCanBeReadAndSet) {
    TestWorld world;
    ASSERT_TRUE(world.load(uiScene(R"({"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [400, 400]})",
                                   R"({"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [50, 50]})",
                                   "[2, 2, 1]")));
    // Half the reference size with the same aspect: the scale factor changes, but the canvas
    // remains 1920x1080 units, so the positions below are not halved.
    world.runtime().service<platform::UiRouter>().setScreenSize(960, 540);
    auto* knob = world.component<RectTransform>("Canvas/Panel/Child");
    // The panel is 800x800 units on screen around (960, 540); the knob sits on its lower-left corner.
    EXPECT_NEAR(knob->canvasPosition().x, 560, 1e-3);
    EXPECT_NEAR(knob->canvasPosition().y, 140, 1e-3);
    knob->setCanvasPosition({1000, 600});
    EXPECT_NEAR(knob->canvasPosition().x, 1000, 1e-3);
    EXPECT_NEAR(knob->canvasPosition().y, 600, 1e-3);
    // In the panel's own units the move was half as far (the panel is scaled by 2).
    EXPECT_NEAR(knob->anchoredPosition().x, 220, 1e-3);
    // From the corner at y = 140 to y = 600 is 460 canvas units, which is 230 in the panel's
    // doubled units.
    EXPECT_NEAR(knob->anchoredPosition().y, 230, 1e-3);
}

// A bad anchor must fail the load rather than be clamped. The rows cover a value below 0, a value
// above 1 and an array that is too short.
TEST(RectTransform, AnchorsOutsideZeroToOneAreRefusedAtLoad) {
    const struct {
        const char* fields;
        const char* where;
    } cases[] = {
        {R"({"anchorMin": [-0.1, 0], "anchorMax": [1, 1]})", "/fields/anchorMin: expected fractions from 0 to 1"},
        {R"({"anchorMin": [0, 0], "anchorMax": [0.5, 1.2]})", "/fields/anchorMax: expected fractions from 0 to 1"},
        {R"({"anchorMax": [1]})", "/fields/anchorMax: expected [x, y]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        TestWorld world;
        EXPECT_FALSE(world.load(uiScene(c.fields)));
        // One mistake must yield one error. The assertion also guards the indexing that follows.
        ASSERT_EQ(world.loadErrors().size(), 1u);
        EXPECT_NE(world.loadErrors()[0].find(c.where), std::string::npos) << world.loadErrors()[0];
        // The message has to locate the fault both by its position in the JSON and by the object's
        // path in the scene.
        EXPECT_NE(world.loadErrors()[0].find("/objects/0/children/0 (Canvas/Panel)/components/0"), std::string::npos)
            << world.loadErrors()[0];
    }
}

// The width ratio is screenW / 1920 and the height ratio screenH / 1080. For 2560x1080 these are
// 4/3 and 1: match 0 takes the first, match 1 the second.
TEST(Canvas, ScaleFactorFollowsWidthHeightOrABlend) {
    const struct {
        float match, screenW, screenH, scale;
    } cases[] = {
        {0.0f, 1280, 720, 2.f / 3.f},  {1.0f, 1280, 720, 2.f / 3.f},  // same aspect: any match
        {0.0f, 2560, 1080, 4.f / 3.f}, {1.0f, 2560, 1080, 1.f},       // wide screen: width or height
        {0.5f, 2560, 1080, 1.154701f}, {0.5f, 1920, 1080, 1.f},
    };
    // One world serves all the rows, so a changed match or screen size must fully replace the
    // previous one.
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "ui", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})"));
    auto* canvas = world.component<platform::Canvas>("Canvas");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "match " << c.match << " screen " << c.screenW << "x" << c.screenH);
        canvas->matchWidthOrHeight = c.match;
        // Goes to the canvas directly instead of through the UiRouter, so this checks the canvas's
        // own arithmetic.
        canvas->setScreenSize(c.screenW, c.screenH);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The canvas width in units adapts so that it always fills the screen. At match 1 on
        // 2560x1080 the scale is 1 and the canvas is 2560 units wide, not the reference 1920.
        EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), c.screenW, 1e-2f);
    }
}
