#pragma once
// Draws the interface over the world: every active canvas, bottom first, its
// elements in hierarchy order. Images (picture or flat colour, with horizontal,
// vertical and radial fill), text labels, and buttons as the tint of their
// target image for the pressed and not-interactable states.
#include "platform/math/Vec.hpp"
#include "platform/ui/CanvasDrawList.hpp"
#include "platform/ui/Rect.hpp"

#include <SDL_render.h>

#include <utility>
#include <vector>

namespace platform {

class Button;
class Canvas;
class Image;
class Runtime;
class SceneObject;
class Text;
class TextCache;
class TextureCache;

class CanvasPainter : private CanvasDrawList::Painter {
public:
    CanvasPainter(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts);

    // The window is width x height pixels; the interface's screen size has been set to it.
    void draw(Runtime& runtime, int width, int height);

    // Images and labels drawn in the last frame.
    uint64_t elementsDrawn() const { return drawn_; }

private:
    void paintImage(const Image& image, const Rect& pixels, Color tint) override;
    void paintText(const Text& text, const Rect& pixels, float scale) override;
    // Fills unit-square polygons or rectangles of an element: pixel rect, optional texture.
    // `place`: the picture's part of the texture (an atlas page holds many).
    void fan(SDL_Texture* texture, const SDL_FRect& place, const Rect& pixels, const std::vector<Vec2>& unitFan,
             SDL_Color color);
    void quad(SDL_Texture* texture, const SDL_FRect& place, const Rect& pixels, const Rect& unit, SDL_Color color);
    SDL_FPoint toWindow(const Rect& pixels, Vec2 unit) const;

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextCache& texts_;
    int height_ = 0;
    uint64_t drawn_ = 0;
    CanvasDrawList list_;
    std::vector<Vec2> fan_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
