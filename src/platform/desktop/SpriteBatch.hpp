#pragma once
// Geometry of one frame's world sprites in window pixels: textured quads and
// flat shapes, appended back to front and grouped into runs that share a
// texture, so that the presenter sends a run with one SDL_RenderGeometry call.
// Building it needs no window: tests read the vertices.
#include "platform/math/Vec.hpp"
#include "platform/render/WorldView.hpp"

#include <SDL_render.h>

#include <vector>

namespace platform {

// Corners of a rectangle in window pixels: top-left, top-right, bottom-right,
// bottom-left as seen before rotation.
struct Quad {
    Vec2 corner[4];
};

// A rectangle of world size `size` (may be negative: mirrored) centred on `center`,
// turned by `degrees` counter-clockwise, seen through `view`.
Quad worldQuad(Vec2 center, Vec2 size, float degrees, const WorldView& view);

class SpriteBatch {
public:
    struct Run {
        SDL_Texture* texture = nullptr;  // null: flat colour
        int firstIndex = 0;
        int indexCount = 0;
    };
    static constexpr int kCircleSegments = 40;

    void clear();
    // `uv` is the picture's place in the texture (the whole of it by default:
    // an atlas page holds many); flipX swaps left and right.
    void addQuad(SDL_Texture* texture, const Quad& quad, Color color, bool flipX,
                 const SDL_FRect& uv = {0.f, 0.f, 1.f, 1.f});
    // A quad whose corners show the given texture points (a tile of a sheet, turned or mirrored).
    void addQuad(SDL_Texture* texture, const Quad& quad, Color color, const SDL_FPoint (&uv)[4]);
    // Fills the ellipse inscribed in the quad.
    void addEllipse(const Quad& quad, Color color);

    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Run>& runs() const { return runs_; }
    std::size_t quadCount() const { return quads_; }

    // False when the quad lies wholly outside a width x height window.
    static bool visible(const Quad& quad, int width, int height);

private:
    void beginRun(SDL_Texture* texture, int indexCount);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Run> runs_;
    std::size_t quads_ = 0;
};

SDL_Color toSdlColor(Color c);

}  // namespace platform
