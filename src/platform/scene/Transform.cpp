#include "platform/scene/Transform.hpp"

#include "platform/math/FloatBits.hpp"
#include "platform/scene/SceneObject.hpp"

#include <cmath>
#include <numbers>

namespace platform {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

Vec3 rotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Bit for bit: -0 is not 0 here, so that skipping a write never changes a result.
bool same(float a, float b) { return floatBits(a) == floatBits(b); }
bool same(Vec3 a, Vec3 b) { return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z); }
}  // namespace

std::atomic<uint64_t> Transform::followedChanges_{0};

const Transform* Transform::parentTransform() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// The arithmetic is the one of walking the chain on every call, so that the
// cached values are the very numbers that walk gave. Written in place: this runs
// for every moving body in every physics step.
//
// Below nothing, or below a chain at the origin, unturned (+0) and unscaled:
// transformPoint only adds +0, and a scale of 1 leaves every factor as it is.
inline void Transform::deriveWorldBelowIdentity(bool hasParent) const {
    world_.position = hasParent ? localPosition_ + Vec3{} : localPosition_;
    world_.rotation = localRotation_ + 0.f;
    world_.scale = localScale_;
    world_.identity = ownIdentity();
    world_.valid = true;
}

void Transform::deriveWorldBelow(const Transform& parent) const {
    const World& pw = parent.world();
    world_.position = parent.transformPoint(localPosition_);
    world_.rotation = localRotation_ + pw.rotation;
    world_.scale = {pw.scale.x * localScale_.x, pw.scale.y * localScale_.y, pw.scale.z * localScale_.z};
    world_.identity = false;
    world_.valid = true;
}

const Transform::World& Transform::deriveWorld(const Transform* parent) const {
    if (!parent || parent->world().identity) deriveWorldBelowIdentity(parent != nullptr);
    else deriveWorldBelow(*parent);
    return world_;
}

bool Transform::ownIdentity() const {
    return same(localPosition_, Vec3{}) && localRotation_ == 0 && same(localScale_, Vec3{1, 1, 1});
}

// A valid transform has valid parents (deriving asks them first), so below an
// invalid one there is nothing left to forget.
void Transform::forgetWorld() {
    if (!world_.valid) return;
    world_.valid = false;
    for (SceneObject* child : owner_->children()) child->transform().forgetWorld();
}

void Transform::changed() {
    ++changes_;
    if (followed_) followedChanges_.fetch_add(1, std::memory_order_relaxed);
    world_.valid = false;
    for (SceneObject* child : owner_->children()) child->transform().changed();
}

void Transform::setLocalPosition(Vec3 p) {
    if (same(p, localPosition_)) return;
    noteStepStart();
    localPosition_ = p;
    changed();
}
void Transform::setLocalRotation(float degrees) {
    if (same(degrees, localRotation_)) return;
    localRotation_ = degrees;
    changed();
}
void Transform::setLocalScale(Vec3 s) {
    if (same(s, localScale_)) return;
    localScale_ = s;
    changed();
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scaling by 1, turning by 0 and adding +0 at every level leave local + 0.
    if (world().identity) return local + Vec3{};
    const Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    const Vec3 inParent = rotateZ(scaled, localRotation_) + localPosition_;
    const Transform* p = parentTransform();
    return p ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    if (this->world().identity) return world;  // x - +0, turned by 0, over 1: x
    const Transform* p = parentTransform();
    const Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    const Vec3 unrotated = rotateZ(inParent - localPosition_, -localRotation_);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parentTransform();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(float worldDegrees) {
    const Transform* p = parentTransform();
    setLocalRotation(worldDegrees - (p ? p->rotation() : 0.f));
}

void Transform::writeBack(Vec3 world, float worldDegrees) {
    const Transform* p = parentTransform();
    noteStepStart();
    // The world values are derived now, while the parent's are at hand: a moving
    // body is read (by its own components, by drawing) in every frame.
    if (!p || p->world().identity) {
        // Below nothing, or below a chain at the origin, unturned (+0) and unscaled, the
        // local values are the world ones: the numbers inverseTransformPoint and the subtraction give.
        localPosition_ = world;
        localRotation_ = worldDegrees;
        deriveWorldBelowIdentity(p != nullptr);
    } else {
        localPosition_ = p->inverseTransformPoint(world);
        localRotation_ = worldDegrees - p->rotation();
        deriveWorldBelow(*p);
    }
    // Children move with their parent: they see a change; this object does not.
    for (SceneObject* child : owner_->children()) child->transform().changed();
}

Vec3 Transform::drawnPosition(uint64_t lastStep, float fraction) const {
    const bool movedInIt = lastStep != 0 && stepStamp_ == lastStep;
    const Vec3 local = movedInIt ? stepStartLocal_ + (localPosition_ - stepStartLocal_) * fraction : localPosition_;
    const Transform* p = parentTransform();
    if (!p) return local;
    // The parent's turn and scale as they are; only places are drawn between steps.
    return p->drawnPosition(lastStep, fraction) + (p->transformPoint(local) - p->position());
}

thread_local uint64_t Transform::steppingNow_ = 0;

}  // namespace platform
