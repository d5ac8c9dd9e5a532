#pragma once
// Draws the advert being shown (AdOverlay) over the whole frame: a dimmed
// screen, the card with its title and countdown, and its SKIP or CLOSE button.
#include "platform/render/FontLocator.hpp"

#include <SDL_render.h>
#include <SDL_ttf.h>

#include <string>

namespace platform {

class AdOverlay;

class AdOverlayPainter {
public:
    AdOverlayPainter(SDL_Renderer* renderer, FontLocator& fonts);
    ~AdOverlayPainter();
    AdOverlayPainter(const AdOverlayPainter&) = delete;
    AdOverlayPainter& operator=(const AdOverlayPainter&) = delete;

    // The overlay's screen units scaled to a width x height pixel frame.
    void draw(const AdOverlay& overlay, int width, int height);

private:
    // A line of text centred at (cx, cy) pixels.
    void text(const std::string& line, int pixelSize, float cx, float cy, SDL_Color color);

    SDL_Renderer* renderer_;
    FontLocator& fonts_;
    TTF_Font* font_ = nullptr;
    int fontSize_ = 0;
};

}  // namespace platform
