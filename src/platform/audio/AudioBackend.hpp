#pragma once
// Where voices end up: the sound device in a window run, nothing in a headless
// one. The mixer decides gains; a backend only plays files at the gain it is told.
#include <cstdint>
#include <string>

namespace platform {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // Starts a clip file (full path) at a linear gain; 0 when it cannot be played.
    // The path string outlives the voice (the mixer passes its cached paths).
    virtual uint32_t play(const std::string& path, bool loop, float gain) = 0;
    virtual void setGain(uint32_t voice, float gain) = 0;
    virtual void stop(uint32_t voice) = 0;
    virtual bool playing(uint32_t voice) const = 0;
    // Once per frame with the real seconds since the last call; clips that ended are let go.
    virtual void update(double realSeconds) = 0;
};

}  // namespace platform
