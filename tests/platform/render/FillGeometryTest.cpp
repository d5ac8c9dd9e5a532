// Which part of an image a fill amount shows.
#include "platform/render/FillGeometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {
// Checks the shapes that linearFill and radialFill return for a unit square with y pointing up.
// Linear results are compared as rectangles, and radial results are point fans measured by summed
// triangle area or searched for expected points within a small tolerance. Together the radial
// tests pin down the covered share, the direction of the sweep and the exact end point for an
// angle between corners.
float fanArea(const std::vector<Vec2>& p) {
    float a = 0;
    // Writing the bound as i + 1 < size keeps the unsigned arithmetic from wrapping on an empty
    // fan; fewer than three points give an area of 0.
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const Vec2 u = p[i] - p[0], v = p[i + 1] - p[0];
        // Half the cross product is the triangle's area, and abs makes the result independent of
        // the winding direction.
        a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}
bool contains(const std::vector<Vec2>& p, Vec2 q) {
    for (const Vec2& v : p)
        if (std::abs(v.x - q.x) < 1e-5f && std::abs(v.y - q.y) < 1e-5f) return true;
    return false;
}
}  // namespace

TEST(LinearFill, ShowsTheStripNextToTheOrigin) {
    const struct {
        FillMethod method;
        int origin;
        Rect want;
    } table[] = {
        {FillMethod::Horizontal, 0, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal, 1, {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, 0, {0, 0, 1, 0.25f}},
        {FillMethod::Vertical, 1, {0, 0.75f, 1, 0.25f}},
        {FillMethod::None, 0, {0, 0, 1, 1}},
    };
    // With an amount of 0.25 the far origin starts at 1 - 0.25 = 0.75, and None shows the full
    // square whatever the amount.
    for (const auto& row : table) EXPECT_EQ(linearFill(row.method, row.origin, 0.25f), row.want);
    EXPECT_EQ(linearFill(FillMethod::Horizontal, 0, 7), (Rect{0, 0, 1, 1})) << "amounts are clamped";
}

TEST(RadialFill, WholeEighthsCoverThatShareOfTheSquare) {
    std::vector<Vec2> fan;
    for (int origin = 0; origin < 4; ++origin)
        for (int eighths = 1; eighths <= 8; ++eighths) {
            // The same vector is passed in each time, so a call has to replace the earlier points
            // or the area would come out wrong.
            radialFill(origin, eighths / 8.0f, fan);
            EXPECT_NEAR(fanArea(fan), eighths / 8.0f, 1e-5f) << "origin " << origin << ", " << eighths << "/8";
        }
    radialFill(2, 0, fan);
    EXPECT_TRUE(fan.empty());
}

TEST(RadialFill, SweepsClockwiseFromTheOriginEdge) {
    std::vector<Vec2> fan;
    // From the top, a quarter covers the top-right quarter of the square.
    radialFill(2, 0.25f, fan);
    EXPECT_TRUE(contains(fan, {0.5f, 1}));
    EXPECT_TRUE(contains(fan, {1, 1}));
    EXPECT_TRUE(contains(fan, {1, 0.5f}));
    // The top-left corner would appear if the sweep ran counterclockwise.
    EXPECT_FALSE(contains(fan, {0, 1}));
    // From the bottom, a quarter covers the bottom-left quarter.
    radialFill(0, 0.25f, fan);
    EXPECT_TRUE(contains(fan, {0, 0}));
    EXPECT_TRUE(contains(fan, {0, 0.5f}));
    EXPECT_FALSE(contains(fan, {1, 0}));
}

TEST(RadialFill, AnglesBetweenCornersAreProportionalToTheAmount) {
    std::vector<Vec2> fan;
    radialFill(2, 1.0f / 12, fan);  // 30 degrees clockwise from straight up
    ASSERT_EQ(fan.size(), 3u);
    // The centre is 0.5 below the top edge, so the end point lies at x = 0.5 + 0.5 * 0.577, about
    // 0.789.
    EXPECT_NEAR(fan.back().x, 0.5f + 0.5f * std::tan(30 * 3.14159265f / 180), 1e-5f);
    EXPECT_NEAR(fan.back().y, 1.0f, 1e-6f);
}
