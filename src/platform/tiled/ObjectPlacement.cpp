/*
 * Works out the object's centre as an offset from its own origin in pixels, turns that offset
 * about the origin, and only then scales to world units. The turn must come before the scaling,
 * because the two axes may have different scales.
 */
#include "platform/tiled/ObjectPlacement.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::tiled {

Point2 turnedPoint(const MapScale& scale, double ox, double oy, double px, double py, double rotation) {
    // The editor turns clockwise on a y-down screen.
    const double r = rotation * std::numbers::pi / 180;
    const double x = ox + px * std::cos(r) - py * std::sin(r), y = oy + px * std::sin(r) + py * std::cos(r);
    return {x * scale.sx, -y * scale.sy};
}

Placement placeObject(const MapScale& scale, const TiledObject& o) {
    double lx = 0, ly = 0;
    switch (o.shape) {
        case ObjectShape::Rectangle:
        case ObjectShape::Ellipse:
        case ObjectShape::Text:
            lx = o.width / 2;
            ly = o.height / 2;
            break;
        case ObjectShape::Tile:
            lx = o.width / 2;
            // A 16 by 16 tile at (32, 64), unturned, has its centre at (40, 56), which at 1/16
            // unit per pixel is (2.5, -3.5).
            ly = -o.height / 2;  // tile objects hang from their bottom-left corner
            break;
        case ObjectShape::Polygon:
        case ObjectShape::Polyline: {
            if (o.points.empty()) break;
            // The bounds start at the first point, not at 0, which would pull the origin into
            // them.
            double x0 = o.points[0].x, x1 = x0, y0 = o.points[0].y, y1 = y0;
            for (const Point2& p : o.points) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
            lx = (x0 + x1) / 2;
            ly = (y0 + y1) / 2;
            break;
        }
        case ObjectShape::Point: break;
    }
    const Point2 centre = turnedPoint(scale, o.x, o.y, lx, ly, o.rotation);
    // The sign changes from clockwise to counter-clockwise.
    return {centre.x, centre.y, -o.rotation};
}

}  // namespace platform::tiled
