/*
 * Paints a frame by passing one SDL renderer to a world painter, a canvas painter and an advert
 * painter in that order, so the later ones cover the earlier. The painters are built on the
 * texture and text caches, which are therefore created before them and destroyed after them.
 * draw() sends the frame's size to the interface router before painting and ends the text cache's
 * frame after the last painter.
 */
#include "platform/desktop/FrameRenderer.hpp"

#include "platform/log/Log.hpp"
#include "platform/desktop/AdOverlayPainter.hpp"
#include "platform/desktop/CanvasPainter.hpp"
#include "platform/desktop/TextCache.hpp"
#include "platform/desktop/TextureCache.hpp"
#include "platform/desktop/WorldPainter.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/services/AdServices.hpp"
#include "platform/ui/UiRouter.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

namespace platform {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::string& spritesFolder)
    : FrameRenderer(renderer, std::vector<std::string>{spritesFolder}) {}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::vector<std::string>& spritesFolders) {
    // openedTtf_ is set only when this object started SDL_ttf, so the destructor leaves a library
    // opened elsewhere running. If the start fails, construction still goes on.
    if (!TTF_WasInit()) {
        if (TTF_Init() == 0)
            openedTtf_ = true;
        else
            Log::errorf("no text drawing: {}", TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    textures_ = std::make_unique<TextureCache>(renderer, spritesFolders);
    texts_ = std::make_unique<TextCache>(renderer, fonts_);
    world_ = std::make_unique<WorldPainter>(renderer, *textures_);
    canvas_ = std::make_unique<CanvasPainter>(renderer, *textures_, *texts_);
    adverts_ = std::make_unique<AdOverlayPainter>(renderer, fonts_);
}

FrameRenderer::~FrameRenderer() {
    adverts_.reset();
    canvas_.reset();
    world_.reset();
    texts_.reset();  // closes its fonts before SDL_ttf goes
    textures_.reset();
    if (openedTtf_) TTF_Quit();
}

void FrameRenderer::draw(Runtime& runtime, int width, int height) {
    runtime.service<UiRouter>().setScreenSize(static_cast<float>(width), static_cast<float>(height));
    world_->draw(runtime, width, height);
    canvas_->draw(runtime, width, height);
    // A shown advert covers everything, the interface included.
    if (const AdServices* ads = runtime.findService<AdServices>()) adverts_->draw(ads->overlay(), width, height);
    texts_->endFrame();
}

}  // namespace platform
