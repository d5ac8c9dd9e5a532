#pragma once
// Everything one frame shows, drawn into any SDL renderer: the world through
// the main camera, then the interface canvases over it. The presenter gives it
// the window's renderer; tests give it a software renderer on a plain surface.
#include "platform/render/FontLocator.hpp"

#include <SDL_render.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {

class AdOverlayPainter;
class CanvasPainter;
class Runtime;
class TextCache;
class TextureCache;
class WorldPainter;

class FrameRenderer {
public:
    // Pictures come from spritesFolder (assets/sprites). Opens SDL_ttf if needed.
    FrameRenderer(SDL_Renderer* renderer, const std::string& spritesFolder);
    // Pictures looked for in each folder in turn.
    FrameRenderer(SDL_Renderer* renderer, const std::vector<std::string>& spritesFolders);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Also tells the interface the screen is width x height pixels.
    void draw(Runtime& runtime, int width, int height);

    const WorldPainter& world() const { return *world_; }
    const CanvasPainter& canvas() const { return *canvas_; }
    const TextCache& texts() const { return *texts_; }
    const TextureCache& textures() const { return *textures_; }

private:
    FontLocator fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<WorldPainter> world_;
    std::unique_ptr<CanvasPainter> canvas_;
    std::unique_ptr<AdOverlayPainter> adverts_;
    bool openedTtf_ = false;
};

}  // namespace platform
