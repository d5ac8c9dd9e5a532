/*
 * Turns the interface's images and labels into SDL draw calls. draw() stores the window height and
 * hands this painter to the draw list, which calls back into paintImage and paintText with
 * rectangles in pixels counted from the bottom. Images become textured or flat triangles through
 * quad or fan, while labels are ready-made textures copied into place. Both routes use height_ to
 * turn y over, so it has to be set before the list runs.
 */
#include "platform/desktop/CanvasPainter.hpp"

#include "platform/desktop/SpriteBatch.hpp"
#include "platform/desktop/TextCache.hpp"
#include "platform/desktop/TextureCache.hpp"
#include "platform/render/FillGeometry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiRouter.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

CanvasPainter::CanvasPainter(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts)
    : renderer_(renderer), textures_(textures), texts_(texts) {}

// Maps a point of the unit square over the rect to window pixels. In a window 600 high, a rect
// with y 100 and height 50 has its top (unit.y 1) at 600 - 150 = 450 and its bottom at 500.
SDL_FPoint CanvasPainter::toWindow(const Rect& px, Vec2 unit) const {
    // Interface pixels count from the bottom; the window's from the top.
    return {px.x + unit.x * px.width, static_cast<float>(height_) - (px.y + unit.y * px.height)};
}

namespace {
// A point of the unit square (y up) on the picture's part of its texture (v down).
SDL_FPoint onPicture(const SDL_FRect& place, Vec2 unit) {
    // unit.y 1 lands on place.y, the upper edge of the picture, and 0 on its lower edge.
    return {place.x + unit.x * place.w, place.y + (1 - unit.y) * place.h};
}
}  // namespace

// Each corner gives both the position and the texture point, so a partly filled picture is cut
// off, not squeezed: with unit.x 0 and width 0.25, the left quarter of the picture covers the left
// quarter of the rect.
void CanvasPainter::quad(SDL_Texture* texture, const SDL_FRect& place, const Rect& px, const Rect& unit,
                         SDL_Color color) {
    const Vec2 corners[4] = {{unit.x, unit.y + unit.height},
                             {unit.x + unit.width, unit.y + unit.height},
                             {unit.x + unit.width, unit.y},
                             {unit.x, unit.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {toWindow(px, corners[i]), color, onPicture(place, corners[i])};
    // Two triangles that share the diagonal from the top left corner to the bottom right one.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

// Draws the polygon as triangles that all start at its first point: five points give (0,1,2),
// (0,2,3) and (0,3,4). The outline must therefore be wholly visible from that point, or triangles
// would spill outside it.
void CanvasPainter::fan(SDL_Texture* texture, const SDL_FRect& place, const Rect& px, const std::vector<Vec2>& unitFan,
                        SDL_Color color) {
    if (unitFan.size() < 3) return;
    // Clearing keeps the capacity, so later fans reuse the same memory.
    vertices_.clear();
    indices_.clear();
    for (const Vec2& p : unitFan) vertices_.push_back({toWindow(px, p), color, onPicture(place, p)});
    for (int i = 1; i + 1 < static_cast<int>(unitFan.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void CanvasPainter::paintImage(const Image& image, const Rect& pixels, Color tint) {
    SDL_Texture* texture = nullptr;
    SDL_FRect place{0.f, 0.f, 1.f, 1.f};
    Rect r = pixels;
    if (!image.sprite().empty()) {
        const TextureCache::Entry& e = textures_.get(image.sprite());
        // A named picture without a texture draws nothing; only an empty sprite name means a flat
        // coloured rectangle.
        if (!e.texture) return;
        texture = e.texture;
        place = e.uv;
        // The rect is fitted before the fill is worked out, so the fill is a share of the visible
        // picture, not of the element's whole rect.
        if (image.preserveAspect) r = r.fitAspect(e.width, e.height);
    }
    const SDL_Color color = toSdlColor(image.color * tint);
    if (color.a == 0) return;
    ++drawn_;
    if (image.fillMethod == FillMethod::Radial360) {
        radialFill(image.fillOrigin, image.fillAmount(), fan_);
        fan(texture, place, r, fan_, color);
        return;
    }
    const Rect unit = linearFill(image.fillMethod, image.fillOrigin, image.fillAmount());
    if (unit.width <= 0 || unit.height <= 0) return;
    quad(texture, place, r, unit, color);
}

void CanvasPainter::paintText(const Text& text, const Rect& px, float scale) {
    if (text.text().empty()) return;
    const int a = static_cast<int>(text.alignment);
    // Alignments are numbered row by row: 5 gives column 2 and row 1, which is right and middle.
    const int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * scale)));
    const int wrap = std::max(1, static_cast<int>(std::lround(px.width)));
    const TextCache::Label& label = texts_.get(text, pixelSize, wrap, column);
    if (!label.texture) return;
    const SDL_Color c = toSdlColor(text.color);
    if (c.a == 0) return;
    const float w = static_cast<float>(label.width), h = static_cast<float>(label.height);
    const float top = static_cast<float>(height_) - (px.y + px.height);  // window y of the rect's top edge
    SDL_FRect dst;
    dst.w = w;
    dst.h = h;
    // A label wider than its rect sticks out evenly when centred: 140 pixels in a rect of 100
    // start 20 pixels left of it.
    dst.x = column == 0 ? px.x : column == 1 ? px.x + (px.width - w) * 0.5f : px.x + px.width - w;
    dst.y = row == 0 ? top : row == 1 ? top + (px.height - h) * 0.5f : top + px.height - h;
    dst.x = std::round(dst.x);  // whole pixels keep glyphs crisp
    dst.y = std::round(dst.y);
    if (text.outlined()) {
        // The glyphs again in the outline's colour, shifted all round by its width, under the text.
        const SDL_Color o = toSdlColor(text.outlineColor);
        SDL_SetTextureColorMod(label.texture, o.r, o.g, o.b);
        // The outline fades with the text: an outline alpha of 128 under a text alpha of 128 gives
        // 128 * 128 / 255 = 64.
        SDL_SetTextureAlphaMod(label.texture, static_cast<Uint8>(o.a * c.a / 255));
        // At least one whole pixel, so a thin outline does not vanish at a small scale.
        const float d = std::max(1.0f, std::round(text.outlineWidth * scale));
        const std::pair<float, float> around[] = {{-d, 0.f}, {d, 0.f}, {0.f, -d}, {0.f, d},
                                                  {-d, -d},  {d, -d},  {-d, d},  {d, d}};
        for (const auto& [dx, dy] : around) {
            SDL_FRect shifted = dst;
            shifted.x += dx;
            shifted.y += dy;
            SDL_RenderCopyF(renderer_, label.texture, nullptr, &shifted);
        }
    }
    // Colour and alpha stay set on the shared texture, so they are set anew before this copy;
    // otherwise the text would keep the outline's colour or that of an earlier draw.
    SDL_SetTextureColorMod(label.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(label.texture, c.a);
    SDL_RenderCopyF(renderer_, label.texture, nullptr, &dst);
    ++drawn_;
}

void CanvasPainter::draw(Runtime& runtime, int width, int height) {
    (void)width;
    height_ = height;
    drawn_ = 0;
    // Without a router nothing is painted and the count stays at 0.
    if (const UiRouter* router = runtime.findService<UiRouter>()) list_.paint(*router, *this);
}

}  // namespace platform
