/*
 * Keeps voices by counting time instead of playing sound. play gives a voice its clip's length,
 * and update counts that down and removes voices that have run out; without calls to update a
 * one-shot stays until it is stopped.
 */
#include "platform/audio/NullAudioBackend.hpp"

#include "platform/audio/ClipInfo.hpp"

#include <algorithm>

namespace platform {

uint32_t NullAudioBackend::play(const std::string& path, bool loop, float gain) {
    // Each path's header is read once; a failed read is remembered as length 0.
    auto it = durations_.find(path);
    if (it == durations_.end()) {
        const auto info = readClipInfo(path);
        // A file whose length we cannot read still "plays" for the frame it started in.
        it = durations_.emplace(path, info ? info->seconds : 0.0).first;
    }
    Voice v;
    // Counting starts at 1, which keeps 0 free to mean no voice.
    v.id = ++nextId_;
    v.path = path;
    v.loop = loop;
    v.gain = gain;
    v.remaining = it->second;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

NullAudioBackend::Voice* NullAudioBackend::find(uint32_t voice) {
    for (auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void NullAudioBackend::setGain(uint32_t voice, float gain) {
    if (Voice* v = find(voice)) v->gain = gain;
}

void NullAudioBackend::stop(uint32_t voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool NullAudioBackend::playing(uint32_t voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::update(double realSeconds) {
    for (auto& v : voices_)
        if (!v.loop) v.remaining -= realSeconds;
    // A clip of length 0 goes at the next update, even one of 0 seconds.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}

}  // namespace platform
