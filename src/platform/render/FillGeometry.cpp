#include "platform/render/FillGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

Rect linearFill(FillMethod method, int origin, float amount) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    switch (method) {
        case FillMethod::Horizontal: return origin == 1 ? Rect{1 - a, 0, a, 1} : Rect{0, 0, a, 1};
        case FillMethod::Vertical: return origin == 1 ? Rect{0, 1 - a, 1, a} : Rect{0, 0, 1, a};
        default: return {0, 0, 1, 1};
    }
}

namespace {
// Where the ray from the centre at this angle leaves the unit square.
Vec2 edgePoint(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::cos(r), dy = std::sin(r);
    const float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}
}  // namespace

void radialFill(int origin, float amount, std::vector<Vec2>& out) {
    out.clear();
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0) return;
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = a * 360.0f;

    out.push_back({0.5f, 0.5f});
    out.push_back(edgePoint(start));
    // Corners at 45, 135, 225, 315 degrees, in the order a clockwise sweep meets them.
    struct Corner {
        float at;
        Vec2 p;
    };
    Corner corners[4];
    int n = 0;
    for (const Corner c : {Corner{45, {1, 1}}, Corner{135, {0, 1}}, Corner{225, {0, 0}}, Corner{315, {1, 0}}}) {
        const float s = std::fmod(std::fmod(start - c.at, 360.0f) + 360.0f, 360.0f);
        if (s > 0 && s < sweep) corners[n++] = {s, c.p};
    }
    for (int i = 1; i < n; ++i)  // at most four: insertion sort
        for (int j = i; j > 0 && corners[j].at < corners[j - 1].at; --j) std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < n; ++i) out.push_back(corners[i].p);
    out.push_back(edgePoint(start - sweep));
}

}  // namespace platform
