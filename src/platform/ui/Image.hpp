#pragma once
// Image: a picture (or a flat colour) filling the element's rectangle, optionally
// only in part (fill amount, for bars and round timers). Drawn by the presenter;
// hidden with Component::setEnabled(false).
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/SpriteName.hpp"

#include <cstdint>
#include <string>

namespace platform {

class Registry;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
public:
    Color color;                           // tints the picture; the whole colour when there is none
    FillMethod fillMethod = FillMethod::None;
    int32_t fillOrigin = 0;                // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
                                           // Radial360: 0 bottom, 1 right, 2 top, 3 left
    bool preserveAspect = false;           // letterbox the picture inside the rectangle
    bool raycastTarget = true;             // takes pointer presses (and blocks what lies below)

    // The picture name ("" = flat colour); see SpriteName.
    const std::string& sprite() const { return sprite_.name; }
    void setSprite(const std::string& name) { sprite_.name = name; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float amount);

    // Bindable.
    void SetSprite(const std::string& name) { setSprite(name); }
    void SetFillAmount(float amount) { setFillAmount(amount); }

    static void registerType(Registry& r);

private:
    SpriteName sprite_;
    float fillAmount_ = 1.f;
};

}  // namespace platform
