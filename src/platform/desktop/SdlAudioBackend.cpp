#include "platform/desktop/SdlAudioBackend.hpp"

#include "platform/log/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {
// Sound libraries below SDL print their own complaints when a machine has no
// sound card (a build server, Xvfb); we say it in one line instead.
class QuietStderr {
public:
    QuietStderr() {
        // Text already buffered goes to the real stderr before descriptor 2 is redirected. The
        // destructor flushes again first, so text buffered in between goes to /dev/null.
        std::fflush(stderr);
        saved_ = dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// The mixer's own channel volume is an integer out of 128 and cannot go past full scale, so it
// stays at full and every channel's samples go through the float mix instead.
void SDLCALL mixChannel(int channel, void* stream, int bytes, void* mix) {
    static_cast<FloatMix*>(mix)->add(channel, static_cast<int16_t*>(stream),
                                     static_cast<std::size_t>(bytes) / sizeof(int16_t));
}

void SDLCALL finishMix(void* mix, Uint8* stream, int bytes) {
    static_cast<FloatMix*>(mix)->finish(reinterpret_cast<int16_t*>(stream),
                                        static_cast<std::size_t>(bytes) / sizeof(int16_t));
}

constexpr int kBufferFrames = 1024;
constexpr int kOutputChannels = 2;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    std::string problem;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem = SDL_GetError();
        } else {
            Mix_Init(MIX_INIT_OGG);
            if (Mix_OpenAudio(44100, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
                problem = Mix_GetError();
                Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (!problem.empty()) {
        Log::infof("no sound: {}", problem);
        return nullptr;
    }
    Uint16 format = 0;
    int channels = 0;
    int frequency = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (format != AUDIO_S16SYS) {
        Log::infof("no sound: the device mixes in format {:#x}, not signed 16-bit", format);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->channelVoice_.assign(kChannels, 0);
    // Room for a few device buffers, so the sound thread need not grow it.
    backend->mix_ = std::make_unique<FloatMix>(static_cast<std::size_t>(4 * kBufferFrames * std::max(channels, 1)));
    Mix_SetPostMix(finishMix, backend->mix_.get());
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());  // WAV and OGG alike
    if (!c) Log::errorf("cannot play {}: {}", path, Mix_GetError());
    // A failed load is stored as null too, so a bad file is logged once and not read again at the
    // next play.
    chunks_.emplace(path, c);
    return c;
}

int SdlAudioBackend::channelOf(uint32_t voice) const {
    // 0 marks a free channel in channelVoice_, so without this check it would match one.
    if (voice == 0) return -1;
    for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] == voice) return static_cast<int>(ch);
    return -1;
}

uint32_t SdlAudioBackend::play(const std::string& path, bool loop, float gain) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // Pick the free channel ourselves, so its volume is set before the first sample mixes.
    for (int ch = 0; ch < kChannels; ++ch) {
        if (Mix_Playing(ch)) continue;
        Mix_Volume(ch, MIX_MAX_VOLUME);
        mix_->setGain(ch, gain);
        // A channel forgets its effects when its sound ends, so each sound registers again.
        Mix_RegisterEffect(ch, mixChannel, nullptr, mix_.get());
        if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) return 0;
        channelVoice_[static_cast<std::size_t>(ch)] = ++nextId_;
        return nextId_;
    }
    return 0;  // every channel busy: this sound is dropped
}

void SdlAudioBackend::setGain(uint32_t voice, float gain) {
    const int ch = channelOf(voice);
    if (ch >= 0) mix_->setGain(ch, gain);
}

void SdlAudioBackend::stop(uint32_t voice) {
    const int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[static_cast<std::size_t>(ch)] = 0;
}

bool SdlAudioBackend::playing(uint32_t voice) const {
    const int ch = channelOf(voice);
    // A sound may have ended since the last update(), with its voice still listed, so the mixer is
    // asked as well.
    return ch >= 0 && Mix_Playing(ch);
}

void SdlAudioBackend::update(double) {
    for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] && !Mix_Playing(static_cast<int>(ch))) channelVoice_[ch] = 0;
}

}  // namespace platform
