/*
 * Keeps an enabled sprite in the RenderList, decides which picture it shows, and registers its
 * fields for loading. The serial from construction settles the draw order between equal
 * sortingOrder values. The Animator lookup is cached in mutable members, so shownSprite() can stay
 * const and cheap enough to call per frame.
 */
#include "platform/render/SpriteRenderer.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/runtime/Runtime.hpp"


namespace platform {
namespace {
uint64_t nextSpriteSerial = 0;
}

SpriteRenderer::SpriteRenderer() : serial_(++nextSpriteSerial) {}

const std::string& SpriteRenderer::shownSprite() const {
    const auto& components = object().components();
    // The component count stands in for a change signal: getComponent runs again only when the
    // count differs from the last one seen.
    if (components.size() != componentsSeen_) {
        componentsSeen_ = components.size();
        animator_ = object().getComponent<Animator>();
    }
    if (animator_) {
        const std::string& frame = animator_->currentSprite();
        // An animator with no current picture falls through to the sprite's own name, which may
        // itself be empty and then means the flat shape.
        if (!frame.empty()) return frame;
    }
    return sprite.name;
}

void SpriteRenderer::onEnable() { runtime().service<RenderList>().add(this); }

void SpriteRenderer::onDisable() {
    if (auto* list = runtime().findService<RenderList>()) list->remove(this);
}

}  // namespace platform

PLATFORM_REGISTER(SpriteRenderer) {
    using platform::SpriteRenderer;
    using platform::SpriteShape;
    r.enumeration<SpriteShape>("SpriteShape", {"Rectangle", "Circle"});
    r.component<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("shape", &SpriteRenderer::shape)
        .field("size", &SpriteRenderer::size)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
        .afterLoad([](SpriteRenderer& s) {
            // Written as a negation so that NaN is caught along with zero and negative values.
            if (!(s.pixelsPerUnit > 0)) {
                platform::Log::errorf("{}: SpriteRenderer pixelsPerUnit must be above 0, got {}; using {}",
                                      s.object().path(), s.pixelsPerUnit, SpriteRenderer::kDefaultPixelsPerUnit);
                s.pixelsPerUnit = SpriteRenderer::kDefaultPixelsPerUnit;
            }
        });
}
