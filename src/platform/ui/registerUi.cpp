#include "platform/ui/registerUi.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(Button);
PLATFORM_REGISTERED(Canvas);
PLATFORM_REGISTERED(Image);
PLATFORM_REGISTERED(RectTransform);
PLATFORM_REGISTERED(Text);

namespace platform {

void registerUi(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(Button, r);
    PLATFORM_CALL_REGISTER(Canvas, r);
    PLATFORM_CALL_REGISTER(Image, r);
    PLATFORM_CALL_REGISTER(RectTransform, r);
    PLATFORM_CALL_REGISTER(Text, r);
}

}  // namespace platform
