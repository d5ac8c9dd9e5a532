/*
 * Turns text labels into white textures and keeps them between frames, one entry per Text address.
 * A lookup compares the entry with the request, renders it again through a shared font handle if
 * anything differs, and stamps it with the current frame. The end-of-frame call advances the frame
 * count and periodically frees labels that have gone undrawn.
 */
#include "platform/desktop/TextCache.hpp"

#include "platform/desktop/DataFileStream.hpp"

#include "platform/log/Log.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

TextCache::TextCache(SDL_Renderer* renderer, FontLocator& fonts) : renderer_(renderer), fonts_(fonts) {}

TextCache::~TextCache() {
    for (auto& [key, e] : labels_)
        if (e.label.texture) SDL_DestroyTexture(e.label.texture);
    // Fonts close here, before the members are destroyed, because they still read from the strings
    // in fontBytes_.
    for (auto& [key, f] : openFonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(const std::string& name, int pixelSize) {
    const auto key = std::make_pair(name, pixelSize);
    auto it = openFonts_.find(key);
    if (it != openFonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    const std::string& file = fonts_.find(name);
    if (!file.empty()) {
        // The font reads from its bytes for as long as it is open: they stay in fontBytes_.
        std::string& bytes = fontBytes_[file];
        std::string why;
        SDL_RWops* stream = bytes.empty() ? openDataFileStream(file, bytes, why)
                                          : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        f = stream ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
        if (!f) Log::errorf("cannot open the font {}: {}", file, stream ? TTF_GetError() : why);
    }
    // A failed open is stored as null too, so the same name and size is not tried or logged again.
    return openFonts_.emplace(key, f).first->second;
}

void TextCache::render(const Text& text, Entry& e) {
    if (e.label.texture) SDL_DestroyTexture(e.label.texture);
    // Cleared first, so the early returns below leave an empty label. get() has already recorded
    // the inputs, so a failed render is not repeated on every draw.
    e.label = {};
    ++renders_;
    if (text.text().empty()) return;
    TTF_Font* f = font(text.font(), e.pixelSize);
    if (!f) return;
    // Alignment is a setting of the font handle, which labels of one font and size share, so it is
    // set before each render.
    TTF_SetFontWrappedAlign(f, e.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                               : e.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.text().c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(e.wrapWidth > 0 ? e.wrapWidth : 0));
    if (!s) return;
    e.label.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.label.width = s->w;
    e.label.height = s->h;
    SDL_FreeSurface(s);
    if (e.label.texture) {
        SDL_SetTextureBlendMode(e.label.texture, SDL_BLENDMODE_BLEND);
        // Glyph edges are smooth; scale them smoothly too.
        SDL_SetTextureScaleMode(e.label.texture, SDL_ScaleModeLinear);
    }
}

const TextCache::Label& TextCache::get(const Text& text, int pixelSize, int wrapWidth, int align) {
    Entry& e = labels_[&text];
    const ObjectHandle owner = text.object().handle();
    // Entries are keyed by address, which a later Text may reuse; comparing the owner catches that
    // even when the other values agree.
    const bool stale = e.lastUsed == 0 || e.owner != owner || e.version != text.version() ||
                       e.pixelSize != pixelSize || e.wrapWidth != wrapWidth || e.align != align;
    e.lastUsed = frame_ + 1;
    if (stale) {
        e.owner = owner;
        e.version = text.version();
        e.pixelSize = pixelSize;
        e.wrapWidth = wrapWidth;
        e.align = align;
        render(text, e);
    }
    return e.label;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(labels_, [this](const auto& kv) {
        const Entry& e = kv.second;
        // A label last drawn at frame_ 0 is stamped 1: the sweep at 300 keeps it (301 > 300), the
        // one at 360 frees it.
        if (e.lastUsed + kKeepFrames > frame_) return false;
        if (e.label.texture) SDL_DestroyTexture(e.label.texture);
        return true;
    });
}

}  // namespace platform
