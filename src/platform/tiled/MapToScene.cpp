#include "platform/tiled/MapToScene.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/data/NearestName.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/tiled/CellMerge.hpp"
#include "platform/tiled/MapReader.hpp"
#include "platform/tiled/MapValues.hpp"
#include "platform/tiled/TileFlags.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <numbers>
#include <set>

namespace platform::tiled {
namespace {

using nlohmann::json;

constexpr double kEdgeThickness = 0.05;  // world units: polylines on a collider layer
constexpr double kMaxPictureCopies = 256;  // a repeated image layer across the map

std::string describe(const Layer& l) { return fmt::format("layer '{}' (id {})", l.name, l.id); }
std::string describe(const TiledObject& o) {
    return fmt::format("object {}{}", o.id, o.name.empty() ? "" : " '" + o.name + "'");
}
std::string describe(const Layer& l, const TiledObject& o) { return describe(l) + ": " + describe(o); }

struct Ref {
    std::string path;
    const TiledObject* object = nullptr;
};

class SceneBuilder {
public:
    SceneBuilder(const TiledMap& map, AssetDatabase& assets, const MapRules& rules, std::vector<std::string>& errors)
        : map_(map), assets_(assets), rules_(rules), errors_(errors) {}

    SceneMapping run() {
        SceneMapping out;
        if (map_.orientation != "orthogonal") {
            fail(map_.where, fmt::format("map orientation '{}' is not supported: the game's levels are orthogonal",
                                         map_.orientation));
            return out;
        }
        if (map_.tileWidth <= 0 || map_.tileHeight <= 0) {
            fail(map_.where, "the map's tile width and height must be above 0");
            return out;
        }
        double unitsPerTile = 1;
        std::string sceneName = std::filesystem::path(map_.file).stem().string();
        for (const Property& p : map_.properties) {
            if (p.name == "unitsPerTile" && p.value.is_number() && p.value.get<double>() > 0)
                unitsPerTile = p.value.get<double>();
            else if (p.name == "name" && p.value.is_string() && !p.value.get<std::string>().empty())
                sceneName = p.value.get<std::string>();
            else
                fail(p.where, fmt::format("map property '{}' ({}) is not mapped (the map takes unitsPerTile, a number "
                                          "above 0, and name, the scene's name)",
                                          p.name, p.type));
        }
        tw_ = map_.tileWidth;
        th_ = map_.tileHeight;
        sx_ = unitsPerTile / map_.tileWidth;
        sy_ = unitsPerTile / map_.tileHeight;
        for (const auto& t : map_.tilesets) checkTileset(*t);

        std::set<std::string> rootNames;
        for (const Layer& l : map_.layers) nameLayer(l, "", rootNames, rootNames);
        json objects = json::array();
        origins_ = &out.origins;
        hoistBase_ = map_.layers.size();
        for (std::size_t i = 0; i < map_.layers.size(); ++i)
            objects.push_back(layerEntry(map_.layers[i], fmt::format("/objects/{}", i), {}));
        for (auto& o : hoisted_) objects.push_back(std::move(o));
        if (!parallaxPaths_.empty()) {
            if (rules_.parallaxComponent.empty()) {
                fail(map_.where, "layers with a parallax factor need a parallax component, and this game has none");
            } else {
                json fields;
                fields[rules_.parallaxLayersField] = parallaxPaths_;
                fields[rules_.parallaxFactorsField] = parallaxFactors_;
                objects.push_back({{"name", uniqueName(rootNames, "Parallax")},
                                   {"components", json::array({{{"type", rules_.parallaxComponent}, {"fields", fields}}})}});
            }
        }
        out.scene = {{"name", sceneName}, {"objects", std::move(objects)}};
        return out;
    }

private:
    void fail(const Where& w, const std::string& what) { errors_.push_back(w.text + ": " + what); }

    static std::string uniqueName(std::set<std::string>& taken, const std::string& wanted, int id = -1) {
        std::string name = wanted;
        for (int n = 2; taken.count(name); ++n)
            name = id >= 0 && n == 2 ? fmt::format("{} {}", wanted, id) : fmt::format("{} {}", wanted, n);
        taken.insert(name);
        return name;
    }

    // Names every layer and object first, so that references anywhere in the map find their paths.
    // Objects are scene roots, whatever layer holds them: templates refer to the level's own
    // objects by paths from the scene's top ("/GameManager").
    void nameLayer(const Layer& l, const std::string& parent, std::set<std::string>& siblings,
                   std::set<std::string>& roots) {
        const std::string name = uniqueName(siblings, l.name.empty() ? fmt::format("Layer {}", l.id) : l.name, l.id);
        const std::string path = parent.empty() ? name : parent + "/" + name;
        names_[&l] = name;
        std::set<std::string> children;
        for (const Layer& c : l.children) nameLayer(c, path, children, roots);
        for (const TiledObject& o : l.objects) {
            std::string wanted = o.name;
            // An instance the map leaves unnamed keeps its template's name, which the template's
            // own paths (and the level's) may use.
            if (wanted.empty() && !o.className.empty() && assets_.hasTemplate(o.className)) {
                std::vector<std::string> ignored;
                if (const TemplateAsset* t = assets_.findTemplate(o.className, ignored)) wanted = t->root.name;
            }
            if (wanted.empty()) wanted = fmt::format("{} {}", o.className.empty() ? "Object" : o.className, o.id);
            if (auto m = rules_.markers.find(o.className); m != rules_.markers.end()) wanted = m->second;
            const std::string n = uniqueName(roots, wanted, o.id);
            names_[&o] = n;
            if (o.id != 0) byId_[o.id] = {n, &o};
        }
        layerPaths_[&l] = path;
    }

    // What a layer takes from the groups around it.
    struct Inherited {
        double opacity = 1, parallax = 1;
        double offsetX = 0, offsetY = 0;  // world units
        bool visible = true;
    };

    void checkTileset(const Tileset& t) {
        if (t.tileWidth <= 0 || t.tileHeight <= 0)
            fail(t.where, fmt::format("tileset '{}': tile width and height must be above 0", t.name));
        for (const Property& p : t.properties)
            fail(p.where, fmt::format("tileset '{}': property '{}' is not mapped (tilesets take no properties)", t.name,
                                      p.name));
        for (const auto& [id, tile] : t.tiles) {
            for (const Property& p : tile.properties)
                if (p.name != "solid" || p.type != "bool")
                    fail(p.where, fmt::format("tileset '{}', tile {}: property '{}' is not mapped (tiles take solid, a "
                                              "bool: false keeps a tile of a collider layer out of its colliders)",
                                              t.name, id, p.name));
            if (!tile.animation.empty() && t.image.empty())
                fail(tile.where, fmt::format("tileset '{}', tile {}: animations of picture-collection tiles are not "
                                             "mapped (draw the frames on one sheet)",
                                             t.name, id));
            for (const AnimationFrame& f : tile.animation)
                if (f.tileId < 0 || f.tileId >= t.tileCount || f.durationMs <= 0)
                    fail(tile.where, fmt::format("tileset '{}', tile {}: animation frame of tile {} for {} ms: expected "
                                                 "a tile of the set and a duration above 0",
                                                 t.name, id, f.tileId, f.durationMs));
        }
    }

    std::string picture(const std::string& folder, const std::string& file, const Where& w, const std::string& owner) {
        if (file.empty()) {
            fail(w, fmt::format("{}: no picture", owner));
            return {};
        }
        std::string why;
        std::string name = assetName(assets_, resolvePath(folder, file), why);
        if (name.empty()) fail(w, fmt::format("{}: picture '{}': {}", owner, file, why));
        return name;
    }

    // The collider layer a map layer puts its colliders on: its `layer` property, else its
    // name when that is one of the layer table's; empty for a layer that only draws.
    std::string colliderLayer(const Layer& l) {
        if (const Property* p = findProperty(l.properties, "layer")) {
            const std::string name = p->value.is_string() ? p->value.get<std::string>() : "";
            if (assets_.layers().indexOf(name) < 0) {
                fail(p->where, fmt::format("{}: property 'layer': unknown layer '{}' (layers: {}){}", describe(l), name,
                                           fmt::join(assets_.layers().names(), ", "),
                                           didYouMean(name, assets_.layers().names())));
                return {};
            }
            return name;
        }
        return assets_.layers().indexOf(l.name) >= 0 && l.name != "Default" ? l.name : std::string{};
    }

    // A layer's own properties: `layer`, `sortingOrder` and `Component.field` for the
    // components generated on it; each `Component.field` is applied by `apply`.
    struct LayerProps {
        int sortingOrder = 0;
        std::map<std::string, json> fields;  // component type -> {field: value}
    };
    LayerProps layerProps(const Layer& l, const std::vector<std::string>& components) {
        LayerProps out;
        for (const Property& p : l.properties) {
            if (p.name == "layer") continue;
            if (p.name == "sortingOrder" && p.value.is_number_integer()) {
                out.sortingOrder = p.value.get<int>();
                continue;
            }
            const auto dot = p.name.rfind('.');
            const std::string type = dot == std::string::npos ? "" : p.name.substr(0, dot);
            if (std::find(components.begin(), components.end(), type) == components.end()) {
                std::vector<std::string> known{"layer", "sortingOrder"};
                for (const auto& c : components)
                    if (const ComponentType* t = assets_.registry().find(c))
                        for (const FieldInfo& f : t->fields)
                            if (!f.runtime) known.push_back(c + "." + f.name);
                fail(p.where, fmt::format("{}: property '{}' is not mapped (this layer takes {}){}", describe(l), p.name,
                                          fmt::join(known, ", "), didYouMean(p.name, known)));
                continue;
            }
            json v;
            std::string why;
            if (!propertyValue(p, assets_, objectPathFn(), v, why)) {
                fail(p.where, fmt::format("{}: property '{}': {}", describe(l), p.name, why));
                continue;
            }
            out.fields[type][p.name.substr(dot + 1)] = v;
        }
        return out;
    }

    ObjectPathFn objectPathFn() {
        return [this](long long id, json& out) {
            auto it = byId_.find(static_cast<int>(id));
            if (it == byId_.end()) return false;
            const TiledObject& o = *it->second.object;
            if (o.shape == ObjectShape::Polyline && o.className.empty()) {
                // A route: the list of its points.
                out = json::array();
                for (std::size_t i = 0; i < o.points.size(); ++i)
                    out.push_back(fmt::format("{}/Point {}", it->second.path, i));
            } else {
                out = it->second.path;
            }
            return true;
        };
    }

    void origin(const std::string& pointer, const Where& w, const std::string& what) {
        origins_->push_back({pointer, w.text + ": " + what});
    }

    json vec(double x, double y) { return json::array({x, y}); }

    json layerEntry(const Layer& l, const std::string& ptr, const Inherited& up) {
        origin(ptr, l.where, describe(l));
        const double alpha = up.opacity * l.opacity;
        const double px = up.parallax * l.parallaxX;
        const Inherited here{alpha, px, up.offsetX + l.offsetX * sx_, up.offsetY - l.offsetY * sy_, up.visible && l.visible};
        json e = {{"name", names_[&l]}};
        if (l.offsetX != 0 || l.offsetY != 0) e["position"] = vec(l.offsetX * sx_, -l.offsetY * sy_);
        if (!l.visible) e["active"] = false;
        if (!l.className.empty())
            fail(l.where, fmt::format("{}: layer class '{}' is not mapped (layers take properties)", describe(l),
                                      l.className));
        if (l.parallaxY != 1)
            fail(l.where, fmt::format("{}: a vertical parallax factor ({}) is not mapped: backgrounds scroll sideways only",
                                      describe(l), l.parallaxY));
        if (px != 1 && l.kind != LayerKind::Group) {
            if (l.kind == LayerKind::Objects)
                fail(l.where, fmt::format("{}: object layers cannot scroll with a parallax factor ({})", describe(l), px));
            parallaxPaths_.push_back(layerPaths_[&l]);
            parallaxFactors_.push_back(1 - px);
        }
        switch (l.kind) {
            case LayerKind::Group: {
                json children = json::array();
                for (std::size_t i = 0; i < l.children.size(); ++i)
                    children.push_back(layerEntry(l.children[i], fmt::format("{}/children/{}", ptr, i), here));
                e["children"] = std::move(children);
                break;
            }
            case LayerKind::Tiles: tileLayer(l, alpha, e); break;
            case LayerKind::Objects: objectLayer(l, here); break;
            case LayerKind::Image: imageLayer(l, alpha, e); break;
        }
        return e;
    }

    json tint(const std::string& editorTint, double alpha) {
        double r = 1, g = 1, b = 1, a = 1;
        const std::string c = gameColor(editorTint);
        if (!c.empty()) {
            auto byte = [&](std::size_t at) { return std::stoi(c.substr(at, 2), nullptr, 16) / 255.0; };
            r = byte(1);
            g = byte(3);
            b = byte(5);
            if (c.size() == 9) a = byte(7);
        }
        return json::array({r, g, b, a * alpha});
    }

    void tileLayer(const Layer& l, double alpha, json& e) {
        const std::string colliders = colliderLayer(l);
        const LayerProps props = layerProps(l, {"BoxCollider2D", "CircleCollider2D", "TileLayerRenderer"});
        if (!colliders.empty()) e["layer"] = colliders;
        // Cells by tileset (and by picture in a picture collection): one renderer each.
        struct Batch {
            const Tileset* tileset;
            int collectionTile;  // -1 for a grid
            json cells = json::array();
        };
        std::vector<Batch> batches;
        std::vector<GridCell> solid;
        std::vector<Shape> shapes;
        int unknown = 0;
        const Cell* firstUnknown = nullptr;
        for (const Cell& c : l.cells) {
            int local = 0;
            const Tileset* t = map_.tilesetFor(c.gid, &local);
            if (!t) {
                if (!unknown++) firstUnknown = &c;
                continue;
            }
            const int key = t->image.empty() ? local : -1;
            auto it = std::find_if(batches.begin(), batches.end(),
                                   [&](const Batch& b) { return b.tileset == t && b.collectionTile == key; });
            if (it == batches.end()) it = batches.insert(batches.end(), Batch{t, key});
            const int flags = encodeFlips(c.gid);
            it->cells.push_back(c.x);
            it->cells.push_back(c.y);
            it->cells.push_back((key >= 0 ? 0 : local) | flags);
            if (colliders.empty()) continue;
            const TileInfo* info = t->tile(local);
            if (info) {
                const Property* s = findProperty(info->properties, "solid");
                if (s && s->value.is_boolean() && !s->value.get<bool>()) continue;
            }
            if (!info || info->shapes.empty() || coversCell(*t, *info))
                solid.push_back({c.x, c.y});
            else
                cellShapes(l, *t, *info, c, shapes);
        }
        if (unknown && !map_.tilesetMissing)
            fail(l.where, fmt::format("{}: cell ({}, {}) has tile id {} of no tileset{}", describe(l), firstUnknown->x,
                                      firstUnknown->y, firstUnknown->gid & kGidMask,
                                      unknown > 1 ? fmt::format(" (and {} more cells)", unknown - 1) : ""));
        json components = json::array();
        auto withLayerFields = [&](const std::string& type, json fields) {
            if (auto it = props.fields.find(type); it != props.fields.end())
                for (auto& [k, v] : it->second.items()) fields[k] = v;
            return json{{"type", type}, {"fields", std::move(fields)}};
        };
        for (const CellBox& b : mergeCells(std::move(solid)))
            components.push_back(withLayerFields(
                "BoxCollider2D", {{"size", vec(b.width * tw_ * sx_, b.height * th_ * sy_)},
                                  {"offset", vec((b.x + b.width / 2.0) * tw_ * sx_, -(b.y + b.height / 2.0) * th_ * sy_)}}));
        for (auto& s : shapeColliders(std::move(shapes))) components.push_back(withLayerFields(s["type"], s["fields"]));
        if (!components.empty()) e["components"] = std::move(components);
        json children = json::array();
        std::set<std::string> taken;
        for (Batch& b : batches) {
            const Tileset& t = *b.tileset;
            const TileInfo* tile = b.collectionTile >= 0 ? t.tile(b.collectionTile) : nullptr;
            const std::string owner = fmt::format("{}: tileset '{}'{}", describe(l), t.name,
                                                  tile ? fmt::format(", tile {}", tile->id) : "");
            const std::string pic =
                tile ? picture(t.folder, tile->image, tile->where, owner) : picture(t.folder, t.image, t.where, owner);
            const int tw = tile ? tile->imageWidth : t.tileWidth, th = tile ? tile->imageHeight : t.tileHeight;
            json fields = {{"sprite", pic},
                           {"tileSize", vec(tw, th)},
                           {"cellSize", vec(map_.tileWidth * sx_, map_.tileHeight * sy_)},
                           {"drawSize", vec(tw * sx_, th * sy_)},
                           {"cells", std::move(b.cells)},
                           {"color", tint(l.tint, alpha)},
                           {"sortingOrder", props.sortingOrder}};
            if (!tile) {
                fields["columns"] = t.columns > 0 ? t.columns : 1;
                if (t.margin) fields["margin"] = t.margin;
                if (t.spacing) fields["spacing"] = t.spacing;
                json anim = json::array();
                for (const auto& [id, info] : t.tiles) {
                    if (info.animation.empty()) continue;
                    anim.push_back(id);
                    anim.push_back(static_cast<int>(info.animation.size()));
                    for (const AnimationFrame& f : info.animation) {
                        anim.push_back(f.tileId);
                        anim.push_back(f.durationMs);
                    }
                }
                if (!anim.empty()) fields["animations"] = std::move(anim);
            }
            if (t.offsetX || t.offsetY) fields["offset"] = vec(t.offsetX * sx_, -t.offsetY * sy_);
            const std::string name = tile ? fmt::format("Tiles {} {}", t.name, tile->id) : "Tiles " + t.name;
            children.push_back({{"name", uniqueName(taken, name)},
                                {"components", json::array({withLayerFields("TileLayerRenderer", std::move(fields))})}});
        }
        if (!children.empty()) e["children"] = std::move(children);
    }

    // A tile whose only shape is a rectangle over the whole tile is as solid as a plain one.
    bool coversCell(const Tileset& t, const TileInfo& tile) const {
        if (tile.shapes.size() != 1) return false;
        const TiledObject& s = tile.shapes[0];
        return s.shape == ObjectShape::Rectangle && s.rotation == 0 && s.x == 0 && s.y == 0 && s.width == t.tileWidth &&
               s.height == t.tileHeight && t.tileWidth == map_.tileWidth && t.tileHeight == map_.tileHeight;
    }

    // A drawn collision shape in layer pixels (y down).
    struct Shape {
        bool circle = false;
        double left = 0, top = 0, width = 0, height = 0;
    };

    void cellShapes(const Layer& l, const Tileset& t, const TileInfo& tile, const Cell& c, std::vector<Shape>& out) {
        const double tw = t.tileWidth, th = t.tileHeight;
        // The tile's top-left corner in layer pixels: tiles sit on the bottom-left of their cell.
        const double left = c.x * tw_ + t.offsetX, top = (c.y + 1.0) * th_ - th + t.offsetY;
        for (const TiledObject& s : tile.shapes) {
            const std::string owner = fmt::format("{}: tileset '{}', tile {}: collision shape {}", describe(l), t.name,
                                                  tile.id, s.id);
            if (s.rotation != 0 || (s.shape != ObjectShape::Rectangle && s.shape != ObjectShape::Ellipse)) {
                fail(s.where, owner + ": only unturned rectangles and circles are mapped to colliders");
                continue;
            }
            if (s.shape == ObjectShape::Ellipse && s.width != s.height) {
                fail(s.where, owner + ": an ellipse that is not a circle is not mapped to a collider");
                continue;
            }
            if (!(s.width > 0 && s.height > 0)) {
                fail(s.where, owner + ": a collision shape needs a width and a height above 0");
                continue;
            }
            double x = s.x, y = s.y, w = s.width, h = s.height;
            if (c.gid & kFlipD) {
                std::swap(x, y);
                std::swap(w, h);
            }
            if (c.gid & kFlipH) x = tw - x - w;
            if (c.gid & kFlipV) y = th - y - h;
            out.push_back({s.shape == ObjectShape::Ellipse, left + x, top + y, w, h});
        }
    }

    // Rectangles side by side at one height (a platform drawn from several tiles) become one box,
    // for the same reason rows of solid cells do.
    json shapeColliders(std::vector<Shape> shapes) {
        std::sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) {
            return std::tie(a.circle, a.top, a.height, a.left) < std::tie(b.circle, b.top, b.height, b.left);
        });
        std::vector<Shape> merged;
        for (const Shape& s : shapes) {
            Shape* last = merged.empty() ? nullptr : &merged.back();
            if (last && !s.circle && !last->circle && last->top == s.top && last->height == s.height &&
                std::abs(last->left + last->width - s.left) < 1e-6)
                last->width = s.left + s.width - last->left;
            else
                merged.push_back(s);
        }
        json out = json::array();
        for (const Shape& s : merged) {
            const json centre = vec((s.left + s.width / 2) * sx_, -(s.top + s.height / 2) * sy_);
            if (s.circle)
                out.push_back({{"type", "CircleCollider2D"}, {"fields", {{"radius", s.width / 2 * sx_}, {"offset", centre}}}});
            else
                out.push_back({{"type", "BoxCollider2D"},
                               {"fields", {{"size", vec(s.width * sx_, s.height * sy_)}, {"offset", centre}}}});
        }
        return out;
    }

    void imageLayer(const Layer& l, double alpha, json& e) {
        const LayerProps props = layerProps(l, {"SpriteRenderer"});
        const std::string pic = picture(map_.folder, l.image, l.where, describe(l));
        if (l.repeatY)
            fail(l.where, fmt::format("{}: repeating a picture upwards is not mapped (repeat it sideways)", describe(l)));
        if (pic.empty()) return;
        const double w = l.imageWidth, h = l.imageHeight;
        const double across = l.repeatX && w > 0 ? std::ceil(map_.width * tw_ / w) + 1 : 1;
        if (across > kMaxPictureCopies) {
            fail(l.where, fmt::format("{}: repeating the picture across the map takes {} copies, more than {}",
                                      describe(l), across, kMaxPictureCopies));
            return;
        }
        const int copies = static_cast<int>(across);
        json children = json::array();
        for (int i = 0; i < copies; ++i) {
            json fields = {{"sprite", pic}, {"pixelsPerUnit", 1 / sx_}, {"color", tint(l.tint, alpha)},
                           {"sortingOrder", props.sortingOrder}};
            if (auto it = props.fields.find("SpriteRenderer"); it != props.fields.end())
                for (auto& [k, v] : it->second.items()) fields[k] = v;
            children.push_back({{"name", fmt::format("Picture {}", i)},
                                {"position", vec((i * w + w / 2) * sx_, -h / 2 * sy_)},
                                {"components", json::array({{{"type", "SpriteRenderer"}, {"fields", fields}}})}});
        }
        e["children"] = std::move(children);
    }

    // The object's centre and turn in layer units (y up).
    void place(const TiledObject& o, double& x, double& y, double& degrees) const {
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
                ly = -o.height / 2;  // tile objects hang from their bottom-left corner
                break;
            case ObjectShape::Polygon:
            case ObjectShape::Polyline: {
                if (o.points.empty()) break;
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
        // The editor turns clockwise on a y-down screen.
        const double r = o.rotation * std::numbers::pi / 180;
        const double cx = o.x + lx * std::cos(r) - ly * std::sin(r), cy = o.y + lx * std::sin(r) + ly * std::cos(r);
        x = cx * sx_;
        y = -cy * sy_;
        degrees = -o.rotation;
    }

    void objectLayer(const Layer& l, const Inherited& at) {
        const std::string colliders = colliderLayer(l);
        for (const Property& p : l.properties)
            if (p.name != "layer")
                fail(p.where, fmt::format("{}: property '{}' is not mapped (object layers take layer)", describe(l),
                                          p.name));
        for (const TiledObject& o : l.objects) {
            json entry = objectEntry(l, o, colliders);
            if (entry.is_null()) continue;
            auto& pos = entry["position"];
            pos[0] = pos[0].get<double>() + at.offsetX;
            pos[1] = pos[1].get<double>() + at.offsetY;
            if (!at.visible) entry["active"] = false;
            origin(fmt::format("/objects/{}", hoistBase_ + hoisted_.size()), o.where, describe(l, o));
            hoisted_.push_back(std::move(entry));
        }
    }

    json objectEntry(const Layer& l, const TiledObject& o, const std::string& colliders) {
        const std::string who = describe(l, o);
        double x = 0, y = 0, deg = 0;
        place(o, x, y, deg);
        json e = {{"name", names_[&o]}, {"position", vec(x, y)}};
        if (deg != 0) e["rotation"] = deg;
        if (!o.visible) e["active"] = false;
        if (o.shape == ObjectShape::Text) {
            fail(o.where, who + ": text objects are not game objects (write the text in a template's label)");
            return nullptr;
        }
        if (o.shape == ObjectShape::Polyline) {
            if (!o.className.empty()) {
                fail(o.where, fmt::format("{}: a polyline is a route and takes no class ('{}'): give the class to the "
                                          "object that travels it and point its route field at this polyline",
                                          who, o.className));
                return nullptr;
            }
            return route(o, colliders, e);
        }
        if (auto m = rules_.markers.find(o.className); m != rules_.markers.end()) {
            for (const Property& p : o.properties)
                fail(p.where, fmt::format("{}: property '{}' is not mapped ({} takes none)", who, p.name, o.className));
            return e;
        }
        if (o.className.empty()) return plainObject(l, o, colliders, e);
        std::vector<std::string> ignored;
        if (!assets_.hasTemplate(o.className)) {
            std::vector<std::string> known = assets_.templateNames();
            for (const auto& [cls, name] : rules_.markers) known.push_back(cls);
            fail(o.where, fmt::format("{}: unknown class '{}' (no template of that name){}", who, o.className,
                                      didYouMean(o.className, known)));
            return nullptr;
        }
        const TemplateAsset* t = assets_.findTemplate(o.className, ignored);
        e["template"] = o.className;
        if (t && e["name"] == t->root.name) e.erase("name");
        // The map places things on the plane; their depth stays the template's (a camera's, say).
        if (t && t->root.position.z != 0) e["position"].push_back(t->root.position.z);
        if (o.shape == ObjectShape::Tile && (o.gid & (kFlipH | kFlipV)))
            e["scale"] = vec(o.gid & kFlipH ? -1 : 1, o.gid & kFlipV ? -1 : 1);
        json overrides = json::object();
        for (const Property& p : o.properties) overrideFrom(who, p, t, e, overrides);
        if (!overrides.empty()) e["overrides"] = std::move(overrides);
        return e;
    }

    // The "Type" and "child/path/Type.field" names a template's designer fields go by.
    static void fieldNames(const ObjectDef& d, const std::string& prefix, std::vector<std::string>& out) {
        for (const ComponentDef& c : d.components)
            if (c.type)
                for (const FieldInfo& f : c.type->fields)
                    if (!f.runtime) out.push_back(prefix + c.type->name + "." + f.name);
        for (const ObjectDef& child : d.children) fieldNames(child, prefix + child.name + "/", out);
    }

    void overrideFrom(const std::string& who, const Property& p, const TemplateAsset* t, json& e, json& overrides) {
        if (p.name == "tag" || p.name == "layer") {
            if (!p.value.is_string()) {
                fail(p.where, fmt::format("{}: property '{}': expected a string", who, p.name));
                return;
            }
            e[p.name] = p.value;
            return;
        }
        std::vector<std::string> known;
        if (t) fieldNames(t->root, "", known);
        const bool isBlock = p.type == "class" && p.name.find('.') == std::string::npos;
        // "Type.field" (or a block "Type") also names the one component of that type further down.
        std::string name = p.name;
        if (t && isBlock) {
            std::set<std::string> types, deeper;
            for (const auto& k : known) {
                const std::string type = k.substr(0, k.rfind('.'));
                types.insert(type);
                if (type.ends_with("/" + name)) deeper.insert(type);
            }
            if (!types.count(name) && deeper.size() == 1) name = *deeper.begin();
            if (!types.count(name)) {
                fail(p.where, fmt::format("{}: property '{}' names no component of template '{}'", who, p.name, t->name));
                return;
            }
        } else if (t && std::find(known.begin(), known.end(), name) == known.end()) {
            std::vector<std::string> deeper;
            for (const auto& k : known)
                if (k.ends_with("/" + name)) deeper.push_back(k);
            if (deeper.size() == 1) name = deeper.front();
        }
        const auto dot = name.rfind('.');
        if (t && !isBlock && std::find(known.begin(), known.end(), name) == known.end()) {
            // Suggest the short form for a field further down, as a designer would write it.
            std::vector<std::string> suggestions = known;
            for (const auto& k : known)
                if (const auto slash = k.rfind('/'); slash != std::string::npos) suggestions.push_back(k.substr(slash + 1));
            fail(p.where, fmt::format("{}: property '{}' is no field of template '{}' (properties are Component.field, "
                                      "tag or layer){}",
                                      who, p.name, t->name, didYouMean(p.name, suggestions)));
            return;
        }
        if (!isBlock && dot == std::string::npos) return;
        json v;
        std::string why;
        if (!propertyValue(p, assets_, objectPathFn(), v, why)) {
            fail(p.where, fmt::format("{}: property '{}': {}", who, p.name, why));
            return;
        }
        if (isBlock) {
            for (auto& [k, m] : v.items()) overrides[name][k] = m;
        } else {
            overrides[name.substr(0, dot)][name.substr(dot + 1)] = v;
        }
    }

    json route(const TiledObject& o, const std::string& colliders, json& e) {
        json points = json::array();
        const double r = o.rotation * std::numbers::pi / 180;
        std::vector<std::pair<double, double>> world;
        for (const Point2& p : o.points) {
            const double px = o.x + p.x * std::cos(r) - p.y * std::sin(r), py = o.y + p.x * std::sin(r) + p.y * std::cos(r);
            world.push_back({px * sx_, -py * sy_});
        }
        // The route object sits at the first point, its points are placed relative to it.
        const auto [ox, oy] = world.empty() ? std::pair<double, double>{0, 0} : world.front();
        e["position"] = vec(ox, oy);
        e.erase("rotation");
        for (std::size_t i = 0; i < world.size(); ++i)
            points.push_back({{"name", fmt::format("Point {}", i)}, {"position", vec(world[i].first - ox, world[i].second - oy)}});
        if (!colliders.empty())
            for (std::size_t i = 0; i + 1 < world.size(); ++i) {
                const double dx = world[i + 1].first - world[i].first, dy = world[i + 1].second - world[i].second;
                const double len = std::hypot(dx, dy);
                if (len <= 0) continue;
                points.push_back({{"name", fmt::format("Edge {}", i)},
                                  {"layer", colliders},
                                  {"position", vec((world[i].first + world[i + 1].first) / 2 - ox,
                                                   (world[i].second + world[i + 1].second) / 2 - oy)},
                                  {"rotation", std::atan2(dy, dx) * 180 / std::numbers::pi},
                                  {"components", json::array({{{"type", "BoxCollider2D"},
                                                               {"fields", {{"size", vec(len, kEdgeThickness)}}}}})}});
            }
        for (const Property& p : o.properties)
            fail(p.where, fmt::format("{}: property '{}' is not mapped (routes take none)", describe(o), p.name));
        e["children"] = std::move(points);
        return e;
    }

    // An object without a class: a collider on a collider layer, a picture for a tile, else a
    // named place (a patrol point, a camera mark) that fields can refer to.
    json plainObject(const Layer& l, const TiledObject& o, const std::string& colliders, json& e) {
        const std::string who = describe(l, o);
        for (const Property& p : o.properties)
            fail(p.where, fmt::format("{}: property '{}' is not mapped (an object without a class takes none; give it "
                                      "a template's name as its class)",
                                      who, p.name));
        json components = json::array();
        if (o.shape == ObjectShape::Tile) {
            int local = 0;
            const Tileset* t = nullptr;
            if (o.templateTileset && (o.gid & kGidMask) >= static_cast<uint32_t>(o.templateTileset->firstGid)) {
                t = o.templateTileset.get();
                local = static_cast<int>((o.gid & kGidMask) - static_cast<uint32_t>(t->firstGid));
            } else {
                t = map_.tilesetFor(o.gid, &local);
            }
            if (!t) {
                fail(o.where, fmt::format("{}: tile id {} of no tileset", who, o.gid & kGidMask));
                return nullptr;
            }
            const TileInfo* tile = t->image.empty() ? t->tile(local) : nullptr;
            const std::string owner = fmt::format("{}: tileset '{}'", who, t->name);
            const std::string pic =
                tile ? picture(t->folder, tile->image, tile->where, owner) : picture(t->folder, t->image, t->where, owner);
            const double tw = tile ? tile->imageWidth : t->tileWidth, th = tile ? tile->imageHeight : t->tileHeight;
            const double w = o.width > 0 ? o.width : tw, h = o.height > 0 ? o.height : th;
            json fields = {{"sprite", pic},
                           {"tileSize", vec(tw, th)},
                           {"cellSize", vec(w * sx_, h * sy_)},
                           {"drawSize", vec(w * sx_, h * sy_)},
                           {"offset", vec(-w / 2 * sx_, h / 2 * sy_)},  // the one cell (0, -1) centred on the object
                           {"cells", json::array({0, -1, (tile ? 0 : local) | encodeFlips(o.gid)})}};
            if (!tile) {
                fields["columns"] = t->columns > 0 ? t->columns : 1;
                if (t->margin) fields["margin"] = t->margin;
                if (t->spacing) fields["spacing"] = t->spacing;
            }
            components.push_back({{"type", "TileLayerRenderer"}, {"fields", std::move(fields)}});
        } else if (!colliders.empty()) {
            e["layer"] = colliders;
            if (o.shape == ObjectShape::Rectangle && o.width > 0 && o.height > 0) {
                components.push_back({{"type", "BoxCollider2D"}, {"fields", {{"size", vec(o.width * sx_, o.height * sy_)}}}});
            } else if (o.shape == ObjectShape::Ellipse && o.width == o.height && o.width > 0) {
                components.push_back({{"type", "CircleCollider2D"}, {"fields", {{"radius", o.width / 2 * sx_}}}});
            } else {
                fail(o.where, fmt::format("{}: on a collider layer, only rectangles, circles and polylines are mapped "
                                          "to colliders",
                                          who));
                return nullptr;
            }
        }
        if (!components.empty()) e["components"] = std::move(components);
        return e;
    }

    const TiledMap& map_;
    AssetDatabase& assets_;
    const MapRules& rules_;
    std::vector<std::string>& errors_;
    std::vector<std::pair<std::string, std::string>>* origins_ = nullptr;
    double sx_ = 1, sy_ = 1;
    double tw_ = 1, th_ = 1;  // the map's grid in pixels
    std::map<const void*, std::string> names_;
    std::map<const void*, std::string> layerPaths_;
    std::map<int, Ref> byId_;
    json hoisted_ = json::array();  // the objects of object layers, scene roots after the layers
    std::size_t hoistBase_ = 0;
    json parallaxPaths_ = json::array();
    json parallaxFactors_ = json::array();
};

}  // namespace

SceneMapping mapToScene(const TiledMap& map, AssetDatabase& assets, const MapRules& rules,
                        std::vector<std::string>& errors) {
    return SceneBuilder(map, assets, rules, errors).run();
}

}  // namespace platform::tiled
