#pragma once
// SpriteRenderer: draws a picture, or a flat shape, at its object's transform.
//
//   sprite         picture name under assets/sprites/ without ".png" ("chars/char0_idle_0");
//                  empty draws the flat shape instead
//   shape, size    the flat shape (Rectangle or Circle) and its size in world units
//   color          multiplies the picture; the shape's fill
//   flipX          mirrors left-right (the art faces right)
//   sortingOrder   higher draws later (on top); equal orders draw in creation order
//   pixelsPerUnit  picture pixels per world unit (the art is drawn for 64)
//
// Disabled renderers and inactive objects are not drawn. An object with an
// Animator shows the animator's current picture.
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/SpriteName.hpp"

#include <cstdint>
#include <string>

namespace platform {

class Animator;
class TileLayerRenderer;

enum class SpriteShape { Rectangle, Circle };

class SpriteRenderer : public Component {
public:
    static constexpr float kDefaultPixelsPerUnit = 64;

    SpriteName sprite;
    SpriteShape shape = SpriteShape::Rectangle;
    Vec2 size{1, 1};
    Color color;
    bool flipX = false;
    int32_t sortingOrder = 0;
    float pixelsPerUnit = kDefaultPixelsPerUnit;

    SpriteRenderer();

    // The picture drawn this frame (the animator's when it shows one); empty for the shape.
    const std::string& shownSprite() const;
    uint64_t serial() const { return serial_; }
    // A grid of tiles drawn from `sprite` instead of the picture itself; null for a plain sprite.
    virtual const TileLayerRenderer* asTileLayer() const { return nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderList;
    uint64_t serial_;
    int32_t listIndex_ = -1;
    // The object's Animator, looked up again whenever the object gains a component.
    mutable const Animator* animator_ = nullptr;
    mutable std::size_t componentsSeen_ = 0;
};

}  // namespace platform
