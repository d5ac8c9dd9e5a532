#pragma once
// Pictures from assets/sprites/ as textures, loaded on first use and kept for
// the run. A missing or broken file is reported once and then drawn as nothing.
//
// Small pictures share atlas pages (one texture each, packed in shelves with a
// transparent gap between pictures), so that sprites of different pictures
// drawn one after another still go to the driver in one batch; large ones get
// a texture of their own. An entry says where in its texture the picture lies.
#include <SDL_render.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class TextureCache {
public:
    static constexpr int kPageSize = 1024;        // pixels, square
    static constexpr int kMaxPackedSide = 256;    // larger pictures get their own texture
    static constexpr int kGap = 2;                // transparent pixels around each packed picture

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;        // pixels of the picture itself
        SDL_FRect uv{0.f, 0.f, 1.f, 1.f};  // its place in the texture, in texture coordinates
        // A point of the picture (0..1 across, 0..1 down) in texture coordinates.
        SDL_FPoint at(float u, float v) const { return {uv.x + u * uv.w, uv.y + v * uv.h}; }
    };

    TextureCache(SDL_Renderer* renderer, std::string spritesFolder);
    // Looks in each folder in turn (a level kept elsewhere, then the game's own pictures).
    TextureCache(SDL_Renderer* renderer, std::vector<std::string> spritesFolders);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // "chars/char0_idle_0" -> spritesFolder/chars/char0_idle_0.png
    const Entry& get(const std::string& name);
    std::size_t size() const { return entries_.size(); }
    std::size_t pageCount() const { return pages_.size(); }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the open shelf and how far it is filled
    };
    // Packs a converted RGBA32 surface; false when it goes on a texture of its own.
    bool pack(SDL_Surface* rgba, Entry& e);
    Page* newPage();

    SDL_Renderer* renderer_;
    std::vector<std::string> folders_;
    std::unordered_map<std::string, Entry> entries_;
    std::vector<Page> pages_;
};

}  // namespace platform
