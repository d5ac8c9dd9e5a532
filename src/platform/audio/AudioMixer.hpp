#pragma once
// AudioMixer: the runtime's mixing. It holds the two mixers (the music mixer
// exposing "MusicSoundVolume", the effects mixer "SfxVolume" and "UiVolume"; one
// parameter in decibels per group), keeps the voices that sources started, and
// drives each one with
//
//   gain = source volume x 10^(group dB / 20) x the player's volume step of the
//          group's mixer x duck (music only, while the window or tab is out of
//          focus) x listener (1, or 0 while the main camera's AudioListener is disabled)
//
// The exposed parameters are the game's (designer levels and mute switches); the
// volume steps are the player's, kept as runtime preferences ("platform.musicVolume",
// "platform.effectsVolume": int 0 to 10, absent = 10) and read every frame, so a
// step written by anyone is heard from that frame on.
//
// A level at or below -80 dB is silence. The backend plays what the mixer
// decides: SDL_mixer in a window run, NullAudioBackend otherwise (the default),
// which keeps the same voices so that tests can see what would be heard.
#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioGroup.hpp"
#include "platform/audio/AudioMixerRef.hpp"
#include "platform/runtime/RuntimeService.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <map>
#include <string_view>
#include <vector>

namespace platform {

class Runtime;

class AudioMixer : public RuntimeService {
public:
    struct Voice {
        uint32_t id = 0;
        const void* owner = nullptr;  // the source that started it
        std::string clip;             // as named in the data
        const std::string* path = nullptr;  // the file played, held by the mixer's clip cache
        AudioGroup group = AudioGroup::Sfx;
        float volume = 1;
        bool loop = false;
        float gain = 0;  // the effective gain last given to the backend
        uint32_t backendVoice = 0;
    };
    // One Play / PlayOneShot as it happened, for tests and tools.
    struct PlayRecord {
        std::string clip;
        AudioGroup group = AudioGroup::Sfx;
        float volume = 1;
        bool loop = false;
        float gain = 0;  // effective gain when it started
        int64_t frame = 0;
    };
    static constexpr std::size_t kMaxPlayRecords = 256;

    explicit AudioMixer(Runtime& runtime);
    ~AudioMixer() override;

    // --- Exposed parameters (decibels). Unknown names are refused with false.
    // A parameter of one mixer: refused (and said once) when the mixer is unset
    // or does not expose it, so that a swapped mixer reference is heard of.
    bool setFloat(const AudioMixerRef& mixer, std::string_view parameter, float decibels);
    bool getFloat(const AudioMixerRef& mixer, std::string_view parameter, float& decibels) const;
    // The parameter of whichever mixer exposes it.
    bool setFloat(std::string_view parameter, float decibels);
    bool getFloat(std::string_view parameter, float& decibels) const;
    float groupDecibels(AudioGroup group) const { return levels_[static_cast<std::size_t>(group)]; }
    float groupGain(AudioGroup group) const;

    // --- The player's volume, in steps over the designer's levels. The effects step
    // covers the interface group too, as the effects mute switch does.
    static constexpr int kVolumeSteps = 10;
    static constexpr const char* kMusicVolumeKey = "platform.musicVolume";
    static constexpr const char* kEffectsVolumeKey = "platform.effectsVolume";
    static const char* volumeKey(AudioMixerId mixer);
    // The stored step, clamped to 0..kVolumeSteps; a key absent or of another type reads the top.
    int volumeStep(AudioMixerId mixer) const;
    // Stores the step (clamped) and applies it to the playing voices at once.
    void setVolumeStep(AudioMixerId mixer, int step);
    // Step s is (s / 10)^2 of full gain: even steps to the ear, 0 is silence.
    static float stepGain(int step);

    // --- Ducking: while the window or tab has lost focus (or the program is paused)
    // the music plays this much lower, and comes back when focus does.
    static constexpr float kDuckDecibels = -12.0f;
    bool musicDucked() const;
    // Ducks the music now, before the next frame reads the lost focus: for a page being
    // hidden, after which the browser may run no frame for a long time.
    void duckNow();

    // The main camera's listener: absent counts as enabled.
    bool listenerEnabled() const;
    float effectiveGain(AudioGroup group, float volume) const;

    // --- Voices
    // The file for a clip name under the sounds folder ("jump", "jump.wav",
    // "music/level.ogg"); empty when there is none.
    // The clip's file, looked up once per name; empty when there is none.
    const std::string& clipPath(std::string_view clip);
    // Starts a clip; 0 when it cannot play (no such file).
    uint32_t play(const void* owner, const std::string& clip, AudioGroup group, float volume, bool loop);
    void stop(uint32_t voice);
    void stopOwner(const void* owner);
    bool playing(uint32_t voice) const;
    bool ownerPlaying(const void* owner) const;
    const std::vector<Voice>& voices() const { return voices_; }
    const std::vector<PlayRecord>& plays() const { return plays_; }
    void clearPlays() { plays_.clear(); }

    // Moves the voices that are playing to another backend (null: the silent one).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // Applies this frame's levels and listener flag, and lets finished voices go.
    void afterLateUpdate(Runtime& runtime) override;

private:
    int parameterIndex(std::string_view parameter) const;
    // A group's level, the player's step and the duck together (the listener aside).
    float playerGain(AudioGroup group) const;
    // Gives every playing voice its gain for the current levels, steps and duck.
    void applyGains();

    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
    std::array<float, kAudioGroupCount> levels_{0, 0, 0};
    std::vector<Voice> voices_;
    std::map<std::string, std::string, std::less<>> clipPaths_;
    std::vector<PlayRecord> plays_;
    std::set<std::string, std::less<>> reportedNames_;
    std::array<bool, kAudioGroupCount> refusedGroups_{};  // a write through the wrong mixer, said once
    uint32_t nextId_ = 0;
    bool duckedNow_ = false;  // duckNow() until the next frame's end
};

}  // namespace platform
