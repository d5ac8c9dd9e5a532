#pragma once
// AudioMixerRef: one of the two mixers, named in data ("Music" or "Effects").
// A name that is no mixer is refused at load; null or "" leaves it unset.
#include "platform/audio/AudioGroup.hpp"
#include "platform/reflect/FieldCodec.hpp"

#include <string>

namespace platform {

struct AudioMixerRef {
    std::string name;
    int index = -1;  // the AudioMixerId, -1 while unset

    AudioMixerRef() = default;
    explicit AudioMixerRef(AudioMixerId id) : name(mixerName(id)), index(static_cast<int>(id)) {}
    // A name that is no mixer gives an unset reference.
    static AudioMixerRef named(std::string_view n);

    explicit operator bool() const { return index >= 0; }
    AudioMixerId id() const { return static_cast<AudioMixerId>(index); }
};

template <>
struct FieldCodec<AudioMixerRef> {
    static void validate(const nlohmann::json& j, FieldContext& ctx);
    static void apply(AudioMixerRef& v, const nlohmann::json& j, FieldContext&) {
        v = j.is_string() ? AudioMixerRef::named(j.get<std::string>()) : AudioMixerRef();
    }
    static nlohmann::json dump(const AudioMixerRef& v) { return v ? nlohmann::json(v.name) : nlohmann::json(nullptr); }
};

}  // namespace platform
