#pragma once
// The backend of runs without a sound device: nothing is heard, but voices are
// kept for as long as their clips would play (read from the file headers), so
// "is it still playing?" has the same answer as with a device.
#include "platform/audio/AudioBackend.hpp"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class NullAudioBackend : public AudioBackend {
public:
    struct Voice {
        uint32_t id = 0;
        std::string_view path;  // the caller's string, which outlives the voice
        bool loop = false;
        float gain = 0;
        double remaining = 0;  // seconds still to play; ignored for loops
    };

    const char* name() const override { return "null"; }
    uint32_t play(const std::string& path, bool loop, float gain) override;
    void setGain(uint32_t voice, float gain) override;
    void stop(uint32_t voice) override;
    bool playing(uint32_t voice) const override;
    void update(double realSeconds) override;

    const std::vector<Voice>& voices() const { return voices_; }

private:
    Voice* find(uint32_t voice);

    std::vector<Voice> voices_;
    std::unordered_map<std::string, double> durations_;
    uint32_t nextId_ = 0;
};

}  // namespace platform
