/*
 * Eases its object toward a target, one damped step per axis in each physics step. fixedUpdate
 * supplies the positions and step length; smooth returns the new coordinate and leaves the
 * velocity in speed for the next call.
 */
#include "camera/CamScript.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

#include <algorithm>

namespace game {
using namespace platform;

float CamScript::smooth(float c, float g, float& v, float T, float dt) {
    // Keeps the division below finite: a follow time of 0 becomes 0.0001, so omega is 20000 and
    // the step lands almost on the goal.
    T = std::max(0.0001f, T);
    const float omega = 2.f / T;
    const float s = omega * dt;
    // A cheap fit of e^-s, good enough for a camera.
    const float k = 1.f / (1.f + s + 0.48f * s * s + 0.235f * s * s * s);
    const float e = c - g;
    const float t = (v + omega * e) * dt;
    v = (v - omega * t) * k;
    float r = g + (e + t) * k;
    // Equal when the step passed the goal: c = 0, g = 10, r = 10.4 stops at 10.
    if ((g - c > 0) == (r > g)) {
        r = g;
        v = 0;
    }
    return r;
}

void CamScript::fixedUpdate() {
    const SceneObject* t = target.get();
    if (!t) return;
    const float dt = runtime().time().fixedDeltaTime();
    const Vec3 goal = t->transform().position();
    const Vec3 now = transform().position();
    const float x = smooth(now.x, goal.x, speed.x, smoothX, dt);
    const float y = smooth(now.y, goal.y + yDiff, speed.y, smoothY, dt);
    transform().setPosition({x, y, now.z});
}

}  // namespace game

PLATFORM_REGISTER(CamScript) {
    using game::CamScript;
    r.component<CamScript>("CamScript")
        .field("speed", &CamScript::speed)
        .field("yDiff", &CamScript::yDiff)
        .field("smoothY", &CamScript::smoothY)
        .field("smoothX", &CamScript::smoothX)
        .field("target", &CamScript::target);
}
