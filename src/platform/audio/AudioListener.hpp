#pragma once
// AudioListener: sits on the camera. While the main camera's listener is
// disabled every sound is silent (the game's sound on/off button flips it).
#include "platform/scene/Component.hpp"

namespace platform {

class Scene;

class AudioListener : public Component {
public:
    // The listener on the main camera, or null.
    static AudioListener* ofMainCamera(const Scene& scene);
};

}  // namespace platform
