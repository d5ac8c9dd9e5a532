#pragma once
// Reads how long a sound file plays from its header alone (WAV and Ogg Vorbis),
// so that a run without a sound device still knows when a one-shot is over.
#include <optional>
#include <string>

namespace platform {

struct ClipInfo {
    double seconds = 0;
    int sampleRate = 0;
    int channels = 0;
};

// Nothing when the file is missing or not a WAV / Ogg Vorbis file we understand.
std::optional<ClipInfo> readClipInfo(const std::string& path);

}  // namespace platform
