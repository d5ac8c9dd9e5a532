#pragma once
// Draws the world through the main camera: clears to its background colour,
// then every enabled sprite on an active object, back to front (sortingOrder,
// then creation order), in as few SDL_RenderGeometry calls as textures allow.
// Sprites wholly off screen are skipped.
#include "platform/desktop/SpriteBatch.hpp"
#include "platform/render/TileLayerRenderer.hpp"

#include <SDL_render.h>

#include <vector>

namespace platform {

class Runtime;
class SpriteRenderer;
class TextureCache;
class TileLayerRenderer;
struct TileQuad;
struct WorldView;

class WorldPainter {
public:
    WorldPainter(SDL_Renderer* renderer, TextureCache& textures);

    void draw(Runtime& runtime, int width, int height) {
        prepare(runtime, width, height);
        submit();
    }
    // The two halves: working out the frame's geometry (our own cost), and handing
    // it to SDL (the driver's cost).
    void prepare(Runtime& runtime, int width, int height);
    void submit();
    // The last frame's geometry.
    const SpriteBatch& batch() const { return batch_; }

private:
    void addTiles(const TileLayerRenderer& layer, double seconds, const WorldView& view);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    SpriteBatch batch_;
    SDL_Color background_{0, 0, 0, 255};
    std::vector<SpriteRenderer*> sorted_;
    std::vector<TileQuad> quads_;
};

}  // namespace platform
