#pragma once
// WebPresenter: the browser page's canvas. Draws what the desktop presenter draws (the world
// through the main camera, sprites back to front; the interface canvases over it, with fills
// and button tints; text in the game's fonts, served to the page as web fonts; a shown
// advert over everything) through the
// browser's 2D canvas. The canvas fills the window and follows its size; F11 or the page's
// button toggles fullscreen. Only the web loop creates it.
#include "platform/math/Vec.hpp"
#include "platform/render/TileLayerRenderer.hpp"
#include "platform/runtime/RuntimeService.hpp"
#include "platform/ui/CanvasDrawList.hpp"
#include "platform/ui/Rect.hpp"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class AdOverlay;
class Image;
class Runtime;
class SceneObject;
class Text;

class WebPresenter : public RuntimeService, private CanvasDrawList::Painter {
public:
    explicit WebPresenter(Runtime& runtime);

    // Pictures are looked for in this folder of the preloaded files.
    void setSpritesFolder(std::string folder) { spritesFolder_ = std::move(folder); }
    // Draws the current state; once per frame, after the frame ran.
    void present();

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t spritesDrawn() const { return sprites_; }

private:
    struct Picture {
        int id = 0;  // 0: no such file
        int width = 0, height = 0;
        bool ready = false;
    };
    const Picture& picture(const std::string& name);
    void drawWorld();
    void drawTiles(const class TileLayerRenderer& layer, const struct WorldView& view);
    void drawCanvases();
    void paintImage(const Image& image, const Rect& pixels, Color tint) override;
    void paintText(const Text& text, const Rect& pixels, float scale) override;
    void drawAdvert(const AdOverlay& overlay);

    Runtime& runtime_;
    std::string spritesFolder_ = "assets/sprites";
    std::unordered_map<std::string, Picture> pictures_;
    int width_ = 0, height_ = 0;
    uint64_t sprites_ = 0;
    std::vector<class SpriteRenderer*> sorted_;
    CanvasDrawList list_;
    std::vector<Vec2> fan_;
    std::vector<float> points_;
    std::vector<TileQuad> quads_;
    std::vector<float> tileData_;
};

}  // namespace platform
