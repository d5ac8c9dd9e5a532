/*
 * Paints each canvas the router lists in two passes over its objects: the first collects the tints
 * that enabled buttons give to images, the second hands enabled images and texts to the painter.
 * Both working lists are refilled for each canvas, so a button tints only images of its own
 * canvas.
 */
#include "platform/ui/CanvasDrawList.hpp"

#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiRouter.hpp"

namespace platform {

void CanvasDrawList::paint(const UiRouter& router, Painter& painter) {
    for (Canvas* canvas : router.canvasesInDrawOrder()) {
        objects_.clear();  // drawOrder appends
        UiRouter::drawOrder(*canvas, objects_);
        const float scale = canvas->scaleFactor();
        // All tints are gathered before anything is painted, since a button may come later in the
        // order than the image it targets.
        tints_.clear();
        for (SceneObject* o : objects_)
            for (const auto& c : o->components())
                if (auto* b = dynamic_cast<const Button*>(c.get()); b && b->enabled()) {
                    const Image* target = b->targetGraphic.get();
                    if (!target) target = o->getComponent<Image>();
                    if (target) tints_.emplace_back(target, b->stateColor());
                }
        for (SceneObject* o : objects_) {
            const RectTransform* rt = o->getComponent<RectTransform>();
            // An element without a RectTransform is given the whole screen.
            const Rect pixels = rt ? rt->pixelRect() : Rect{0, 0, canvas->screenSize().x, canvas->screenSize().y};
            for (const auto& c : o->components()) {
                if (!c->enabled()) continue;
                if (auto* image = dynamic_cast<const Image*>(c.get())) {
                    Color tint;
                    // There is no early exit: when two buttons share an image, the last one
                    // collected wins.
                    for (const auto& [target, color] : tints_)
                        if (target == image) tint = color;
                    painter.paintImage(*image, pixels, tint);
                } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
                    painter.paintText(*text, pixels, scale * (rt ? rt->transform().lossyScale().y : 1.0f));
                }
            }
        }
    }
}

}  // namespace platform
