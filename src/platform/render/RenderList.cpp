#include "platform/render/RenderList.hpp"

#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>

namespace platform {

void RenderList::add(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void RenderList::remove(Camera* camera) { std::erase(cameras_, camera); }

Camera* RenderList::mainCamera() const {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (Camera* c : cameras_) {
        if (!first || c->serial() < first->serial()) first = c;
        if (c->object().compareTag("MainCamera") && (!tagged || c->serial() < tagged->serial())) tagged = c;
    }
    return tagged ? tagged : first;
}

void RenderList::add(SpriteRenderer* sprite) {
    if (sprite->listIndex_ >= 0) return;
    sprite->listIndex_ = static_cast<int32_t>(sprites_.size());
    sprites_.push_back(sprite);
}

// Swap with the last: a scene unload removes thousands at once.
void RenderList::remove(SpriteRenderer* sprite) {
    const int32_t i = sprite->listIndex_;
    if (i < 0 || static_cast<std::size_t>(i) >= sprites_.size() || sprites_[static_cast<std::size_t>(i)] != sprite)
        return;
    SpriteRenderer* last = sprites_.back();
    sprites_[static_cast<std::size_t>(i)] = last;
    last->listIndex_ = i;
    sprites_.pop_back();
    sprite->listIndex_ = -1;
}

void RenderList::sortedSprites(std::vector<SpriteRenderer*>& out) const {
    out.assign(sprites_.begin(), sprites_.end());
    std::sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
}

}  // namespace platform
