/*
 * Registers the two hooks as fields and the show and hide methods by name, so that scene data can
 * fill and bind them.
 */
#include "ui/UIMisc.hpp"

#include "platform/reflect/Registry.hpp"

PLATFORM_REGISTER(UIMisc) {
    using game::UIMisc;
    r.component<UIMisc>("UIMisc")
        .field("Enable", &UIMisc::Enable)
        .field("Disable", &UIMisc::Disable)
        .method("ShowElement", &UIMisc::ShowElement)
        .method("HideElement", &UIMisc::HideElement)
        .method("SetShown", &UIMisc::SetShown)
        .method("Toggle", &UIMisc::Toggle);
}
