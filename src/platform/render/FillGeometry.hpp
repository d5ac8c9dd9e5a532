#pragma once
// The part of an image that a fill amount shows, in the image's unit square
// (0..1 both ways, y up). The presenter maps it onto the element's rectangle
// and the picture alike, so the picture is clipped, never squeezed.
#include "platform/math/Vec.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Rect.hpp"

#include <vector>

namespace platform {

// Horizontal (origin 0 left, 1 right) and Vertical (0 bottom, 1 top): the shown strip.
// None and Radial360 give the whole square.
Rect linearFill(FillMethod method, int origin, float amount);

// Radial360: a fan around the centre that starts at the origin's edge (0 bottom,
// 1 right, 2 top, 3 left) and sweeps amount x 360 degrees clockwise. Writes the
// centre first, then the outline in sweep order, reaching the square's corners
// on the way; empty for amount 0. Triangles are (centre, out[i], out[i+1]).
void radialFill(int origin, float amount, std::vector<Vec2>& out);

}  // namespace platform
