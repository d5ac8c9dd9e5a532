/*
 * Paints an advert overlay over the finished frame with SDL, back to front: dimmed screen, shadow,
 * card, title band, texts and button. draw() derives separate horizontal and vertical scales from
 * the overlay's screen size and converts its rects with toPixels. Text goes through text(), which
 * keeps one open font and reopens it when the requested size changes.
 */
#include "platform/desktop/AdOverlayPainter.hpp"

#include "platform/services/AdOverlay.hpp"

#include <cmath>

namespace platform {

namespace {
SDL_FRect toPixels(const AdOverlayRect& r, float sx, float sy, int height) {
    // Overlay rects have their origin at the bottom left; SDL's is at the top left.
    return SDL_FRect{r.x * sx, static_cast<float>(height) - (r.y + r.h) * sy, r.w * sx, r.h * sy};
}
void fill(SDL_Renderer* renderer, const SDL_FRect& r, SDL_Color c) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &r);
}
}  // namespace

AdOverlayPainter::AdOverlayPainter(SDL_Renderer* renderer, FontLocator& fonts) : renderer_(renderer), fonts_(fonts) {}

// Closing a font needs SDL_ttf still running, so the painter must be destroyed before TTF_Quit.
AdOverlayPainter::~AdOverlayPainter() {
    if (font_) TTF_CloseFont(font_);
}

void AdOverlayPainter::text(const std::string& line, int pixelSize, float cx, float cy, SDL_Color color) {
    // Without SDL_ttf the panels are still drawn, just without their text.
    if (line.empty() || !TTF_WasInit()) return;
    if (!font_ || fontSize_ != pixelSize) {
        if (font_) TTF_CloseFont(font_);
        // Cleared at once, so that an early return below cannot leave a closed font for the next
        // call or the destructor.
        font_ = nullptr;
        const std::string& file = fonts_.find("DejaVuSans-Bold");
        if (file.empty()) return;
        font_ = TTF_OpenFont(file.c_str(), pixelSize);
        fontSize_ = pixelSize;
        if (!font_) return;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, line.c_str(), color);
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The size is read here because the surface is freed before the copy is drawn.
    const SDL_FRect at{cx - surface->w / 2.f, cy - surface->h / 2.f, static_cast<float>(surface->w),
                       static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    if (!texture) return;
    SDL_RenderCopyF(renderer_, texture, nullptr, &at);
    SDL_DestroyTexture(texture);
}

void AdOverlayPainter::draw(const AdOverlay& overlay, int width, int height) {
    if (!overlay.shown()) return;
    const float sx = static_cast<float>(width) / overlay.screen().x;
    const float sy = static_cast<float>(height) / overlay.screen().y;
    const AdOverlay::Rects r = overlay.rects();
    // The translucent fills below rely on blending; without it the dimming and the shadow would
    // overwrite the frame.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    fill(renderer_, SDL_FRect{0, 0, static_cast<float>(width), static_cast<float>(height)}, {10, 12, 28, 220});
    const SDL_FRect card = toPixels(r.card, sx, sy, height);
    fill(renderer_, SDL_FRect{card.x + 8 * sx, card.y + 10 * sy, card.w, card.h}, {0, 0, 0, 120});  // shadow
    fill(renderer_, card, {250, 244, 228, 255});
    // Pixel y grows downwards, so starting at card.y puts the band on the top 22% of the card.
    const SDL_FRect band{card.x, card.y, card.w, card.h * 0.22f};
    fill(renderer_, band,
         overlay.kind() == AdOverlay::Kind::Rewarded ? SDL_Color{63, 163, 77, 255} : SDL_Color{74, 42, 18, 255});
    // Text sizes follow the vertical scale alone. At sy 0.5, big is 28 and mid is 22, and the body
    // line's mid * 3 / 4 truncates to 16.
    const int big = static_cast<int>(std::lround(56 * sy)), mid = static_cast<int>(std::lround(44 * sy));
    text(overlay.title(), big, card.x + card.w / 2, band.y + band.h / 2, {255, 255, 255, 255});
    text("Your game continues after this message", mid * 3 / 4, card.x + card.w / 2, card.y + card.h * 0.38f,
         {74, 42, 18, 255});
    text(overlay.countdownText(), big, card.x + card.w / 2, card.y + card.h * 0.55f, {74, 42, 18, 255});
    const std::string label = overlay.buttonLabel();
    // An empty label means that there is no button to draw for now.
    if (!label.empty()) {
        const SDL_FRect button = toPixels(r.button, sx, sy, height);
        fill(renderer_, button, label == "SKIP" ? SDL_Color{120, 120, 120, 255} : SDL_Color{255, 210, 63, 255});
        text(label, mid, button.x + button.w / 2, button.y + button.h / 2, {255, 255, 255, 255});
    }
}

}  // namespace platform
