#include "platform/render/registerRender.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(Camera);
PLATFORM_REGISTERED(SpriteRenderer);
PLATFORM_REGISTERED(TileLayerRenderer);

namespace platform {

void registerRender(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(Camera, r);
    PLATFORM_CALL_REGISTER(SpriteRenderer, r);
    PLATFORM_CALL_REGISTER(TileLayerRenderer, r);
}

}  // namespace platform
