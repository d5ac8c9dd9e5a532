// The orthographic camera: world units to window pixels, and the corners of a
// sprite's rectangle on screen.
#include "platform/desktop/SpriteBatch.hpp"
#include "platform/render/WorldView.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// The same tolerance serves pixels and world units, since the callers compare both.
void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}
}  // namespace

// The scale is height / (2 * orthographicSize): 720 / 10 = 72 and 720 / 18 = 40. The 800 px wide
// case shows that width changes how much is seen, not the scale.
TEST(WorldView, ScaleFollowsTheWindowHeightAndTheOrthographicSize) {
    struct Case {
        int w, h;
        float ortho, ppu;
    };
    // The parentheses around the WorldView expression are needed: the preprocessor would otherwise
    // split the macro's arguments at the commas inside the braces.
    for (const Case c : {Case{1280, 720, 5, 72}, Case{1920, 1080, 5, 108}, Case{800, 720, 5, 72}, Case{1280, 720, 9, 40}})
        EXPECT_FLOAT_EQ((WorldView{c.w, c.h, {}, c.ortho}.pixelsPerUnit()), c.ppu) << c.w << "x" << c.h;
}

TEST(WorldView, MapsWorldUpToWindowDownAroundTheCamera) {
    const WorldView v{1280, 720, {10, 2}, 5};  // 72 px per unit
    const struct {
        Vec2 world, screen;
        const char* what;
    } table[] = {
        {{10, 2}, {640, 360}, "the camera's position is the middle"},
        {{11, 2}, {712, 360}, "one unit right"},
        {{10, 3}, {640, 288}, "one unit up is 72 px higher on screen"},
        {{10, 7}, {640, 0}, "orthographicSize above the camera is the top edge"},
        {{10, -3}, {640, 720}, "and below it the bottom edge"},
    };
    // Each row is checked in both directions, so toWorld has to undo toScreen. For example, (11,
    // 2) maps to 640 + 1 * 72 = 712 and back.
    for (const auto& row : table) {
        expectNear(v.toScreen(row.world), row.screen, row.what);
        expectNear(v.toWorld(row.screen), row.world, row.what);
    }
}

TEST(WorldQuad, AUnitSquareIsSeventyTwoPixelsAtTheDefaultView) {
    const WorldView v{1280, 720, {}, 5};
    // Half a unit is 36 px, so the corners lie 36 px either side of (640, 360). Their order runs
    // clockwise on screen from the top-left.
    const Quad q = worldQuad({0, 0}, {1, 1}, 0, v);
    expectNear(q.corner[0], {604, 324}, "top-left");
    expectNear(q.corner[1], {676, 324}, "top-right");
    expectNear(q.corner[2], {676, 396}, "bottom-right");
    expectNear(q.corner[3], {604, 396}, "bottom-left");
}

TEST(WorldQuad, TurnsCounterClockwiseAndMirrorsWithNegativeSize) {
    const WorldView v{1280, 720, {}, 5};
    // A 2x1 rectangle turned 90 degrees: its top-left corner (-1, 0.5) goes to (-0.5, -1).
    const Quad turned = worldQuad({0, 0}, {2, 1}, 90, v);
    // Corners keep their index as the rectangle turns: corner 0 is still the sprite's own
    // top-left, wherever it lands. A quarter turn takes (x, y) to (-y, x).
    expectNear(turned.corner[0], v.toScreen({-0.5f, -1}), "top-left after a quarter turn");
    expectNear(turned.corner[1], v.toScreen({-0.5f, 1}), "top-right after a quarter turn");
    const Quad mirrored = worldQuad({0, 0}, {-1, 1}, 0, v);
    expectNear(mirrored.corner[0], v.toScreen({0.5f, 0.5f}), "a negative width swaps left and right");
}

TEST(SpriteBatch, RunsGroupNeighboursThatShareATexture) {
    // These addresses point at no texture. They serve only as distinct identities, so this batch
    // must not be drawn.
    auto* a = reinterpret_cast<SDL_Texture*>(0x10);
    auto* b = reinterpret_cast<SDL_Texture*>(0x20);
    const WorldView v;
    const Quad q = worldQuad({0, 0}, {1, 1}, 0, v);
    SpriteBatch batch;
    batch.addQuad(a, q, {}, false);
    batch.addQuad(a, q, {}, false);
    batch.addQuad(b, q, {}, false);
    batch.addEllipse(q, {1, 0, 0, 1});
    batch.addQuad(a, q, {}, false);
    // The last quad uses texture a again but does not join the first run, because that would draw
    // it before b and the shape.
    ASSERT_EQ(batch.runs().size(), 4u) << "order is kept: a a | b | shape | a";
    EXPECT_EQ(batch.runs()[0].texture, a);
    EXPECT_EQ(batch.runs()[0].indexCount, 12);
    EXPECT_EQ(batch.runs()[2].texture, nullptr);
    EXPECT_EQ(batch.runs()[2].indexCount, SpriteBatch::kCircleSegments * 3);
    // A quad takes six indices, so the three before the ellipse take 18, and the ellipse adds
    // three per segment.
    EXPECT_EQ(batch.runs()[3].firstIndex, 18 + SpriteBatch::kCircleSegments * 3);
    // An ellipse counts as one quad here, however many triangles it needs.
    EXPECT_EQ(batch.quadCount(), 5u);
}

TEST(SpriteBatch, FlipXSwapsTheTextureAcross) {
    const Quad q = worldQuad({0, 0}, {1, 1}, 0, WorldView{});
    SpriteBatch batch;
    batch.addQuad(nullptr, q, {}, false);
    batch.addQuad(nullptr, q, {}, true);
    const auto& v = batch.vertices();
    // A quad adds four vertices in corner order, so 0 and 1 are the plain quad's top-left and
    // top-right, and 4 and 5 the flipped one's.
    EXPECT_EQ(v[0].tex_coord.x, 0.0f);
    EXPECT_EQ(v[1].tex_coord.x, 1.0f);
    EXPECT_EQ(v[4].tex_coord.x, 1.0f) << "flipped: the left edge shows the picture's right side";
    EXPECT_EQ(v[5].tex_coord.x, 0.0f);
    EXPECT_EQ(v[4].position.x, v[0].position.x) << "the geometry itself stays";
}

TEST(SpriteBatch, EllipsePointsLieOnTheInscribedEllipse) {
    const WorldView view{1280, 720, {}, 5};
    const Quad q = worldQuad({0, 0}, {2, 1}, 0, view);  // 144 x 72 px
    SpriteBatch batch;
    batch.addEllipse(q, {});
    const auto& v = batch.vertices();
    ASSERT_EQ(v.size(), static_cast<std::size_t>(SpriteBatch::kCircleSegments + 1));
    // Vertex 0 is the one beyond the segment count and is not held to the outline, so the check
    // starts at 1.
    for (std::size_t i = 1; i < v.size(); ++i) {
        // Dividing by the half-axes, 72 and 36 px, turns the ellipse into a unit circle, where dx
        // * dx + dy * dy is 1.
        const float dx = (v[i].position.x - 640) / 72, dy = (v[i].position.y - 360) / 36;
        EXPECT_NEAR(dx * dx + dy * dy, 1.0f, 1e-3f) << i;
    }
}

TEST(SpriteBatch, OnlyQuadsTouchingTheWindowAreVisible) {
    const WorldView view{1280, 720, {}, 5};
    EXPECT_TRUE(SpriteBatch::visible(worldQuad({0, 0}, {1, 1}, 0, view), 1280, 720));
    // The view reaches 640 / 72, about 8.89 units, to each side. This square's left edge is at
    // 8.8, just inside, while the next one's is at 9.0, outside.
    EXPECT_TRUE(SpriteBatch::visible(worldQuad({9.3f, 0}, {1, 1}, 0, view), 1280, 720)) << "half in at the right edge";
    EXPECT_FALSE(SpriteBatch::visible(worldQuad({9.5f, 0}, {1, 1}, 0, view), 1280, 720));
    // The top edge is at -5.5, below the view's bottom at -5.
    EXPECT_FALSE(SpriteBatch::visible(worldQuad({0, -6}, {1, 1}, 0, view), 1280, 720));
}
