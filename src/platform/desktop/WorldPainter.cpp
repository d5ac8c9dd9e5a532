/*
 * Turns the scene's sorted sprites into screen-space quads and then plays them to SDL. The work is
 * split: prepare fills the batch and the background colour from the runtime, and submit only reads
 * them, so submit without a new prepare draws the previous frame again. Plain sprites, shapes and
 * tile layers share one batch and are added in list order, which keeps them back to front. The
 * sorted list and the tile quads are members used as scratch space, refilled on use.
 */
#include "platform/desktop/WorldPainter.hpp"

#include "platform/render/Camera.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TileLayerRenderer.hpp"
#include "platform/desktop/TextureCache.hpp"
#include "platform/render/WorldView.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

WorldPainter::WorldPainter(SDL_Renderer* renderer, TextureCache& textures)
    : renderer_(renderer), textures_(textures) {}

void WorldPainter::prepare(Runtime& runtime, int width, int height) {
    const Camera* camera = Camera::main(runtime.scene());
    background_ = camera ? toSdlColor(camera->backgroundColor) : SDL_Color{0, 0, 0, 255};

    const DrawnPlace place = DrawnPlace::of(runtime.time());
    WorldView view;
    // Without a camera the view keeps its default placement and takes only the window size below;
    // the background is then opaque black.
    if (camera) view = WorldView::of(*camera, width, height, place);
    view.width = width;
    view.height = height;

    batch_.clear();
    // The pointers in sorted_ outlive the frame, so with no render list they must be cleared, or
    // the loop would walk last frame's sprites.
    if (const RenderList* list = runtime.findService<RenderList>())
        list->sortedSprites(sorted_);
    else
        sorted_.clear();
    for (const SpriteRenderer* s : sorted_) {
        const Transform& t = s->transform();
        const Vec3 scale = t.lossyScale();
        if (const TileLayerRenderer* tiles = s->asTileLayer()) {
            addTiles(*tiles, runtime.time().time(), view);
            continue;
        }
        const Vec2 center = place.at(t);
        const std::string& name = s->shownSprite();
        if (!name.empty()) {
            const TextureCache::Entry& e = textures_.get(name);
            if (!e.texture) continue;
            // Pixels become world units: 32 pixels at 16 per unit with scale 2 are 4 units wide.
            const Vec2 size{e.width / s->pixelsPerUnit * scale.x, e.height / s->pixelsPerUnit * scale.y};
            const Quad q = worldQuad(center, size, t.rotation(), view);
            if (SpriteBatch::visible(q, width, height)) batch_.addQuad(e.texture, q, s->color, s->flipX, e.uv);
            continue;
        }
        const Quad q = worldQuad(center, {s->size.x * scale.x, s->size.y * scale.y}, t.rotation(), view);
        if (!SpriteBatch::visible(q, width, height)) continue;
        if (s->shape == SpriteShape::Circle)
            batch_.addEllipse(q, s->color);
        else
            batch_.addQuad(nullptr, q, s->color, false);
    }
}

// Every tile of the layer goes into one run of the sheet's texture: one draw call per layer.
void WorldPainter::addTiles(const TileLayerRenderer& layer, double seconds, const WorldView& view) {
    const TextureCache::Entry& e = textures_.get(layer.sprite.name);
    if (!e.texture || e.width <= 0 || e.height <= 0) return;
    // Screen y grows downward, so the bottom-left corner (0, height) gives the low world bound and
    // the top-right corner the high one.
    const Vec2 lo = view.toWorld({0, static_cast<float>(view.height)}), hi = view.toWorld({static_cast<float>(view.width), 0});
    quads_.clear();
    layer.tiles(seconds, lo, hi, quads_);
    for (const TileQuad& t : quads_) {
        Quad q;
        SDL_FPoint uv[4];
        for (int i = 0; i < 4; ++i) {
            q.corner[i] = view.toScreen(t.corner[static_cast<std::size_t>(i)]);
            const Vec2 f = t.source[static_cast<std::size_t>(i)];
            // The corner fraction picks a point in the tile's pixel rectangle: sx 32, sw 16 and
            // fraction 1 on a sheet 64 wide give 48 / 64 = 0.75. The early return above keeps this
            // from dividing by zero.
            uv[i] = e.at((t.sx + f.x * t.sw) / static_cast<float>(e.width), (t.sy + f.y * t.sh) / static_cast<float>(e.height));
        }
        batch_.addQuad(e.texture, q, layer.color, uv);
    }
}

void WorldPainter::submit() {
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
    SDL_RenderClear(renderer_);
    const auto& v = batch_.vertices();
    const auto& idx = batch_.indices();
    // Each run passes the whole vertex array and moves only through the indices.
    for (const SpriteBatch::Run& run : batch_.runs())
        SDL_RenderGeometry(renderer_, run.texture, v.data(), static_cast<int>(v.size()), idx.data() + run.firstIndex,
                           run.indexCount);
}

}  // namespace platform
