#include "platform/scene/Transform.hpp"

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
}  // namespace

const Transform* Transform::parentTransform() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::changed() {
    ++changes_;
    for (SceneObject* child : owner_->children()) child->transform().changed();
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    changed();
}
void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    changed();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    const Vec3 inParent = rotateZ(scaled, localRotation_) + localPosition_;
    const Transform* p = parentTransform();
    return p ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parentTransform();
    const Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    const Vec3 unrotated = rotateZ(inParent - localPosition_, -localRotation_);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Vec3 Transform::position() const {
    const Transform* p = parentTransform();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parentTransform();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

float Transform::rotation() const {
    const Transform* p = parentTransform();
    return localRotation_ + (p ? p->rotation() : 0.f);
}

void Transform::setRotation(float worldDegrees) {
    const Transform* p = parentTransform();
    setLocalRotation(worldDegrees - (p ? p->rotation() : 0.f));
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parentTransform();
    if (!p) return localScale_;
    const Vec3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

void Transform::writeBack(Vec3 world, float worldDegrees) {
    const Transform* p = parentTransform();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    localRotation_ = worldDegrees - (p ? p->rotation() : 0.f);
    // Children move with their parent: they see a change; this object does not.
    for (SceneObject* child : owner_->children()) child->transform().changed();
}

}  // namespace platform
