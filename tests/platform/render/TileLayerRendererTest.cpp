// A tile layer's cells become quads cut from the sheet: placed on the grid from the object,
// turned and mirrored by their flags as the editor shows them, animated on the game clock.
#include "platform/render/TileLayerRenderer.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {
TileLayerRenderer& layer(testsupport::TestWorld& world, Vec3 at = {}) {
    SceneObject& o = world.scene().spawnObject("Tiles");
    o.transform().setPosition(at);
    auto& t = o.addComponent<TileLayerRenderer>();
    t.tileSize = {64, 64};
    t.columns = 8;
    t.margin = 2;
    t.spacing = 4;
    return t;
}
std::vector<TileQuad> all(const TileLayerRenderer& t, double seconds = 0) {
    std::vector<TileQuad> out;
    t.tiles(seconds, {-1e6f, -1e6f}, {1e6f, 1e6f}, out);
    return out;
}
}  // namespace

TEST(TileLayerRenderer, CellsSitOnTheGridBelowTheObjectAndCutTheirTileFromTheSheet) {
    testsupport::TestWorld world;
    TileLayerRenderer& t = layer(world, {10, 5, 0});
    t.cells = {3, 1, 9};  // cell (3, 1): the sheet's tile 9, second row, second column
    const auto q = all(t);
    ASSERT_EQ(q.size(), 1u);
    // Lower-left corner at (3, -2) from the object; the corners run top-left, top-right, bottom-right, bottom-left.
    EXPECT_EQ(q[0].corner[0], (Vec2{13, 4}));
    EXPECT_EQ(q[0].corner[2], (Vec2{14, 3}));
    EXPECT_EQ(q[0].sx, 2 + 1 * (64 + 4));
    EXPECT_EQ(q[0].sy, 2 + 1 * (64 + 4));
}

TEST(TileLayerRenderer, FlagsTurnAndMirrorTheTileAsTheEditorDoes) {
    // Which corner of the source each corner of the cell shows (top-left, top-right, bottom-right, bottom-left).
    const Vec2 tl{0, 0}, tr{1, 0}, br{1, 1}, bl{0, 1};
    struct Case {
        int32_t flags;
        std::array<Vec2, 4> shows;
    };
    const Case cases[] = {
        {0, {tl, tr, br, bl}},
        {TileLayerRenderer::kFlipX, {tr, tl, bl, br}},
        {TileLayerRenderer::kFlipY, {bl, br, tr, tl}},
        {TileLayerRenderer::kFlipX | TileLayerRenderer::kFlipY, {br, bl, tl, tr}},
        // The editor's quarter turns: diagonal then horizontal is 90 degrees clockwise.
        {TileLayerRenderer::kFlipDiagonal | TileLayerRenderer::kFlipX, {bl, tl, tr, br}},
        {TileLayerRenderer::kFlipDiagonal | TileLayerRenderer::kFlipY, {tr, br, bl, tl}},
        {TileLayerRenderer::kFlipDiagonal, {tl, bl, br, tr}},
    };
    testsupport::TestWorld world;
    TileLayerRenderer& t = layer(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        t.cells = {0, 0, 5 | c.flags};
        const auto q = all(t);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].source, c.shows);
        EXPECT_EQ(q[0].sx, 2 + 5 * 68);  // the flags never change which tile is cut
    }
}

TEST(TileLayerRenderer, AnimatedTilesCycleOnTheGameClockAndCellsOutOfViewAreLeftOut) {
    testsupport::TestWorld world;
    TileLayerRenderer& t = layer(world);
    t.cells = {0, 0, 11 | TileLayerRenderer::kFlipX, 40, 0, 3};
    t.animations = {11, 2, 11, 400, 12, 200};  // tile 11: itself for 0.4 s, then tile 12 for 0.2 s
    struct Case {
        double seconds;
        float column;
    };
    for (const Case& c : {Case{0, 3}, Case{0.39, 3}, Case{0.41, 4}, Case{0.61, 3}, Case{1.0, 4}}) {
        SCOPED_TRACE(c.seconds);
        std::vector<TileQuad> q;
        t.tiles(c.seconds, {-5, -5}, {5, 5}, q);
        ASSERT_EQ(q.size(), 1u) << "the cell at x = 40 is out of view";
        EXPECT_EQ(q[0].sx, 2 + c.column * 68);
        EXPECT_EQ(q[0].source[0], (Vec2{1, 0})) << "the flip stays with the animated tile";
    }
}
