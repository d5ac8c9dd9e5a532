#pragma once
// Position, rotation about z (degrees) and scale of a scene object, local to its
// parent. World values are derived through the parent chain, and kept until the
// object or one of its parents changes: readers ask for them far more often
// than anything moves.
#include "platform/math/Vec.hpp"

#include <atomic>
#include <cstdint>

namespace platform {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    // Setting the value a transform already has changes nothing (no change is
    // counted, a physics body is not moved).
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const { return world().position; }
    void setPosition(Vec3 world);
    float rotation() const { return world().rotation; }  // degrees
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const { return world().scale; }

    // Turns a point from this object's local space into world space, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Counts every change, so that a physics body can tell a teleport from its own write-back.
    uint32_t changeCount() const { return changes_; }
    // Sets the world position and rotation without counting a change (physics write-back).
    void writeBack(Vec3 world, float worldDegrees);
    // The parent changed: world values are derived afresh (no change is counted).
    void parentChanged() { forgetWorld(); }

    // A physics body follows this transform: from now on its changes are also
    // counted in followedChanges(), so that a physics step can tell at a glance
    // that none of the followed transforms changed and skip looking at each.
    // The mark stays: a change counted for a transform nobody follows any more
    // costs one look too many; a missed one would leave a body behind.
    void markFollowed() { followed_ = true; }
    // Changes to followed transforms, in every scene and thread (a hint, never
    // smaller than the changes a caller made itself).
    static uint64_t followedChanges() { return followedChanges_.load(std::memory_order_relaxed); }

    SceneObject& object() const { return *owner_; }

    // Where to draw this object: between the places it had before and after the last
    // physics step (`lastStep`, as the runtime numbers steps), `fraction` of the way, for
    // every transform on its way up that moved in that step; elsewhere its position.
    // Presentation only: nothing simulated reads it.
    Vec3 drawnPosition(uint64_t lastStep, float fraction) const;
    // The number of the physics step now running on this thread (0: none). The runtime
    // sets it around each step, so that a transform notes where it stood before its first
    // move of the step.
    static void setSteppingNow(uint64_t step) { steppingNow_ = step; }

private:
    // The world values as last derived; `valid` false once this object or a parent changed.
    struct World {
        Vec3 position{};
        Vec3 scale{1, 1, 1};
        float rotation = 0;
        bool identity = true;  // every transform from here up is at the origin, unturned, unscaled
        bool valid = false;
    };

    const Transform* parentTransform() const;
    // Inline: the kept values are read far more often than derived afresh.
    const World& world() const { return world_.valid ? world_ : deriveWorld(parentTransform()); }
    const World& deriveWorld(const Transform* parent) const;  // into world_, from the parent's
    void deriveWorldBelowIdentity(bool hasParent) const;
    void deriveWorldBelow(const Transform& parent) const;  // a parent that moves, turns or scales
    bool ownIdentity() const;  // at the origin, unturned, unscaled
    void changed();
    void forgetWorld();

    SceneObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    uint32_t changes_ = 0;
    bool followed_ = false;
    uint64_t stepStamp_ = 0;      // the physics step that last moved this transform
    Vec3 stepStartLocal_{};       // its local position when that step began

    void noteStepStart() {
        if (steppingNow_ == 0 || stepStamp_ == steppingNow_) return;
        stepStamp_ = steppingNow_;
        stepStartLocal_ = localPosition_;
    }
    static thread_local uint64_t steppingNow_;
    mutable World world_;

    static std::atomic<uint64_t> followedChanges_;
};

}  // namespace platform
