/*
 * Tracks enabled cameras and sprites as plain pointers it does not own, so a component has to be
 * removed before it is destroyed. Sprites sit in an unordered array and each stores its own index
 * there, which makes removal constant time. Draw order lives apart, in sort keys that
 * sortedSprites() refreshes on demand.
 */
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
    // One pass finds both candidates by lowest serial, so the order in which cameras were enabled
    // does not matter.
    for (Camera* c : cameras_) {
        if (!first || c->serial() < first->serial()) first = c;
        if (c->object().compareTag("MainCamera") && (!tagged || c->serial() < tagged->serial())) tagged = c;
    }
    return tagged ? tagged : first;
}

void RenderList::add(SpriteRenderer* sprite) {
    // An index of -1 means not listed, so adding twice has no effect.
    if (sprite->listIndex_ >= 0) return;
    sprite->listIndex_ = static_cast<int32_t>(sprites_.size());
    sprites_.push_back(sprite);
    membersChanged_ = true;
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
    // Must come after the index update above: when the sprite is itself the last one, both lines
    // write the same field and -1 has to win.
    sprite->listIndex_ = -1;
    membersChanged_ = true;
}

void RenderList::sortedSprites(std::vector<SpriteRenderer*>& out) const {
    // Rebuilding after any add or remove also drops keys of removed sprites before their pointers
    // are followed below.
    if (membersChanged_) {
        keys_.clear();
        for (SpriteRenderer* s : sprites_) keys_.push_back({s->sortingOrder, s->serial(), s});
        membersChanged_ = false;
    } else {
        for (SortKey& k : keys_) k.order = k.sprite->sortingOrder;  // code may change it at any time
    }
    auto before = [](const SortKey& a, const SortKey& b) {
        return a.order != b.order ? a.order < b.order : a.serial < b.serial;
    };
    if (!std::is_sorted(keys_.begin(), keys_.end(), before)) std::sort(keys_.begin(), keys_.end(), before);
    out.clear();
    for (const SortKey& k : keys_) out.push_back(k.sprite);
}

}  // namespace platform
