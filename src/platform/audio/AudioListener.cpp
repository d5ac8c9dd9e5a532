/*
 * Looks up the listener that mutes or unmutes a scene.
 */
#include "platform/audio/AudioListener.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/SceneObject.hpp"

namespace platform {

AudioListener* AudioListener::ofMainCamera(const Scene& scene) {
    Camera* camera = Camera::main(scene);
    // Null covers both no main camera and a camera without a listener.
    return camera ? camera->object().getComponent<AudioListener>() : nullptr;
}

}  // namespace platform

PLATFORM_REGISTER(AudioListener) { r.component<platform::AudioListener>("AudioListener"); }
