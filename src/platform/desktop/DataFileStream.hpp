#pragma once
// Pictures, sounds and fonts that data names come through the same door as every other data
// file (a regular file of at most 16 MB, never a FIFO or device left waiting), read into memory
// and handed to SDL as a stream over those bytes.
#include <SDL.h>

#include <string>

namespace platform {

// Reads `path` into `bytes` and returns a stream over them (the caller keeps `bytes` alive and
// unchanged while the stream is used), or null with the reason in `why`.
SDL_RWops* openDataFileStream(const std::string& path, std::string& bytes, std::string& why);

}  // namespace platform
