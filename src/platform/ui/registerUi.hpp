#pragma once
namespace platform {
class Registry;
}

namespace platform {

// Registers every component type of this folder (Button, Canvas, Image, RectTransform, Text).
void registerUi(platform::Registry& r);

}  // namespace platform
