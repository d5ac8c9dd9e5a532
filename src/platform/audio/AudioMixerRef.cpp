/*
 * Turns mixer names from data into references and reports the names that match no mixer.
 */
#include "platform/audio/AudioMixerRef.hpp"

#include <fmt/format.h>

namespace platform {

// The cast is reached only with an index of 0 or more; an unknown name gives the default
// reference, whose index is -1.
AudioMixerRef AudioMixerRef::named(std::string_view n) {
    const int i = mixerIndex(n);
    return i < 0 ? AudioMixerRef() : AudioMixerRef(static_cast<AudioMixerId>(i));
}

void FieldCodec<AudioMixerRef>::validate(const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) return;
    if (!j.is_string()) return expectedError(ctx, "an audio mixer name (string)", j);
    const std::string name = j.get<std::string>();
    if (name.empty() || mixerIndex(name) >= 0) return;
    ctx.error(fmt::format("unknown audio mixer '{}' (there are {} and {})", name, mixerName(AudioMixerId::Music),
                          mixerName(AudioMixerId::Effects)));
}

}  // namespace platform
