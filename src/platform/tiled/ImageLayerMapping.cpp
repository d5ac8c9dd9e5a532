/*
 * Turns an image layer into child objects that carry one sprite each, side by side when the layer
 * repeats sideways. A missing picture or an excessive number of copies is recorded as a fault and
 * leaves the entry without children.
 */
#include "platform/tiled/ImageLayerMapping.hpp"

#include "platform/tiled/LayerProperties.hpp"

#include <fmt/format.h>

#include <cmath>

namespace platform::tiled {

namespace {
constexpr double kMaxPictureCopies = 256;  // a repeated image layer across the map
}

void mapImageLayer(MapContext& ctx, const Layer& l, double alpha, nlohmann::json& e) {
    const LayerProps props = layerProps(ctx, l, {"SpriteRenderer"});
    const std::string pic = ctx.picture(ctx.map.folder, l.image, l.where, describe(l));
    if (l.repeatY)
        ctx.fail(l.where, fmt::format("{}: repeating a picture upwards is not mapped (repeat it sideways)", describe(l)));
    if (pic.empty()) return;
    const double sx = ctx.scale.sx, sy = ctx.scale.sy;
    const double w = l.imageWidth, h = l.imageHeight;
    // One copy more than the map's width needs: 40 tiles of 16 pixels under a 256-pixel picture
    // give ceil(2.5) + 1 = 4. The count stays a double until the limit has been checked, so a huge
    // ratio never reaches the cast to int.
    const double across = l.repeatX && w > 0 ? std::ceil(ctx.map.width * ctx.scale.tileW / w) + 1 : 1;
    if (across > kMaxPictureCopies) {
        ctx.fail(l.where, fmt::format("{}: repeating the picture across the map takes {} copies, more than {}",
                                      describe(l), across, kMaxPictureCopies));
        return;
    }
    const int copies = static_cast<int>(across);
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < copies; ++i) {
        nlohmann::json fields = {{"sprite", pic},
                                 {"pixelsPerUnit", 1 / sx},
                                 {"color", layerTint(l.tint, alpha)},
                                 {"sortingOrder", props.sortingOrder}};
        // Positions are picture centres, with y negated because map y grows downwards. At 1/16
        // unit per pixel, copy 1 of a 256-pixel picture is centred at 384 pixels, or 24 units.
        children.push_back({{"name", fmt::format("Picture {}", i)},
                            {"position", vec((i * w + w / 2) * sx, -h / 2 * sy)},
                            {"components", nlohmann::json::array({withLayerFields(props, "SpriteRenderer", fields)})}});
    }
    e["children"] = std::move(children);
}

}  // namespace platform::tiled
