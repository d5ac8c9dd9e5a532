// The world as the presenter draws it, into a software renderer: colours in
// the regions where the camera puts them.
#include "SoftwareTarget.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/desktop/WorldPainter.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

using namespace platform;
using rendertest::Rgb;
using testsupport::TestWorld;

namespace {
// 640x360 at orthographicSize 5: 36 pixels per unit, world (0, 0) at pixel (320, 180).
const char* kWorld = R"({"name": "world", "objects": [
  {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"backgroundColor": "#000000"}}]},
  {"name": "Top", "position": [-4, 0], "components": [{"type": "SpriteRenderer",
     "fields": {"color": "#0000ff", "size": [1, 1], "sortingOrder": 1}}]},
  {"name": "Red", "position": [-4, 0], "components": [{"type": "SpriteRenderer",
     "fields": {"color": "#ff0000", "size": [2, 2]}}]},
  {"name": "Under", "position": [-4, 0], "components": [{"type": "SpriteRenderer",
     "fields": {"color": "#00ff00", "size": [3, 3], "sortingOrder": -1}}]},
  {"name": "Ball", "position": [4, 0], "components": [{"type": "SpriteRenderer",
     "fields": {"color": "#ffffff", "shape": "Circle", "size": [2, 2]}}]},
  {"name": "Early", "position": [0, 3], "components": [{"type": "SpriteRenderer", "fields": {"color": "#ffff00"}}]},
  {"name": "Late", "position": [0, 3], "components": [{"type": "SpriteRenderer", "fields": {"color": "#ff00ff"}}]},
  {"name": "Bar", "position": [0, 0], "rotation": 90, "components": [{"type": "SpriteRenderer",
     "fields": {"color": "#00ffff", "size": [3, 0.4]}}]},
  {"name": "Hidden", "position": [7, 3], "components": [{"type": "SpriteRenderer", "enabled": false,
     "fields": {"color": "#ffffff"}}]},
  {"name": "Pip", "position": [-2, -3], "components": [{"type": "SpriteRenderer",
     "fields": {"sprite": "chars/char0_idle_0"}}]},
  {"name": "Pip Mirrored", "position": [2, -3], "components": [{"type": "SpriteRenderer",
     "fields": {"sprite": "chars/char0_idle_0", "flipX": true}}]}
]})";

const Rgb kBlack{0, 0, 0};
}  // namespace

// The fixture loads the scene, steps it once and draws it once before each test body, so the tests
// only read pixels back. A new test that changes the world must draw again before it looks.
class WorldDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here returns from SetUp, and GoogleTest then skips the test body, so
        // no pixel is read from a target or world that did not come up.
        ASSERT_TRUE(target.ok()) << SDL_GetError();
        ASSERT_TRUE(w.load(kWorld)) << (w.loadErrors().empty() ? "" : w.loadErrors()[0]);
        w.step();
        target.draw(w.runtime());
    }
    TestWorld w;
    // The pixel positions in the tests follow from this size: 360 / (2 * 5) = 36 pixels per unit,
    // with the origin at (320, 180).
    rendertest::SoftwareTarget target{640, 360, testsupport::gameAssetsRoot()};
};

TEST_F(WorldDrawing, SortingOrderDecidesWhatIsOnTop) {
    // Centre of the stack at (-4, 0) = pixel (176, 180).
    EXPECT_EQ(target.at(176, 180), (Rgb{0, 0, 255})) << "sortingOrder 1 on top, though created first";
    // The squares share a centre and reach 18, 36 and 54 px from it. An offset of 27 is past blue
    // but within red, 45 is past red but within green, and 60 is past all three.
    EXPECT_EQ(target.at(176 + 27, 180), (Rgb{255, 0, 0})) << "0.75 units out: the red square";
    EXPECT_EQ(target.at(176 + 45, 180), (Rgb{0, 255, 0})) << "1.25 units out: the green one below";
    EXPECT_EQ(target.at(176 + 60, 180), kBlack) << "past 1.5 units: the camera's background";
}

TEST_F(WorldDrawing, EqualOrdersDrawInCreationOrder) {
    // Both squares sit at (0, 3), which is y = 180 - 3 * 36 = 72, and neither sets a sortingOrder,
    // so only their place in the scene's list separates them.
    EXPECT_EQ(target.at(320, 72), (Rgb{255, 0, 255})) << "Late was created after Early";
}

TEST_F(WorldDrawing, CirclesRotationAndDisabledSprites) {
    EXPECT_EQ(target.at(464, 180), (Rgb{255, 255, 255})) << "the circle's centre";
    EXPECT_EQ(target.at(464 + 33, 180), (Rgb{255, 255, 255})) << "inside its radius of 36 px";
    // The point (30, 30) from the centre lies about 42 px away, beyond the radius of 36, yet still
    // within the 72 px square that bounds the circle.
    EXPECT_EQ(target.at(464 + 30, 180 + 30), kBlack) << "the corner of its square is outside the circle";

    // Upright, the bar reaches 54 px up and down but only about 7 px sideways. Without the
    // rotation this probe would miss it and the next would hit it.
    EXPECT_EQ(target.at(320, 180 - 45), (Rgb{0, 255, 255})) << "a 3x0.4 bar turned 90 degrees stands upright";
    EXPECT_EQ(target.at(320 + 45, 180), kBlack);

    // The disabled sprite's centre would fall at (572, 72), inside this region.
    EXPECT_EQ(target.count(560, 60, 600, 100, [](Rgb c) { return c.r > 0; }), 0) << "disabled: not drawn";
}

TEST_F(WorldDrawing, PicturesAreScaledByPixelsPerUnitAndFlipXMirrors) {
    // 64x64 art at 64 pixels per unit: one unit, 36 px, centred at (248, 288) and (392, 288).
    const int size = 36, lx = 248 - 18, rx = 392 - 18, y0 = 288 - 18;
    auto filled = [](Rgb c) { return c.r + c.g + c.b > 0; };
    const int drawn = target.count(lx, y0, lx + size, y0 + size, filled);
    EXPECT_GT(drawn, size * size / 4) << "the picture is there";
    EXPECT_EQ(target.count(lx - 4, y0, lx, y0 + size, filled), 0) << "and no wider than one unit";
    int same = 0, total = 0;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = 0; x < size; ++x) {
            ++total;
            same += rendertest::near(target.at(lx + x, y), target.at(rx + size - 1 - x, y), 10) ? 1 : 0;
        }
    // Of 1296 pixels at least 1232 must match within the tolerance, which leaves room for small
    // sampling differences between the two copies.
    EXPECT_GT(same, total * 95 / 100) << "the flipped copy is the mirror image";
    int unmirrored = 0;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = 0; x < size; ++x)
            unmirrored += rendertest::near(target.at(lx + x, y), target.at(lx + size - 1 - x, y), 10) ? 1 : 0;
    EXPECT_LT(unmirrored, same) << "the art itself is not symmetric, so the check above means something";
}

TEST_F(WorldDrawing, TheCameraObjectMovesTheView) {
    // Eleven objects less the camera and the disabled sprite leave nine.
    EXPECT_EQ(target.frame().world().batch().quadCount(), 9u);
    // The view is 640 / 36 units wide, so it now ends near x = 0.89, short of the circle's left
    // edge at 3 and the mirrored Pip's at 1.5.
    w.find("Cam")->transform().setPosition({-8, 0, 0});
    target.draw(w.runtime());
    EXPECT_EQ(target.at(464, 180), (Rgb{0, 0, 255})) << "the stack at (-4, 0) is now 4 units right of the middle";
    EXPECT_EQ(target.frame().world().batch().quadCount(), 7u) << "the circle and the mirrored Pip are off screen";
}
