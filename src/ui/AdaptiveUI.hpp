#pragma once
// Lays a panel out as fractions of its parent (anchors), optionally mirrored
// about the parent's centre line and inset by a uniform margin, so the panel
// keeps its proportions on any screen. The layout is meant to be made while
// designing and stored in the scene; in a running game the component acts only
// when a property below or SetMargin is called (scene data may bind them).
//
// There is no editor here, so the two designer moments are operations of their
// own that the loader never calls: OnDesignerReset (the component was added or
// reset) and OnDesignerEdit (a field was edited).
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game {

class AdaptiveUI : public platform::Component {
public:
    platform::Ref<platform::RectTransform> _rect;  // fetched on first use, then kept
    bool edit = false;               // true: the fields drive the rectangle; false: the rectangle drives the fields
    bool _symmetricalXMode = false;  // keep _xAnchorMax = 1 - _xAnchorMin
    bool _symmetricalYMode = false;  // keep _yAnchorMax = 1 - _yAnchorMin
    float _xAnchorMin = 0;
    float _xAnchorMax = 1;
    float _yAnchorMin = 0;
    float _yAnchorMax = 1;
    float _margin = -1;  // inset of margin² layout units on every side; exactly -1 leaves the offsets alone

    // Settable properties: setting stores the value as given, then applies.
    bool symmetricalXMode() const { return _symmetricalXMode; }
    void symmetricalXMode(bool v);
    bool symmetricalYMode() const { return _symmetricalYMode; }
    void symmetricalYMode(bool v);
    float xAnchorMin() const { return _xAnchorMin; }
    void xAnchorMin(float v);
    float xAnchorMax() const { return _xAnchorMax; }
    void xAnchorMax(float v);
    float yAnchorMin() const { return _yAnchorMin; }
    void yAnchorMin(float v);
    float yAnchorMax() const { return _yAnchorMax; }
    void yAnchorMax(float v);
    float margin() const { return _margin; }
    void margin(float v);

    void SetMargin(float f) { margin(f); }

    // Designer moments.
    void OnDesignerReset();
    void OnDesignerEdit();

private:
    platform::RectTransform* rect();
    void CheckAndSet();
    void SetValues();
    void GetValues();
    void PrepareRect();
};

}  // namespace game
