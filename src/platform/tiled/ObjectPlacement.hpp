#pragma once
// Where an object of the map stands in the scene: its centre (a tile object's too, though it
// hangs from its bottom-left corner; a polyline's or polygon's the middle of its bounds) and
// its turn, in world units from its layer, y up, counter-clockwise.
#include "platform/tiled/MapContext.hpp"

namespace platform::tiled {

struct Placement {
    double x = 0, y = 0, degrees = 0;
};

Placement placeObject(const MapScale& scale, const TiledObject& o);

// A point of the map's pixels (y down), turned `rotation` degrees clockwise about (ox, oy), in world units.
Point2 turnedPoint(const MapScale& scale, double ox, double oy, double px, double py, double rotation);

}  // namespace platform::tiled
