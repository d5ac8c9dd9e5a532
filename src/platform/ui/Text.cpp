/*
 * Keeps a label's version in step with its glyphs: the setters compare first and raise version_
 * only on a real change. Colour, outline and alignment are plain fields and leave it alone.
 * Registration exposes the same members to scene data and the bindable methods to callers by name.
 */
#include "platform/ui/Text.hpp"

#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/SceneObject.hpp"

namespace platform {

void Text::setText(std::string_view text) {
    if (text == text_) return;  // labels refreshed every frame cost nothing to draw again
    text_.assign(text);
    ++version_;
}

bool Text::setFont(std::string_view name) {
    // Checked before anything is written, so a failed call changes neither font nor version. True
    // means the face is known, even if it was already set.
    if (!isKnownFont(name)) {
        Log::errorf("{}: unknown font '{}' (fonts: {})", object().path(), name, knownFontList());
        return false;
    }
    if (name != font_.name) {
        font_.name.assign(name);
        ++version_;
    }
    return true;
}

void Text::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    ++version_;
}

void Text::registerType(Registry& r) {
    r.enumeration<TextAnchor>("TextAnchor", {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                             "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
    r.component<Text>("Text")
        .field("text", &Text::text_)
        .field("font", &Text::font_)
        .field("fontSize", &Text::fontSize_)
        .field("color", &Text::color)
        .field("outlineColor", &Text::outlineColor)
        .field("outlineWidth", &Text::outlineWidth)
        .within(0, 16)
        .field("alignment", &Text::alignment)
        .field("raycastTarget", &Text::raycastTarget)
        .method("SetText", &Text::SetText)
        .method("SetFont", &Text::SetFont);
}

}  // namespace platform

// registerUi calls this block by the name Text, so the two must match.
PLATFORM_REGISTER(Text) { platform::Text::registerType(r); }
