/*
 * Registers the image's data fields and bindable methods, and keeps the fill amount within 0..1
 * whether it comes from code or from data.
 */
#include "platform/ui/Image.hpp"

#include "platform/reflect/Registry.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

// std::clamp would hand NaN back, as its comparisons with NaN are false, so NaN is turned into 0
// first; 1.5 becomes 1.
void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f); }

void Image::registerType(Registry& r) {
    r.enumeration<FillMethod>("FillMethod", {"None", "Horizontal", "Vertical", "Radial360"});
    // Loading writes fillAmount_ directly, past the setter, so afterLoad sends the value through
    // setFillAmount.
    r.component<Image>("Image")
        .field("sprite", &Image::sprite_)
        .field("color", &Image::color)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount_)
        .field("preserveAspect", &Image::preserveAspect)
        .field("raycastTarget", &Image::raycastTarget)
        .method("SetSprite", &Image::SetSprite)
        .method("SetFillAmount", &Image::SetFillAmount)
        .afterLoad([](Image& i) { i.setFillAmount(i.fillAmount_); });
}

}  // namespace platform

PLATFORM_REGISTER(Image) { platform::Image::registerType(r); }
