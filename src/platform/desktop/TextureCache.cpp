#include "platform/desktop/TextureCache.hpp"

#include "platform/log/Log.hpp"

#include <SDL_image.h>

#include <filesystem>

namespace platform {

TextureCache::TextureCache(SDL_Renderer* renderer, std::string spritesFolder)
    : TextureCache(renderer, std::vector<std::string>{std::move(spritesFolder)}) {}

TextureCache::TextureCache(SDL_Renderer* renderer, std::vector<std::string> spritesFolders)
    : renderer_(renderer), folders_(std::move(spritesFolders)) {}

TextureCache::~TextureCache() {
    for (auto& [name, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

const TextureCache::Entry& TextureCache::get(const std::string& name) {
    auto it = entries_.find(name);
    if (it != entries_.end()) return it->second;
    Entry e;
    std::string path;
    for (const auto& folder : folders_) {
        path = folder + "/" + name + ".png";
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) break;
    }
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, s);
        e.width = s->w;
        e.height = s->h;
        SDL_FreeSurface(s);
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    if (!e.texture) Log::errorf("cannot show the sprite \"{}\": {} ({})", name, path, IMG_GetError());
    return entries_.emplace(name, e).first->second;
}

}  // namespace platform
