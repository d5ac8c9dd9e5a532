#pragma once
// The cameras and sprites that are enabled on active objects, kept by the
// components themselves (runtime-wide, so objects that survive a scene load
// keep showing). Headless runs keep the list too; nothing reads it there.
#include "platform/runtime/RuntimeService.hpp"

#include <cstdint>
#include <vector>

namespace platform {

class Camera;
class Runtime;
class SpriteRenderer;

class RenderList : public RuntimeService {
public:
    explicit RenderList(Runtime&) {}

    void add(Camera* camera);
    void remove(Camera* camera);
    Camera* mainCamera() const;

    void add(SpriteRenderer* sprite);
    void remove(SpriteRenderer* sprite);
    // In no particular order.
    const std::vector<SpriteRenderer*>& sprites() const { return sprites_; }
    // Back to front: by sortingOrder, then creation order.
    void sortedSprites(std::vector<SpriteRenderer*>& out) const;

private:
    struct SortKey {
        int32_t order;
        uint64_t serial;
        SpriteRenderer* sprite;
    };
    std::vector<Camera*> cameras_;
    std::vector<SpriteRenderer*> sprites_;
    // Keys copied out of the components in last frame's order: while nothing was
    // added, removed or re-ordered, checking that they are still sorted is all it takes.
    mutable std::vector<SortKey> keys_;
    mutable bool membersChanged_ = true;
};

}  // namespace platform
