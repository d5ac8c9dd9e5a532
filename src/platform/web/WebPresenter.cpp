/*
 * Paints one frame onto the page's canvas by handing the browser bridge quads, ellipses, polygons,
 * tiles and text, in an order where later calls cover earlier ones. present() takes the canvas
 * size first, because the later conversions from world or interface units to pixels rely on it.
 * The world comes next, then the interface, whose draw list calls back into paintImage and
 * paintText, and last a shown advert. Sprites, tiles and interface images share one picture cache,
 * and a picture that is not ready is left out for that frame. The member vectors are scratch space
 * reused from frame to frame.
 */
#include "platform/web/WebPresenter.hpp"

#include "platform/log/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FillGeometry.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TileLayerRenderer.hpp"
#include "platform/render/WorldView.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/services/AdOverlay.hpp"
#include "platform/services/AdServices.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiRouter.hpp"
#include "platform/web/WebBridge.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {
// Out-of-range channels are clamped first and the added half rounds to nearest: 0.5 gives 127.5 +
// 0.5, so 128.
int byte(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Corners of a world rectangle in window pixels: top-left, top-right, bottom-right, bottom-left.
void worldCorners(Vec2 center, Vec2 size, float degrees, const WorldView& view, Vec2 out[4]) {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // World y runs up here, so the top corners have +hy; toScreen does the turn to pixels that run
    // down.
    const Vec2 local[4] = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
    const float rad = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(rad), s = std::sin(rad);
    // A positive angle turns counter-clockwise in the world: at 90 degrees a half size of (2, 1)
    // sends its top-right corner (2, 1) to (-1, 2).
    for (int i = 0; i < 4; ++i)
        out[i] = view.toScreen(center + Vec2{local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c});
}

// Tests the box around the four corners, not the shape itself, so a rotated sprite near a window
// corner may be drawn though nothing of it shows. Touching an edge counts as on screen.
bool offScreen(const Vec2 q[4], int width, int height) {
    float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, q[i].x);
        maxX = std::max(maxX, q[i].x);
        minY = std::min(minY, q[i].y);
        maxY = std::max(maxY, q[i].y);
    }
    return maxX < 0 || maxY < 0 || minX > static_cast<float>(width) || minY > static_cast<float>(height);
}
}  // namespace

WebPresenter::WebPresenter(Runtime& runtime) : runtime_(runtime) {}

const WebPresenter::Picture& WebPresenter::picture(const std::string& name) {
    // A new name gets one empty entry and is requested once. The returned reference outlives later
    // insertions, since an unordered_map does not move its elements.
    auto [it, fresh] = pictures_.try_emplace(name);
    Picture& p = it->second;
    if (fresh) {
        const std::string path = spritesFolder_ + "/" + name + ".png";
        p.id = web_image(path.c_str());
        if (p.id == 0) Log::errorf("web: cannot read the picture {}; drawn as nothing", path);  // once: kept
    }
    // The size is asked for again on each call until the page reports it, and then kept. Until
    // that happens callers see ready as false and must skip the picture.
    if (!p.ready && p.id > 0) p.ready = web_image_size(p.id, &p.width, &p.height) != 0;
    return p;
}

void WebPresenter::present() {
    web_canvas_size(&width_, &height_);
    runtime_.service<UiRouter>().setScreenSize(static_cast<float>(width_), static_cast<float>(height_));
    // Counts world sprites and tiles for this frame only; interface images and the advert do not
    // add to it.
    sprites_ = 0;
    drawWorld();
    drawCanvases();
    // A shown advert covers everything, the interface included.
    if (const AdServices* ads = runtime_.findService<AdServices>()) drawAdvert(ads->overlay());
}

namespace {
// Picture id 0 means plain colour. web_quad takes the top-left, top-right and bottom-left corners;
// the fourth follows from them.
void fillRect(float x, float y, float w, float h, Color c) {
    web_quad(0, 0, 0, 1, 1, x, y, x + w, y, x, y + h, c.r, c.g, c.b, c.a);
}
Color rgba(int r, int g, int b, int a) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
}  // namespace

// The same card as the desktop's: a dimmed screen, the card with its band, title, note,
// countdown and button, in the overlay's screen units scaled to the canvas.
void WebPresenter::drawAdvert(const AdOverlay& overlay) {
    // The screen size divides below, so an overlay that has not been given one yet is not drawn.
    if (!overlay.shown() || overlay.screen().x <= 0 || overlay.screen().y <= 0) return;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const float sx = w / overlay.screen().x, sy = h / overlay.screen().y;
    // Overlay rectangles count from the bottom and the canvas from the top. With a canvas 720 high
    // and an overlay 1080 high, y 90 and height 180 give a top of 720 - 270 * 2/3 = 540 and a
    // height of 120.
    const auto px = [&](const AdOverlayRect& r) { return Rect{r.x * sx, h - (r.y + r.h) * sy, r.w * sx, r.h * sy}; };
    const AdOverlay::Rects r = overlay.rects();
    fillRect(0, 0, w, h, rgba(10, 12, 28, 220));
    const Rect card = px(r.card);
    fillRect(card.x + 8 * sx, card.y + 10 * sy, card.width, card.height, rgba(0, 0, 0, 120));
    fillRect(card.x, card.y, card.width, card.height, rgba(250, 244, 228, 255));
    const Rect band{card.x, card.y, card.width, card.height * 0.22f};
    fillRect(band.x, band.y, band.width, band.height,
             overlay.kind() == AdOverlay::Kind::Rewarded ? rgba(63, 163, 77, 255) : rgba(74, 42, 18, 255));
    const float big = std::round(56 * sy), mid = std::round(44 * sy);
    // The text box is as wide as the card and two font sizes high, centred on (cx, cy). An empty
    // line, such as a countdown with nothing to say, draws nothing.
    const auto centred = [&](const std::string& line, float size, float cx, float cy, Color c) {
        if (line.empty()) return;
        web_text(line.c_str(), "DejaVuSans-Bold", size, cx - card.width / 2, cy - size, card.width, 2 * size, 1, 1, c.r,
                 c.g, c.b, c.a, 0, 0, 0, 0, 0);  // the card is its own backdrop: no rim
    };
    const Color brown = rgba(74, 42, 18, 255), white{1, 1, 1, 1};
    centred(overlay.title(), big, band.x + band.width / 2, band.y + band.height / 2, white);
    centred("Your game continues after this message", std::round(mid * 0.75f), card.x + card.width / 2,
            card.y + card.height * 0.38f, brown);
    centred(overlay.countdownText(), big, card.x + card.width / 2, card.y + card.height * 0.55f, brown);
    // An empty label means no button. The grey or yellow background depends on the exact text
    // "SKIP", so rewording that label also changes its colour.
    if (const std::string label = overlay.buttonLabel(); !label.empty()) {
        const Rect b = px(r.button);
        fillRect(b.x, b.y, b.width, b.height, label == "SKIP" ? rgba(120, 120, 120, 255) : rgba(255, 210, 63, 255));
        centred(label, mid, b.x + b.width / 2, b.y + b.height / 2, white);
    }
}

void WebPresenter::drawWorld() {
    const Camera* camera = Camera::main(runtime_.scene());
    const Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    web_clear(byte(bg.r), byte(bg.g), byte(bg.b));
    const DrawnPlace place = DrawnPlace::of(runtime_.time());
    WorldView view;
    if (camera) view = WorldView::of(*camera, width_, height_, place);
    // Set with or without a camera: a scene that has none still needs the window size in its view,
    // over a black background.
    view.width = width_;
    view.height = height_;
    // sorted_ keeps its contents between frames, so without a list it must be emptied or the last
    // frame's sprite pointers would be drawn again.
    if (const RenderList* list = runtime_.findService<RenderList>())
        list->sortedSprites(sorted_);
    else
        sorted_.clear();
    Vec2 q[4];
    for (const SpriteRenderer* s : sorted_) {
        const Transform& t = s->transform();
        const Vec3 scale = t.lossyScale();
        const Vec2 center = place.at(t);
        const Color c = s->color;
        if (c.a <= 0) continue;
        // Handled inside the loop so that the layer keeps its place in the back-to-front order. It
        // skips the off-screen test because drawTiles asks only for tiles in the visible area.
        if (const TileLayerRenderer* tiles = s->asTileLayer()) {
            drawTiles(*tiles, view);
            continue;
        }
        const std::string& name = s->shownSprite();
        if (!name.empty()) {
            const Picture& p = picture(name);
            // A named picture that is not ready draws nothing rather than falling through to the
            // plain shape below. The second test keeps the division from meeting zero.
            if (!p.ready || s->pixelsPerUnit <= 0) continue;
            // Pixels become world units, then take the scale: 64 pixels at 32 per unit with scale
            // 1.5 are 3 units wide.
            const Vec2 size{p.width / s->pixelsPerUnit * scale.x, p.height / s->pixelsPerUnit * scale.y};
            worldCorners(center, size, t.rotation(), view, q);
            if (offScreen(q, width_, height_)) continue;
            // Exchanging the left and right corners mirrors the picture in place, and the
            // off-screen result stays the same. A negative scale.x mirrors it too, through the
            // corners' negative half width.
            if (s->flipX) {
                std::swap(q[0], q[1]);
                std::swap(q[2], q[3]);
            }
            web_quad(p.id, 0, 0, 1, 1, q[0].x, q[0].y, q[1].x, q[1].y, q[3].x, q[3].y, c.r, c.g, c.b, c.a);
            ++sprites_;
            continue;
        }
        worldCorners(center, {s->size.x * scale.x, s->size.y * scale.y}, t.rotation(), view, q);
        if (offScreen(q, width_, height_)) continue;
        if (s->shape == SpriteShape::Circle) {
            // The middle of the diagonal is the centre, and half the top and left edges are the
            // radii, so uneven scaling gives an ellipse.
            const Vec2 mid{(q[0].x + q[2].x) * 0.5f, (q[0].y + q[2].y) * 0.5f};
            const float rx = (q[1] - q[0]).length() * 0.5f, ry = (q[3] - q[0]).length() * 0.5f;
            web_ellipse(mid.x, mid.y, rx, ry, t.rotation(), c.r, c.g, c.b, c.a);
        } else {
            web_quad(0, 0, 0, 1, 1, q[0].x, q[0].y, q[1].x, q[1].y, q[3].x, q[3].y, c.r, c.g, c.b, c.a);
        }
        ++sprites_;
    }
}

// A tile layer crosses to the page in one call.
void WebPresenter::drawTiles(const TileLayerRenderer& layer, const WorldView& view) {
    const Picture& p = picture(layer.sprite.name);
    if (!p.ready || layer.color.a <= 0) return;
    // Screen y runs down, so the window's bottom-left pixel is (0, height) and gives the low world
    // corner.
    const Vec2 lo = view.toWorld({0, static_cast<float>(view.height)}), hi = view.toWorld({static_cast<float>(view.width), 0});
    quads_.clear();
    layer.tiles(runtime_.time().time(), lo, hi, quads_);
    tileData_.clear();
    for (const TileQuad& t : quads_) {
        // Where the source's top-left, top-right and bottom-left corners land.
        Vec2 at[3];
        // source tells which picture corner sits at each tile corner, so flipped tiles need no
        // case of their own: mirrored sideways, the tile's right corner carries (0, 0) and becomes
        // at[0]. The comparisons are exact, and (1, 1) is passed over because three corners fix
        // the fourth.
        for (std::size_t k = 0; k < 4; ++k) {
            const Vec2 f = t.source[k];
            const Vec2 w = view.toScreen(t.corner[k]);
            if (f.x == 0 && f.y == 0) at[0] = w;
            else if (f.x == 1 && f.y == 0) at[1] = w;
            else if (f.x == 0 && f.y == 1) at[2] = w;
        }
        // Ten floats per tile, four for the source rectangle and six for the corners. web_tiles is
        // given the number of tiles, not of floats, so this layout must match what it reads.
        tileData_.insert(tileData_.end(), {t.sx, t.sy, t.sw, t.sh, at[0].x, at[0].y, at[1].x, at[1].y, at[2].x, at[2].y});
    }
    if (quads_.empty()) return;
    web_tiles(p.id, tileData_.data(), static_cast<int>(quads_.size()), layer.color.r, layer.color.g, layer.color.b,
              layer.color.a);
    sprites_ += quads_.size();
}

void WebPresenter::paintImage(const Image& image, const Rect& pixels, Color tint) {
    int id = 0;
    Rect r = pixels;
    if (!image.sprite().empty()) {
        const Picture& p = picture(image.sprite());
        if (!p.ready) return;
        id = p.id;
        // Fitted before the fill is worked out, so a partial fill is measured on the fitted
        // picture and not on the whole layout rectangle.
        if (image.preserveAspect) r = r.fitAspect(p.width, p.height);
    }
    const Color c = image.color * tint;
    if (c.a <= 0) return;
    const float h = static_cast<float>(height_);
    // Interface pixels count from the bottom, the canvas's from the top.
    const float top = h - (r.y + r.height);
    if (image.fillMethod == FillMethod::Radial360) {
        // The outline comes in unit coordinates with y up. Fewer than three points enclose no
        // area, as with an empty fill.
        radialFill(image.fillOrigin, image.fillAmount(), fan_);
        if (fan_.size() < 3) return;
        points_.clear();
        for (const Vec2& u : fan_) {
            points_.push_back(r.x + u.x * r.width);
            points_.push_back(h - (r.y + u.y * r.height));
        }
        web_polygon(points_.data(), static_cast<int>(fan_.size()), id, r.x, top, r.width, r.height, c.r, c.g, c.b, c.a);
        return;
    }
    // The visible part is a piece of the unit square with y up: y 0 and height 0.25, the bottom
    // quarter, is passed on as v from 0.75 to 1.
    const Rect unit = linearFill(image.fillMethod, image.fillOrigin, image.fillAmount());
    if (unit.width <= 0 || unit.height <= 0) return;
    // The unit square's v runs down on the canvas.
    web_quad(id, unit.x, 1 - (unit.y + unit.height), unit.width, unit.height, r.x, top, r.x + r.width, top, r.x,
             top + r.height, c.r, c.g, c.b, c.a);
}

void WebPresenter::paintText(const Text& text, const Rect& px, float scale) {
    if (text.text().empty()) return;
    const Color c = text.color;
    if (c.a <= 0) return;
    // The alignment number packs column and row, three columns to a row: 5 gives column 2, row 1.
    const int a = static_cast<int>(text.alignment);
    const float size = std::max(1.f, std::round(text.fontSize() * scale));
    const float top = static_cast<float>(height_) - (px.y + px.height);
    const Color o = text.outlineColor;
    // An outlined text keeps a rim of at least one pixel however small the scale: a width of 1 at
    // scale 0.3 rounds to 0 and is raised to 1. The rim's alpha is multiplied by the text's below,
    // so both fade together.
    const float rim = text.outlined() ? std::max(1.f, std::round(text.outlineWidth * scale)) : 0.f;
    web_text(text.text().c_str(), text.font().c_str(), size, px.x, top, px.width, px.height, a % 3, a / 3, c.r, c.g,
             c.b, c.a, rim, o.r, o.g, o.b, o.a * c.a);
}

void WebPresenter::drawCanvases() {
    if (const UiRouter* router = runtime_.findService<UiRouter>()) list_.paint(*router, *this);
}

}  // namespace platform
