/*
 * Plays a source's clip through the runtime's AudioMixer service, which keeps the voices; the
 * source remembers just the voice its last Play started. Enabling may start the clip, disabling
 * stops all that the source owns, and the block at the end makes fields and methods reachable by
 * name.
 */
#include "platform/audio/AudioSource.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

AudioMixer& AudioSource::mixer() const { return runtime().service<AudioMixer>(); }

bool AudioSource::canPlay() const { return isActiveAndEnabled() && !clip.empty(); }

void AudioSource::Play() {
    if (!canPlay()) return;
    AudioMixer& m = mixer();
    // Ends only the voice of the previous Play, so one-shots from this source ring on.
    m.stop(voice_);
    voice_ = m.play(this, clip.name, group, volume, loop);
}

void AudioSource::PlayOneShot() {
    if (!canPlay()) return;
    // The id is not kept, so a later Play leaves this copy alone; Stop still reaches it by owner.
    mixer().play(this, clip.name, group, volume, false);
}

void AudioSource::Stop() {
    voice_ = 0;
    // Looks the service up without requiring it: with no mixer there is nothing to stop.
    if (auto* m = runtime().findService<AudioMixer>()) m->stopOwner(this);
}

bool AudioSource::isPlaying() const {
    const auto* m = runtime().findService<AudioMixer>();
    return m && m->ownerPlaying(this);
}

void AudioSource::onEnable() {
    if (playOnAwake) Play();
}

void AudioSource::onDisable() { Stop(); }

}  // namespace platform

PLATFORM_REGISTER(AudioSource) {
    using platform::AudioGroup;
    using platform::AudioSource;
    r.enumeration<AudioGroup>("AudioGroup", {"Music", "Sfx", "Ui"});
    r.component<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("group", &AudioSource::group)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .method("Play", &AudioSource::Play)
        .method("PlayOneShot", &AudioSource::PlayOneShot)
        .method("Stop", &AudioSource::Stop);
}
