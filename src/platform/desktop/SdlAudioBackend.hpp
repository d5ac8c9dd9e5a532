#pragma once
// The sound device through SDL_mixer: every clip is decoded once into memory and
// played on a mixing channel; the voices' gains are applied by a float mix (FloatMix)
// that clips only the summed output.
#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/FloatMix.hpp"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace platform {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = FloatMix::kVoices;

    // Opens the default sound device; null (and one log line) when there is none.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "SDL_mixer"; }
    uint32_t play(const std::string& path, bool loop, float gain) override;
    void setGain(uint32_t voice, float gain) override;
    void stop(uint32_t voice) override;
    bool playing(uint32_t voice) const override;
    void update(double realSeconds) override;

private:
    SdlAudioBackend() = default;
    Mix_Chunk* chunk(const std::string& path);
    int channelOf(uint32_t voice) const;

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<uint32_t> channelVoice_;  // the voice on each channel, 0 when free
    std::unique_ptr<FloatMix> mix_;
    uint32_t nextId_ = 0;
};

}  // namespace platform
