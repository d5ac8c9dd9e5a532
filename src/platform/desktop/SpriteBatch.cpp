/*
 * Turns world rectangles into screen quads and gathers them as vertices, indices and runs for
 * indexed drawing. Runs follow the order of the add calls, and only neighbours with the same
 * texture are joined, so batching never changes what covers what. Indices count from the start of
 * the whole vertex list, not from their run.
 */
#include "platform/desktop/SpriteBatch.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// Corners are laid out around the origin, turned, moved to the centre and only then projected. For
// size (2, 1) at 90 degrees, the top-left (-1, 0.5) becomes (-0.5, -1).
Quad worldQuad(Vec2 center, Vec2 size, float degrees, const WorldView& view) {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const Vec2 local[4] = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
    Quad q;
    if (degrees == 0) {
        for (int i = 0; i < 4; ++i) q.corner[i] = view.toScreen(center + local[i]);
        return q;
    }
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    for (int i = 0; i < 4; ++i) {
        const Vec2 p{local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c};
        q.corner[i] = view.toScreen(center + p);
    }
    return q;
}

// Clamps first, then rounds to nearest: 0.5 gives 128, and 1.5 gives 255 instead of wrapping.
SDL_Color toSdlColor(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void SpriteBatch::clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    quads_ = 0;
}

// Call before appending the indices, since a new run starts at their current count. Two quads of
// one texture and then one of another give runs (0, 12) and (12, 6).
void SpriteBatch::beginRun(SDL_Texture* texture, int indexCount) {
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back({texture, static_cast<int>(indices_.size()), 0});
    runs_.back().indexCount += indexCount;
}

// Tests the bounding box, edges included, so a turned quad near a window corner may pass without
// showing.
bool SpriteBatch::visible(const Quad& q, int width, int height) {
    float minX = q.corner[0].x, maxX = minX, minY = q.corner[0].y, maxY = minY;
    for (const Vec2& p : q.corner) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return maxX >= 0 && minX <= static_cast<float>(width) && maxY >= 0 && minY <= static_cast<float>(height);
}

void SpriteBatch::addQuad(SDL_Texture* texture, const Quad& quad, Color color, bool flipX, const SDL_FRect& place) {
    const float left = place.x, right = place.x + place.w, top = place.y, bottom = place.y + place.h;
    // Mirroring swaps only the texture's sides: x 0.25 and width 0.25 give u from 0.5 to 0.25.
    const float u0 = flipX ? right : left, u1 = flipX ? left : right;
    const SDL_FPoint uv[4] = {{u0, top}, {u1, top}, {u1, bottom}, {u0, bottom}};
    addQuad(texture, quad, color, uv);
}

void SpriteBatch::addQuad(SDL_Texture* texture, const Quad& quad, Color color, const SDL_FPoint (&uv)[4]) {
    beginRun(texture, 6);
    const std::size_t base = vertices_.size(), ibase = indices_.size();
    const SDL_Color c = toSdlColor(color);
    vertices_.resize(base + 4);
    indices_.resize(ibase + 6);
    SDL_Vertex* v = vertices_.data() + base;
    for (int i = 0; i < 4; ++i) v[i] = {{quad.corner[i].x, quad.corner[i].y}, c, uv[i]};
    // Two triangles sharing the diagonal 0-2; a quad starting at vertex 4 gets 4, 5, 6, 4, 6, 7.
    static constexpr int kCorners[6] = {0, 1, 2, 0, 2, 3};
    int* idx = indices_.data() + ibase;
    for (int i = 0; i < 6; ++i) idx[i] = static_cast<int>(base) + kCorners[i];
    ++quads_;
}

// Builds a fan of 40 triangles around a centre vertex, 41 vertices and 120 indices, in the
// flat-colour run.
void SpriteBatch::addEllipse(const Quad& q, Color color) {
    beginRun(nullptr, kCircleSegments * 3);
    const int base = static_cast<int>(vertices_.size());
    const SDL_Color c = toSdlColor(color);
    // Centre and the two half axes of the (possibly turned) rectangle.
    const Vec2 center = (q.corner[0] + q.corner[2]) * 0.5f;
    const Vec2 ax = (q.corner[1] - q.corner[0]) * 0.5f;
    const Vec2 ay = (q.corner[0] - q.corner[3]) * 0.5f;
    vertices_.push_back({{center.x, center.y}, c, {0, 0}});
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments;
        // The half axes carry the quad's size and turn, so a plain circle formula gives the turned
        // ellipse.
        const Vec2 p = center + ax * std::cos(a) + ay * std::sin(a);
        vertices_.push_back({{p.x, p.y}, c, {0, 0}});
    }
    for (int i = 0; i < kCircleSegments; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + 1 + i);
        // The remainder closes the fan: segment 39 ends at the first rim vertex.
        indices_.push_back(base + 1 + (i + 1) % kCircleSegments);
    }
    ++quads_;
}

}  // namespace platform
