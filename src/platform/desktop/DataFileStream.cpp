/*
 * Loads a whole file into the caller's buffer, then wraps that buffer in a read-only SDL stream
 * without copying it.
 */
#include "platform/desktop/DataFileStream.hpp"

#include "platform/data/JsonText.hpp"

namespace platform {

SDL_RWops* openDataFileStream(const std::string& path, std::string& bytes, std::string& why) {
    if (!readTextFile(path, bytes, &why)) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // An empty file ends here too, since SDL refuses a stream of zero bytes.
    if (!stream) why = SDL_GetError();
    return stream;
}

}  // namespace platform
