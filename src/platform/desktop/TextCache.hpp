#pragma once
// Pictures of text labels. A label is rendered again only when what its glyphs
// look like changed: its Text::version() (text, font, size), the pixel size
// the canvas scale gives it, its wrap width or its alignment. Colour is applied
// when drawing, so a colour change costs nothing. Labels not drawn for a while
// are let go.
#include "platform/render/FontLocator.hpp"
#include "platform/scene/ObjectTable.hpp"

#include <SDL_render.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace platform {

class Text;

class TextCache {
public:
    struct Label {
        SDL_Texture* texture = nullptr;  // white glyphs; null for an empty text
        int width = 0, height = 0;       // pixels
    };
    // Frames a label may go undrawn before its picture is freed.
    static constexpr uint64_t kKeepFrames = 300;

    TextCache(SDL_Renderer* renderer, FontLocator& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // align: 0 left, 1 centre, 2 right (of the wrapped lines).
    const Label& get(const Text& text, int pixelSize, int wrapWidth, int align);
    // Once per frame, after drawing.
    void endFrame();

    // How many times a label was rendered (tests and benchmarks watch this).
    uint64_t renderCount() const { return renders_; }
    std::size_t labelCount() const { return labels_.size(); }

private:
    struct Entry {
        ObjectHandle owner;
        uint32_t version = 0;
        int pixelSize = 0, wrapWidth = 0, align = 0;
        Label label;
        uint64_t lastUsed = 0;
    };
    TTF_Font* font(const std::string& name, int pixelSize);
    void render(const Text& text, Entry& e);

    SDL_Renderer* renderer_;
    FontLocator& fonts_;
    // Each font file's bytes, read once for all its sizes; the fonts read from them until they
    // are closed.
    std::map<std::string, std::string> fontBytes_;
    std::map<std::pair<std::string, int>, TTF_Font*> openFonts_;
    std::unordered_map<const Text*, Entry> labels_;
    uint64_t frame_ = 0;
    uint64_t renders_ = 0;
};

}  // namespace platform
