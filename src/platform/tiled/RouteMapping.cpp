/*
 * Turns a polyline into an object with one child per point and, on a collider layer, one thin box
 * per segment. The points are first turned and scaled into world positions, and then both kinds of
 * children are placed relative to the first of them.
 */
#include "platform/tiled/RouteMapping.hpp"

#include "platform/tiled/ObjectPlacement.hpp"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace platform::tiled {

namespace {
constexpr double kEdgeThickness = 0.05;  // world units: polylines on a collider layer
}

nlohmann::json mapRoute(MapContext& ctx, const TiledObject& o, const std::string& colliders, nlohmann::json& e) {
    nlohmann::json points = nlohmann::json::array();
    std::vector<Point2> world;
    for (const Point2& p : o.points) world.push_back(turnedPoint(ctx.scale, o.x, o.y, p.x, p.y, o.rotation));
    // The route object sits at the first point, its points are placed relative to it.
    const Point2 first = world.empty() ? Point2{} : world.front();
    const double ox = first.x, oy = first.y;
    e["position"] = vec(ox, oy);
    // The turn is already part of the world points; left on the object, it would turn the children
    // a second time.
    e.erase("rotation");
    for (std::size_t i = 0; i < world.size(); ++i)
        points.push_back({{"name", fmt::format("Point {}", i)}, {"position", vec(world[i].x - ox, world[i].y - oy)}});
    if (!colliders.empty())
        for (std::size_t i = 0; i + 1 < world.size(); ++i) {
            // A box lies along its own x axis, so it is centred on the segment's midpoint and
            // turned to the segment's angle. From (1, 1) to (4, 5) it is 5 long, turned about
            // 53.13 degrees, at (1.5, 2) from the first point.
            const double dx = world[i + 1].x - world[i].x, dy = world[i + 1].y - world[i].y;
            const double len = std::hypot(dx, dy);
            // Two equal points in a row give no box; later edges keep the number of their starting
            // point.
            if (len <= 0) continue;
            points.push_back({{"name", fmt::format("Edge {}", i)},
                              {"layer", colliders},
                              {"position", vec((world[i].x + world[i + 1].x) / 2 - ox, (world[i].y + world[i + 1].y) / 2 - oy)},
                              {"rotation", std::atan2(dy, dx) * 180 / std::numbers::pi},
                              {"components", nlohmann::json::array({{{"type", "BoxCollider2D"},
                                                                     {"fields", {{"size", vec(len, kEdgeThickness)}}}}})}});
        }
    for (const Property& p : o.properties)
        ctx.fail(p.where, fmt::format("{}: property '{}' is not mapped (routes take none)", describe(o), p.name));
    e["children"] = std::move(points);
    return e;
}

}  // namespace platform::tiled
