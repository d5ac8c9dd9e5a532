#pragma once
// WebAudioBackend: the mixer's voices as Web Audio sources, each through its own gain node.
// The mixer works out every gain (groups and their decibel levels included); the page's
// audio starts at the player's first key or press, as browsers require.
#include "platform/audio/AudioBackend.hpp"

namespace platform {

class WebAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "web audio"; }
    uint32_t play(const std::string& path, bool loop, float gain) override;
    void setGain(uint32_t voice, float gain) override;
    void stop(uint32_t voice) override;
    bool playing(uint32_t voice) const override;
    void update(double /*realSeconds*/) override {}
};

}  // namespace platform
