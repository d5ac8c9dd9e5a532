#pragma once
// Text: a label drawn in the element's rectangle with one of the DejaVu faces.
// version() changes whenever what the glyphs look like changes (text, font,
// size), so the presenter renders a label again only then.
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/FontName.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Registry;

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Component {
public:
    Color color;
    // A rim of this colour round every glyph, `outlineWidth` canvas units wide, so that a label
    // drawn straight over the world (clouds, sky) stays readable; transparent: none.
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 2.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool raycastTarget = true;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    const std::string& font() const { return font_.name; }
    // An unknown face is reported and leaves the font as it was.
    bool setFont(std::string_view name);
    float fontSize() const { return fontSize_; }  // canvas units
    void setFontSize(float size);
    uint32_t version() const { return version_; }
    bool outlined() const { return outlineColor.a > 0 && outlineWidth > 0; }

    // Bindable.
    void SetText(const std::string& text) { setText(text); }
    void SetFont(const std::string& name) { setFont(name); }

    static void registerType(Registry& r);

private:
    std::string text_;
    FontName font_;
    float fontSize_ = 32.f;
    uint32_t version_ = 1;
};

}  // namespace platform
