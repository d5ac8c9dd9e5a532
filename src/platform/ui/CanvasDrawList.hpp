#pragma once
// The interface in the order a presenter draws it: every active canvas, bottom
// first, its elements in hierarchy order; each image carries the tint of the
// button it is the target graphic of (pressed, not interactable). The desktop
// and the browser presenters paint the same list their own way.
#include "platform/math/Vec.hpp"
#include "platform/ui/Rect.hpp"

#include <utility>
#include <vector>

namespace platform {

class Image;
class SceneObject;
class Text;
class UiRouter;

class CanvasDrawList {
public:
    class Painter {
    public:
        virtual ~Painter() = default;
        virtual void paintImage(const Image& image, const Rect& pixels, Color tint) = 0;
        // `scale`: the canvas's scale factor times the element's own vertical scale.
        virtual void paintText(const Text& text, const Rect& pixels, float scale) = 0;
    };

    void paint(const UiRouter& router, Painter& painter);

private:
    std::vector<SceneObject*> objects_;  // kept between frames: no allocation per frame
    std::vector<std::pair<const Image*, Color>> tints_;
};

}  // namespace platform
