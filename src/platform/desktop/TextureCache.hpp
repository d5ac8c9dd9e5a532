#pragma once
// Pictures from assets/sprites/ as textures, loaded on first use and kept for
// the run. A missing or broken file is reported once and then drawn as nothing.
#include <SDL_render.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // pixels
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

private:
    SDL_Renderer* renderer_;
    std::vector<std::string> folders_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform
