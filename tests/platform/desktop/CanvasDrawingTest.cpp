// The interface as the presenter draws it over the world: image fills, button
// tints and text labels, into a software renderer.
#include "SoftwareTarget.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/desktop/CanvasPainter.hpp"
#include "platform/desktop/TextCache.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

using namespace platform;
using rendertest::Rgb;
using testsupport::TestWorld;

namespace {
// Canvas units are window pixels here (reference 640x360 on a 640x360 target);
// the interface counts y from the bottom, the window from the top.
const char* kCanvas = R"({"name": "hud", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [640, 360]}}],
   "children": [
    {"name": "Bar", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [-200, 100], "sizeDelta": [100, 50]}},
      {"type": "Image", "fields": {"color": "#00ff00", "fillMethod": "Horizontal", "fillAmount": 0.5}}]},
    {"name": "Dial", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 0], "sizeDelta": [100, 100]}},
      {"type": "Image", "fields": {"color": "#0000ff", "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25}}]},
    {"name": "Off Button", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [200, 100], "sizeDelta": [60, 40]}},
      {"type": "Image", "fields": {"color": "#ffffff"}},
      {"type": "Button", "fields": {"interactable": false, "disabledColor": [0.5, 0.5, 0.5, 1]}}]},
    {"name": "Press Button", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [200, -100], "sizeDelta": [60, 40]}},
      {"type": "Image", "fields": {"color": "#ffffff"}},
      {"type": "Button", "fields": {"pressedColor": [1, 0, 0, 1]}}]},
    {"name": "Label", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [-200, -100], "sizeDelta": [200, 80]}},
      {"type": "Text", "fields": {"text": "HELLO", "fontSize": 40, "alignment": "MiddleCenter",
                                  "color": "#ffffff", "font": "DejaVuSans-Bold"}}]}
  ]}
]})";

// Feeds scripted pointer events to the runtime. A test queues events in next and then steps the
// world, which polls this source.
class PointerAt : public InputSource {
public:
    std::vector<PointerEvent> next;
    void poll(Input& input, int64_t) override {
        for (const auto& e : next) input.pushPointer(e);
        // Each event is delivered once; without this a Down would be sent again on the following
        // step, along with the Up.
        next.clear();
    }
};

// The high threshold leaves out the dim, blended pixels at glyph edges. It needs all three
// channels, so yellow or red ink does not count.
bool bright(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
}  // namespace

// Loads the canvas into a world and draws it before each test, so a test can read pixels at once.
// After changing anything, a test must draw again, since the target keeps the last frame.
class CanvasDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(target.ok()) << SDL_GetError();
        ASSERT_TRUE(w.load(kCanvas)) << (w.loadErrors().empty() ? "" : w.loadErrors()[0]);
        // The runtime is given the address of a member, so TearDown has to take it back.
        w.runtime().addInputSource(&pointer);
        target.draw(w.runtime());  // tells the interface its screen size
        w.step();
        // The frame the tests start from, drawn after a step that already knew the screen size.
        target.draw(w.runtime());
    }
    // Members are destroyed in reverse order, pointer before w, so the source must be removed
    // while both still exist.
    void TearDown() override { w.runtime().removeInputSource(&pointer); }
    TestWorld w;
    PointerAt pointer;
    // The same size as the canvas's reference resolution, which is what makes one canvas unit one
    // pixel.
    rendertest::SoftwareTarget target{640, 360, testsupport::gameAssetsRoot()};
};

TEST_F(CanvasDrawing, HorizontalFillShowsTheLeftPartOnly) {
    // The bar spans x 70..170, window y 55..105; half filled from the left.
    EXPECT_EQ(target.at(75, 80), (Rgb{0, 255, 0}));
    // Half of the 100 pixels ends at x = 70 + 50 = 120; this sample and the next lie five pixels
    // either side of that edge.
    EXPECT_EQ(target.at(115, 80), (Rgb{0, 255, 0}));
    EXPECT_EQ(target.at(125, 80), (Rgb{0, 0, 0}));
    EXPECT_EQ(target.at(165, 80), (Rgb{0, 0, 0}));
    w.component<Image>("Canvas/Bar")->setFillAmount(1);
    target.draw(w.runtime());
    // The pixel that was black at half fill, now covered by the full bar.
    EXPECT_EQ(target.at(165, 80), (Rgb{0, 255, 0}));
}

// The dial covers x 270..370 and window y 130..230. Each sample lies 25 pixels from both centre
// lines, well inside its quarter.
TEST_F(CanvasDrawing, RadialFillClipsTheImageToItsSweep) {
    // A quarter from the top, clockwise: the upper-right quarter of the square at the centre.
    EXPECT_EQ(target.at(320 + 25, 180 - 25), (Rgb{0, 0, 255}));
    EXPECT_EQ(target.at(320 - 25, 180 - 25), (Rgb{0, 0, 0}));
    EXPECT_EQ(target.at(320 + 25, 180 + 25), (Rgb{0, 0, 0}));
    w.component<Image>("Canvas/Dial")->setFillAmount(0.75f);
    // Three quarters clockwise from the top add the lower right and then the lower left.
    target.draw(w.runtime());
    EXPECT_EQ(target.at(320 + 25, 180 + 25), (Rgb{0, 0, 255}));
    EXPECT_EQ(target.at(320 - 25, 180 + 25), (Rgb{0, 0, 255}));
    EXPECT_EQ(target.at(320 - 25, 180 - 25), (Rgb{0, 0, 0})) << "the last quarter is still empty";
}

// A button's colour multiplies its white image: 0.5 of 255 is 127.5, hence 128 with a tolerance
// for rounding.
TEST_F(CanvasDrawing, ButtonsTintTheirImageByState) {
    // Off Button: centre (520, 80); Press Button: centre (520, 280).
    EXPECT_TRUE(rendertest::near(target.at(520, 80), {128, 128, 128}, 2)) << target.at(520, 80);
    EXPECT_EQ(target.at(520, 280), (Rgb{255, 255, 255})) << "normal";

    // Window y 280 is 360 - 280 = 80 from the bottom. The event only takes effect in the step that
    // follows.
    pointer.next.push_back({PointerPhase::Down, 520, 80, 0});  // canvas y is from the bottom
    w.step();
    target.draw(w.runtime());
    // Checking the state as well as the pixel tells a lost press from a wrong tint.
    EXPECT_EQ(w.component<Button>("Canvas/Press Button")->state(), ButtonVisualState::Pressed);
    EXPECT_EQ(target.at(520, 280), (Rgb{255, 0, 0})) << "held down: the pressed colour";

    pointer.next.push_back({PointerPhase::Up, 520, 80, 0});
    w.step();
    target.draw(w.runtime());
    EXPECT_EQ(target.at(520, 280), (Rgb{255, 255, 255}));
}

TEST_F(CanvasDrawing, TextIsDrawnInsideItsRectangleAlignedAsAsked) {
    // The label's rectangle: x 20..220, window y 240..320.
    const int inside = target.count(20, 240, 220, 320, bright);
    EXPECT_GT(inside, 200) << "HELLO in 40 px bold glyphs";
    // Counts the strips left and right of the rectangle, where text that overflowed sideways would
    // show.
    EXPECT_EQ(target.count(0, 200, 20, 360, bright) + target.count(220, 200, 320, 360, bright), 0);
    // Centred: as much ink left of the middle as right of it, give or take a glyph's worth.
    const int left = target.count(20, 240, 120, 320, bright), right = target.count(120, 240, 220, 320, bright);
    // The allowance is a fifth of the ink, about one of the five letters.
    EXPECT_NEAR(left, right, inside / 5);

    w.component<Text>("Canvas/Label")->alignment = TextAnchor::UpperLeft;
    target.draw(w.runtime());
    // Compares the halves by ratio, so the exact glyph shapes do not matter.
    EXPECT_GT(target.count(20, 240, 120, 320, bright), target.count(120, 240, 220, 320, bright) * 2)
        << "upper-left: the ink sits at the left";
}

TEST_F(CanvasDrawing, EachElementIsDrawnOncePerFrame) {
    for (int i = 0; i < 3; ++i) target.draw(w.runtime());
    // The count is for one frame: the two draws in SetUp and these three would otherwise add up to
    // 25.
    EXPECT_EQ(target.frame().canvas().elementsDrawn(), 5u) << "four images and a label, every frame";
    w.find("Canvas/Bar")->setActive(false);
    target.draw(w.runtime());
    // An inactive object drops out of the count, leaving three images and the label.
    EXPECT_EQ(target.frame().canvas().elementsDrawn(), 4u);
}

TEST_F(CanvasDrawing, ALabelIsRenderedAgainOnlyWhenItsGlyphsChange) {
    // Held by reference, so renderCount() below reads the live counter.
    const TextCache& texts = target.frame().texts();
    const uint64_t first = texts.renderCount();
    // SetUp drew twice, so a count of one already shows the second frame reusing the picture.
    EXPECT_EQ(first, 1u);
    Text& label = *w.component<Text>("Canvas/Label");
    for (int i = 0; i < 5; ++i) {
        label.setText("HELLO");  // written every frame by a counter that did not change
        label.color = {1, 1, 0, 1};
        target.draw(w.runtime());
    }
    EXPECT_EQ(texts.renderCount(), first) << "same text, new colour: the picture is reused";
    EXPECT_GT(target.count(20, 240, 220, 320, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b < 80; }), 200)
        << "and the colour did change: yellow ink";

    // From here text, font and pixel size change one at a time, and each must cost exactly one
    // more rendering.
    label.setText("WORLD");
    target.draw(w.runtime());
    EXPECT_EQ(texts.renderCount(), first + 1);
    label.setFont("DejaVuSerif");
    target.draw(w.runtime());
    EXPECT_EQ(texts.renderCount(), first + 2);
    // A canvas scale change gives the label another pixel size.
    w.component<Canvas>("Canvas")->referenceResolution = {1280, 720};
    // A reference twice as large on the same target halves the scale, so 40 units of font size
    // become 20 pixels.
    target.draw(w.runtime());
    EXPECT_EQ(texts.renderCount(), first + 3);
    target.draw(w.runtime());
    // The picture at the new size is kept too: drawing again without a change adds nothing.
    EXPECT_EQ(texts.renderCount(), first + 3);
}

TEST_F(CanvasDrawing, AnOutlinedLabelHasARimOfItsOutlineColourRoundTheInk) {
    const auto red = [](Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    // The white ink without an outline, the measure for the checks below.
    const int ink = target.count(20, 240, 220, 320, bright);
    EXPECT_EQ(target.count(0, 200, 320, 360, red), 0) << "no outline asked: none drawn";
    Text& label = *w.component<Text>("Canvas/Label");
    label.outlineColor = {1, 0, 0, 1};
    std::vector<int> rims;
    for (float width : {1.f, 3.f}) {
        // The widths run from narrow to wide, so rims[0] is the one-pixel rim and rims[1] the
        // three-pixel one.
        label.outlineWidth = width;
        target.draw(w.runtime());
        rims.push_back(target.count(0, 200, 320, 360, red));
        // The text stays on top of its rim, and the rim stays within its width of the box.
        EXPECT_NEAR(target.count(20, 240, 220, 320, bright), ink, ink / 10) << width;
        // The label's box is x 20..220; stopping four pixels outside it leaves room for the widest
        // rim of three.
        EXPECT_EQ(target.count(0, 200, 16, 360, red) + target.count(224, 200, 320, 360, red), 0) << width;
    }
    EXPECT_GT(rims[0], ink / 4) << "a one-pixel rim round HELLO";
    EXPECT_GT(rims[1], rims[0] * 2) << "a wider rim covers more";
    // The width stays at 3, so the alpha alone must be what removes the rim.
    label.outlineColor.a = 0;
    target.draw(w.runtime());
    EXPECT_EQ(target.count(0, 200, 320, 360, red), 0) << "a transparent outline is none";
}
