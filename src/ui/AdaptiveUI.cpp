/*
 * Carries anchor fractions and a margin between this component's fields and its object's
 * rectangle. A property setter stores its value and calls CheckAndSet, which settles the mirrored
 * maxima before SetValues writes to the rectangle. GetValues runs the other way, and
 * OnDesignerEdit picks a direction by the edit flag. The rectangle is reached through rect(); when
 * it gives null, the rectangle is skipped and the fields keep their values.
 */
#include "ui/AdaptiveUI.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/scene/SceneObject.hpp"

namespace game {
using namespace platform;

RectTransform* AdaptiveUI::rect() {
    // The lookup runs only while the reference is empty, so a reference already set in the scene
    // data is used as it is.
    if (!_rect) _rect.reset(object().getComponent<RectTransform>());
    return _rect.get();
}

void AdaptiveUI::symmetricalXMode(bool v) {
    _symmetricalXMode = v;
    CheckAndSet();
}
void AdaptiveUI::symmetricalYMode(bool v) {
    _symmetricalYMode = v;
    CheckAndSet();
}
void AdaptiveUI::xAnchorMin(float v) {
    _xAnchorMin = v;
    CheckAndSet();
}
void AdaptiveUI::xAnchorMax(float v) {
    _xAnchorMax = v;
    CheckAndSet();
}
void AdaptiveUI::yAnchorMin(float v) {
    _yAnchorMin = v;
    CheckAndSet();
}
void AdaptiveUI::yAnchorMax(float v) {
    _yAnchorMax = v;
    CheckAndSet();
}
void AdaptiveUI::margin(float v) {
    _margin = v;
    CheckAndSet();
}

void AdaptiveUI::CheckAndSet() {
    // Mirroring comes before SetValues and wins over a stored maximum: with _xAnchorMin at 0.2,
    // setting xAnchorMax to 0.9 ends as 0.8.
    if (_symmetricalXMode) _xAnchorMax = 1 - _xAnchorMin;
    if (_symmetricalYMode) _yAnchorMax = 1 - _yAnchorMin;
    SetValues();
}

void AdaptiveUI::SetValues() {
    RectTransform* r = rect();
    if (!r) return;
    r->setAnchorMin({_xAnchorMin, _yAnchorMin});
    r->setAnchorMax({_xAnchorMax, _yAnchorMax});
    // The anchors are already written at this point; only the offsets are left alone.
    if (_margin == -1) return;
    // A margin of 3 gives an inset of 9. The minimum corner moves by +9 and the maximum corner by
    // -9, so both go inward.
    const float inset = _margin * _margin;
    r->setOffsetMin({inset, inset});
    r->setOffsetMax({-inset, -inset});
}

// Reads the anchors only; _margin keeps its value whatever the rectangle's offsets are.
void AdaptiveUI::GetValues() {
    RectTransform* r = rect();
    if (!r) return;
    _xAnchorMin = r->anchorMin().x;
    _yAnchorMin = r->anchorMin().y;
    _xAnchorMax = r->anchorMax().x;
    _yAnchorMax = r->anchorMax().y;
}

// Anchors from 0 to 1 with zero offsets make the rectangle fill its parent.
void AdaptiveUI::PrepareRect() {
    RectTransform* r = rect();
    if (!r) return;
    r->setAnchorMin({0, 0});
    r->setAnchorMax({1, 1});
    r->setOffsetMax({0, 0});
    r->setOffsetMin({0, 0});
    transform().setLocalScale({1, 1, 1});
}

// The rectangle is reset first, so that the fields then read back 0 and 1. The margin and the
// mirror flags stay as they were.
void AdaptiveUI::OnDesignerReset() {
    PrepareRect();
    GetValues();
}

void AdaptiveUI::OnDesignerEdit() {
    // A mirrored axis writes the fields to the rectangle even when edit is false, so the GetValues
    // below then reads back those same anchors.
    if (_symmetricalXMode) {
        _xAnchorMax = 1 - _xAnchorMin;
        CheckAndSet();
    }
    if (_symmetricalYMode) {
        _yAnchorMax = 1 - _yAnchorMin;
        CheckAndSet();
    }
    if (edit)
        SetValues();
    else
        GetValues();
}

}  // namespace game

PLATFORM_REGISTER(AdaptiveUI) {
    using game::AdaptiveUI;
    r.component<AdaptiveUI>("AdaptiveUI")
        .field("_rect", &AdaptiveUI::_rect)
        .field("edit", &AdaptiveUI::edit)
        .field("_symmetricalXMode", &AdaptiveUI::_symmetricalXMode)
        .field("_symmetricalYMode", &AdaptiveUI::_symmetricalYMode)
        .field("_xAnchorMin", &AdaptiveUI::_xAnchorMin)
        .field("_xAnchorMax", &AdaptiveUI::_xAnchorMax)
        .field("_yAnchorMin", &AdaptiveUI::_yAnchorMin)
        .field("_yAnchorMax", &AdaptiveUI::_yAnchorMax)
        .field("_margin", &AdaptiveUI::_margin)
        .method("symmetricalXMode", static_cast<void (AdaptiveUI::*)(bool)>(&AdaptiveUI::symmetricalXMode))
        .method("symmetricalYMode", static_cast<void (AdaptiveUI::*)(bool)>(&AdaptiveUI::symmetricalYMode))
        .method("xAnchorMin", static_cast<void (AdaptiveUI::*)(float)>(&AdaptiveUI::xAnchorMin))
        .method("xAnchorMax", static_cast<void (AdaptiveUI::*)(float)>(&AdaptiveUI::xAnchorMax))
        .method("yAnchorMin", static_cast<void (AdaptiveUI::*)(float)>(&AdaptiveUI::yAnchorMin))
        .method("yAnchorMax", static_cast<void (AdaptiveUI::*)(float)>(&AdaptiveUI::yAnchorMax))
        .method("margin", static_cast<void (AdaptiveUI::*)(float)>(&AdaptiveUI::margin))
        .method("SetMargin", &AdaptiveUI::SetMargin)
        .method("OnDesignerReset", &AdaptiveUI::OnDesignerReset)
        .method("OnDesignerEdit", &AdaptiveUI::OnDesignerEdit);
}
