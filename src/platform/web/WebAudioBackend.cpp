/*
 * Forwards the mixer's voice calls to the browser bridge, converting between its signed ids and
 * the unsigned ones used here.
 */
#include "platform/web/WebAudioBackend.hpp"

#include "platform/web/WebBridge.hpp"

namespace platform {

uint32_t WebAudioBackend::play(const std::string& path, bool loop, float gain) {
    const int voice = web_sound_play(path.c_str(), loop ? 1 : 0, gain);
    // Zero and negative ids both become 0, so a failure cannot turn into a huge unsigned id.
    return voice > 0 ? static_cast<uint32_t>(voice) : 0;
}

void WebAudioBackend::setGain(uint32_t voice, float gain) { web_sound_gain(static_cast<int>(voice), gain); }
void WebAudioBackend::stop(uint32_t voice) { web_sound_stop(static_cast<int>(voice)); }
bool WebAudioBackend::playing(uint32_t voice) const { return web_sound_playing(static_cast<int>(voice)) != 0; }

}  // namespace platform
