/*
 * Loads sprite pictures by name and hands out the texture and the part of it that each one
 * occupies. A first request finds the file, decodes it and tries to pack it into the newest atlas
 * page, falling back to a separate texture. The result, even a failed one, is stored for later
 * requests, and textures live until the destructor.
 */
#include "platform/desktop/TextureCache.hpp"

#include "platform/desktop/DataFileStream.hpp"

#include "platform/log/Log.hpp"

#include <SDL_image.h>

#include <vector>
#include <filesystem>

namespace platform {

TextureCache::TextureCache(SDL_Renderer* renderer, std::string spritesFolder)
    : TextureCache(renderer, std::vector<std::string>{std::move(spritesFolder)}) {}

TextureCache::TextureCache(SDL_Renderer* renderer, std::vector<std::string> spritesFolders)
    : renderer_(renderer), folders_(std::move(spritesFolders)) {}

TextureCache::~TextureCache() {
    for (auto& [name, e] : entries_) {
        // Packed entries share their page's texture, which must be destroyed just once, in the
        // loop after this one.
        bool onPage = false;
        for (const Page& p : pages_) onPage = onPage || p.texture == e.texture;
        if (e.texture && !onPage) SDL_DestroyTexture(e.texture);
    }
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

TextureCache::Page* TextureCache::newPage() {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (!t) return nullptr;
    // A fresh texture's pixels are undefined: the gaps must be transparent.
    const std::vector<Uint32> clear(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
    SDL_UpdateTexture(t, nullptr, clear.data(), kPageSize * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    pages_.push_back({t, kGap, kGap, 0});
    return &pages_.back();
}

bool TextureCache::pack(SDL_Surface* rgba, Entry& e) {
    const int w = rgba->w, h = rgba->h;
    if (w > kMaxPackedSide || h > kMaxPackedSide) return false;
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    // With shelfX at 900, a picture 130 wide needs 900 + 130 + 2 = 1032 > 1024, so it starts a new
    // shelf below the tallest picture of this one.
    if (page && page->shelfX + w + kGap > kPageSize) {  // the shelf is full: open the next one
        page->shelfY += page->shelfHeight + kGap;
        page->shelfX = kGap;
        page->shelfHeight = 0;
    }
    // Space left on earlier pages is not reused. A new page needs no second size check: the
    // largest side takes 2 + 256 + 2 pixels.
    if (!page || page->shelfY + h + kGap > kPageSize) page = newPage();
    if (!page) return false;
    const SDL_Rect at{page->shelfX, page->shelfY, w, h};
    if (SDL_UpdateTexture(page->texture, &at, rgba->pixels, rgba->pitch) != 0) return false;
    // The shelf advances only after the upload worked, so a failed one leaves the slot free.
    page->shelfX += w + kGap;
    page->shelfHeight = std::max(page->shelfHeight, h);
    constexpr float size = kPageSize;
    e.texture = page->texture;
    e.uv = {static_cast<float>(at.x) / size, static_cast<float>(at.y) / size, static_cast<float>(w) / size,
            static_cast<float>(h) / size};
    return true;
}

const TextureCache::Entry& TextureCache::get(const std::string& name) {
    auto it = entries_.find(name);
    if (it != entries_.end()) return it->second;
    Entry e;
    std::string path;
    for (const auto& folder : folders_) {
        path = folder + "/" + name + ".png";
        std::error_code ec;
        // If no folder has the file, path stays at the last folder tried, and the error below
        // names that one.
        if (std::filesystem::is_regular_file(path, ec)) break;
    }
    std::string bytes, why;
    SDL_RWops* stream = openDataFileStream(path, bytes, why);
    if (SDL_Surface* s = stream ? IMG_Load_RW(stream, 1) : nullptr) {
        e.width = s->w;
        e.height = s->h;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba || !pack(rgba, e)) {
            // For a picture too large to pack, or when conversion or packing failed; uv keeps its
            // default, the whole texture.
            e.texture = SDL_CreateTextureFromSurface(renderer_, s);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
        if (rgba) SDL_FreeSurface(rgba);
        SDL_FreeSurface(s);
    }
    if (!e.texture) Log::errorf("cannot show the sprite \"{}\": {} ({})", name, path, stream ? IMG_GetError() : why);
    return entries_.emplace(name, e).first->second;
}

}  // namespace platform
