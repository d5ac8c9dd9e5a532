/*
 * Turns designer levels, the player's volume steps, focus and the listener flag into one linear
 * gain per playing sound, and hands that gain to a replaceable backend. Starting a clip resolves
 * its file through a cache, computes its gain, starts it on the backend and keeps a voice that
 * ties the returned id to the backend's own handle. Writing a level only stores it; playing voices
 * pick it up when gains are next applied, which happens at each frame's end and at once after a
 * volume step change or a forced duck. The same pass drops voices the backend no longer plays.
 */
#include "platform/audio/AudioMixer.hpp"

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/ClipName.hpp"
#include "platform/audio/Decibels.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/runtime/Runtime.hpp"

#include <algorithm>

namespace platform {

AudioMixer::AudioMixer(Runtime& runtime) : runtime_(runtime), backend_(std::make_unique<NullAudioBackend>()) {
    voices_.reserve(32);
    plays_.reserve(kMaxPlayRecords);
}

AudioMixer::~AudioMixer() {
    for (const Voice& v : voices_) backend_->stop(v.backendVoice);
}

int AudioMixer::parameterIndex(std::string_view parameter) const {
    for (int g = 0; g < kAudioGroupCount; ++g)
        if (parameter == volumeParameter(static_cast<AudioGroup>(g))) return g;
    return -1;
}

bool AudioMixer::setFloat(std::string_view parameter, float decibels) {
    const int i = parameterIndex(parameter);
    if (i < 0) {
        // Called every frame by volume settings: say it once.
        if (reportedNames_.find(parameter) == reportedNames_.end()) {
            // The set holds each unknown name after its first report, so a second bad name still
            // gets its own error.
            reportedNames_.emplace(parameter);
            Log::errorf("the audio mixer has no parameter \"{}\" (it has MusicSoundVolume, SfxVolume, UiVolume)",
                        parameter);
        }
        return false;
    }
    levels_[static_cast<std::size_t>(i)] = decibels;
    return true;
}

bool AudioMixer::setFloat(const AudioMixerRef& mixer, std::string_view parameter, float decibels) {
    const int i = parameterIndex(parameter);
    // The two-argument overload fails on the same lookup, so unknown names share one report
    // whichever overload was called.
    if (i < 0) return setFloat(parameter, decibels);  // refused and said there
    const auto group = static_cast<AudioGroup>(i);
    if (mixer && mixerOf(group) == mixer.id()) {
        levels_[static_cast<std::size_t>(i)] = decibels;
        return true;
    }
    // A swapped or missing mixer reference: the level stays, and the log says why once.
    if (!refusedGroups_[static_cast<std::size_t>(i)]) {
        // One flag per group covers both messages below: after a missing mixer was reported, a
        // wrong mixer for the same parameter is refused silently.
        refusedGroups_[static_cast<std::size_t>(i)] = true;
        if (!mixer)
            Log::errorf("cannot set \"{}\": no audio mixer given (it belongs to the {} mixer)", parameter,
                        mixerName(mixerOf(group)));
        else
            Log::errorf("the {} audio mixer has no parameter \"{}\" (it belongs to the {} mixer)", mixer.name,
                        parameter, mixerName(mixerOf(group)));
    }
    return false;
}

bool AudioMixer::getFloat(const AudioMixerRef& mixer, std::string_view parameter, float& decibels) const {
    const int i = parameterIndex(parameter);
    // On refusal the output argument is left untouched, so the caller's earlier value survives.
    if (!mixer || i < 0 || mixerOf(static_cast<AudioGroup>(i)) != mixer.id()) return false;
    decibels = levels_[static_cast<std::size_t>(i)];
    return true;
}

bool AudioMixer::getFloat(std::string_view parameter, float& decibels) const {
    const int i = parameterIndex(parameter);
    if (i < 0) return false;
    decibels = levels_[static_cast<std::size_t>(i)];
    return true;
}

float AudioMixer::groupGain(AudioGroup group) const { return decibelsToGain(groupDecibels(group)); }

bool AudioMixer::listenerEnabled() const {
    const AudioListener* listener = AudioListener::ofMainCamera(runtime_.scene());
    return !listener || listener->enabled();
}

const char* AudioMixer::volumeKey(AudioMixerId mixer) {
    return mixer == AudioMixerId::Music ? kMusicVolumeKey : kEffectsVolumeKey;
}

int AudioMixer::volumeStep(AudioMixerId mixer) const {
    const PrefValue* v = runtime_.prefs().find(volumeKey(mixer));
    // A missing key or a value that is not an int means full volume. A stored int is clamped on
    // reading too, since others can write the preference: 42 reads as 10 and -3 as 0.
    if (!v || v->type != PrefType::Int) return kVolumeSteps;
    return std::clamp(v->i, 0, kVolumeSteps);
}

void AudioMixer::setVolumeStep(AudioMixerId mixer, int step) {
    runtime_.prefs().setInt(volumeKey(mixer), std::clamp(step, 0, kVolumeSteps));
    applyGains();
}

float AudioMixer::stepGain(int step) {
    // The cast to float comes before the division, which would otherwise truncate. Step 5 gives
    // 0.5, squared 0.25; step 10 gives 1.
    const float f = static_cast<float>(std::clamp(step, 0, kVolumeSteps)) / static_cast<float>(kVolumeSteps);
    return f * f;
}

bool AudioMixer::musicDucked() const {
    return duckedNow_ || !runtime_.input().focused() || runtime_.input().paused();
}

void AudioMixer::duckNow() {
    duckedNow_ = true;
    applyGains();
}

float AudioMixer::playerGain(AudioGroup group) const {
    // With a level of 0 dB and step 5 this is 1 x 0.25; ducking by 12 dB brings music to about
    // 0.063.
    float gain = groupGain(group) * stepGain(volumeStep(mixerOf(group)));
    if (group == AudioGroup::Music && musicDucked()) gain *= decibelsToGain(kDuckDecibels);
    return gain;
}

float AudioMixer::effectiveGain(AudioGroup group, float volume) const {
    if (!listenerEnabled()) return 0;
    return std::clamp(volume, 0.0f, 1.0f) * playerGain(group);
}

const std::string& AudioMixer::clipPath(std::string_view clip) {
    // Looking a file up builds paths and asks the file system: once per clip,
    // so that playing a sound in steady state costs no allocation.
    auto it = clipPaths_.find(clip);
    // A failed lookup is cached as an empty path as well, so a missing clip is searched for only
    // once.
    if (it == clipPaths_.end()) it = clipPaths_.emplace(std::string(clip), clipFile(runtime_.assets(), clip)).first;
    return it->second;
}

uint32_t AudioMixer::play(const void* owner, const std::string& clip, AudioGroup group, float volume, bool loop) {
    const std::string& path = clipPath(clip);
    if (path.empty()) {
        Log::errorf("cannot play \"{}\": no such sound under {}/sounds/", clip, runtime_.assets().root());
        return 0;
    }
    Voice v;
    // Incremented before use, so the first voice gets 1 and 0 stays free to mean that nothing was
    // started.
    v.id = ++nextId_;
    v.owner = owner;
    v.clip = clip;
    v.group = group;
    v.volume = volume;
    v.loop = loop;
    v.gain = effectiveGain(group, volume);
    v.backendVoice = backend_->play(path, loop, v.gain);
    // Map entries stay in place when others are added, and none is removed here, so this pointer
    // remains valid for the voice's life.
    v.path = &path;
    // The oldest record makes room, keeping the list within its reserved size.
    if (plays_.size() == kMaxPlayRecords) plays_.erase(plays_.begin());
    // Recorded before the backend's answer is checked, so a play the backend declined still shows
    // up, while a clip without a file does not.
    plays_.push_back({clip, group, volume, loop, v.gain, runtime_.time().frameCount()});
    if (!v.backendVoice) return 0;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioMixer::stop(uint32_t voice) {
    for (auto it = voices_.begin(); it != voices_.end(); ++it)
        if (it->id == voice) {
            backend_->stop(it->backendVoice);
            voices_.erase(it);
            // Erasing invalidates the iterator, so the loop must end here. An id that matches no
            // voice changes nothing.
            return;
        }
}

void AudioMixer::stopOwner(const void* owner) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.owner != owner) return false;
        backend_->stop(v.backendVoice);
        return true;
    });
}

bool AudioMixer::playing(uint32_t voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::ownerPlaying(const void* owner) const {
    return std::any_of(voices_.begin(), voices_.end(), [owner](const Voice& v) { return v.owner == owner; });
}

void AudioMixer::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    // The handles belong to the old backend, so they are stopped before it is replaced and
    // destroyed.
    for (Voice& v : voices_) backend_->stop(v.backendVoice);
    backend_ = std::move(backend);
    // Restarted from the top: what played before had no device to be heard on.
    for (Voice& v : voices_) v.backendVoice = backend_->play(*v.path, v.loop, v.gain);
    // Voices the new backend could not start are forgotten, and their ids then report as not
    // playing.
    std::erase_if(voices_, [](const Voice& v) { return v.backendVoice == 0; });
}

void AudioMixer::afterLateUpdate(Runtime& runtime) {
    // Runs before the gains are applied, so clips that end in this update are dropped in the same
    // frame.
    backend_->update(runtime.time().unscaledDeltaTime());
    duckedNow_ = false;  // from here on the frame's own focus decides
    applyGains();
}

void AudioMixer::applyGains() {
    const bool audible = listenerEnabled();
    // Worked out once per group rather than per voice, because each group gain involves a
    // preference lookup.
    std::array<float, kAudioGroupCount> groupGains{};
    for (int g = 0; g < kAudioGroupCount; ++g)
        groupGains[static_cast<std::size_t>(g)] = audible ? playerGain(static_cast<AudioGroup>(g)) : 0.0f;
    std::erase_if(voices_, [&](Voice& v) {
        if (!backend_->playing(v.backendVoice)) return true;
        const float gain = std::clamp(v.volume, 0.0f, 1.0f) * groupGains[static_cast<std::size_t>(v.group)];
        // The backend is called only on a change. Exact comparison works because unchanged inputs
        // give the same product.
        if (gain != v.gain) {
            v.gain = gain;
            backend_->setGain(v.backendVoice, gain);
        }
        return false;
    });
}

}  // namespace platform
