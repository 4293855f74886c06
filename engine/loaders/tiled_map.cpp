#include "engine/loaders/tiled_map.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/content/json_fields.h"
#include "engine/content/json_reader.h"
#include "engine/loaders/tiled_format.h"
#include "engine/content/type_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/platform/message_text.h"
#include "engine/physics/terrain_mesher.h"
#include "engine/render/tile_layer_renderer.h"

namespace engine {

using nlohmann::json;

namespace {

// The engine components a stage is made of, and the fields the stage sets on them.
namespace names {
constexpr const char* kTileRenderer = "TileLayerRenderer";
constexpr const char* kTerrain = "TerrainCollider";
constexpr const char* kBox = "BoxCollider";
constexpr const char* kPolygon = "PolygonCollider";
constexpr const char* kCircle = "CircleCollider";
}  // namespace names

// Kinds not listed, such as assets and object references, are refused, so those fields cannot be
// filled through Set; images go through SetAsset instead.
bool FitsKind(FieldKind kind, const FieldValue& v) {
  switch (kind) {
    case FieldKind::Int: return std::holds_alternative<int>(v.value);
    case FieldKind::Float: return std::holds_alternative<float>(v.value);
    case FieldKind::Bool: return std::holds_alternative<bool>(v.value);
    case FieldKind::String: return std::holds_alternative<std::string>(v.value);
    case FieldKind::Vec2: return std::holds_alternative<Vec2>(v.value);
    case FieldKind::Vec3: return std::holds_alternative<Vec3>(v.value);
    case FieldKind::Color: return std::holds_alternative<Color>(v.value);
    default: return false;
  }
}

// An array field needs a list whose elements all have the field's kind. An empty list fits, and a
// list given to a single-valued field does not.
bool Fits(const FieldInfo& f, const FieldValue& v) {
  if (!f.isArray) return FitsKind(f.value.kind, v);
  const auto* list = std::get_if<FieldValueList>(&v.value);
  return list && std::all_of(list->begin(), list->end(), [&](const FieldValue& e) { return FitsKind(f.value.kind, e); });
}

class StageBuilder {
 public:
  StageBuilder(const TiledMapData& map, ContentLoader& loader) : map_(map), loader_(loader) {}

  std::unique_ptr<TiledMapAsset> Build() {
    auto asset = std::make_unique<TiledMapAsset>();
    asset->size = {map_.width * 1.0f, map_.height * 1.0f};
    if (auto it = map_.properties.find("name"); it != map_.properties.end()) {
      if (!it->second.value.is_string()) Fail("map > name", "the stage's name is a string");
      asset->name = it->second.value.get<std::string>();
    }
    for (size_t i = 0; i < map_.tileLayers.size(); ++i)
      if (auto layer = TileLayer(map_.tileLayers[i], static_cast<int>(i))) {
        if (!StringProperty(map_.tileLayers[i].properties, kLayerType, "").empty())
          pendingLayers_.push_back({&map_.tileLayers[i], layer.get()});
        asset->objects.push_back(std::move(layer));
      }
    // Objects first, then references between them, which may point forward.
    for (const auto& layer : map_.objectLayers)
      for (const auto& o : layer.objects) {
        auto proto = o.type.empty() ? Zone(o) : Instance(o);
        byId_[o.id] = proto.get();
        if (!layer.visible) proto->active = false;
        pending_.push_back({&o, proto.get()});
        asset->objects.push_back(std::move(proto));
      }
    for (auto& [object, proto] : pending_) ApplyProperties(object->properties, ObjectPlace(*object), *proto, {}, object->type.empty());
    // A typed layer's own properties set its template's fields; the ones the layer itself reads are left out.
    for (auto& [layer, proto] : pendingLayers_)
      ApplyProperties(layer->properties, LayerPlace(*layer), *proto, {kLayerType, "collide", "sortingOrder"}, false);
    return asset;
  }

 private:
  [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
    throw ContentError(map_.file, place, what);
  }

  // With tiles 16 pixels wide, 16 pixels are one unit and 8 are half a unit.
  float UnitsPerPixel() const { return 1.0f / static_cast<float>(map_.tileWidth); }
  // Tiled measures y downward from the top; the world measures it upward from the bottom of the map.
  Vec2 World(float px, float py) const {
    // On a map 20 tiles high with 16-pixel tiles the height is 320 pixels, so the pixel (40, 304)
    // becomes (2.5, 1).
    float mapHeight = static_cast<float>(map_.height) * static_cast<float>(map_.tileHeight);
    return {px * UnitsPerPixel(), (mapHeight - py) / static_cast<float>(map_.tileHeight)};
  }

  const TypeInfo& Type(const char* name) const {
    const TypeInfo* t = TypeRegistry::Global().Find(name);
    if (!t) Fail("", std::string("the engine has no component type '") + name + "' to build stages with");
    return *t;
  }

  // Sets an engine field with a value made here; the kinds must agree or the engine and this builder disagree.
  void Set(ComponentPrototype& c, const char* field, FieldValue value) const {
    const FieldInfo* f = c.type->FindField(field);
    if (!f) Fail("", "the engine's " + c.type->name + " has no field '" + field + "'");
    // The comparison is exact: an int does not pass for a Float field. That is why the callers
    // write 1.0f or cast where a float is meant.
    if (!Fits(*f, value)) Fail("", "the engine's " + c.type->name + "." + field + " is not of the kind stages set");
    c.settings.push_back({f, std::move(value), c.place});
  }

  // The field's own loader resolves the path. A failure is reported again under the map and the
  // layer or object that asked for the image, with the inner message kept.
  void SetAsset(ComponentPrototype& c, const char* field, const std::string& path) const {
    const FieldInfo* f = c.type->FindField(field);
    if (!f || f->value.kind != FieldKind::Asset) Fail("", "the engine's " + c.type->name + " has no asset field '" + field + "'");
    try {
      c.settings.push_back({f, {f->value.loadAsset(loader_.assets(), path)}, c.place});
    } catch (const ContentError& inner) {
      Fail(c.place, "cannot load '" + path + "': " + inner.what());
    }
  }

  // A property of another kind is treated like a missing one and gives the fallback; no error is
  // raised. StringProperty does the same.
  static bool BoolProperty(const TiledProperties& p, const char* name, bool fallback) {
    auto it = p.find(name);
    return it != p.end() && it->second.value.is_boolean() ? it->second.value.get<bool>() : fallback;
  }
  static std::string StringProperty(const TiledProperties& p, const char* name, const std::string& fallback) {
    auto it = p.find(name);
    return it != p.end() && it->second.value.is_string() ? it->second.value.get<std::string>() : fallback;
  }

  int LayerNamed(const std::string& name, const std::string& place) const {
    int layer = loader_.layers().NameToLayer(name);
    if (layer < 0) Fail(place, "unknown layer '" + name + "'");
    return layer;
  }

  // The tileset tile that a layer's gid is, or nullptr for none.
  struct TileRef {
    const TiledTileset* tileset = nullptr;
    size_t id = 0;
  };
  TileRef TileOf(uint32_t gid) const {
    for (const auto& ts : map_.tilesets)
      if (gid >= ts.firstGid && gid < ts.firstGid + static_cast<uint32_t>(ts.tileCount)) return {&ts, gid - ts.firstGid};
    return {};
  }

  // A tile's collision shape turned as the cell turns it (Tiled's diagonal flip first, then horizontal, vertical).
  static std::vector<Vec2> Flipped(const std::vector<Vec2>& shape, int flip) {
    std::vector<Vec2> out;
    for (Vec2 p : shape) {
      float u = p.x, down = 1 - p.y;  // Tiled's flips are about the tile seen with y down
      if (flip & TileLayerRenderer::kFlipDiagonal) std::swap(u, down);
      if (flip & TileLayerRenderer::kFlipHorizontal) u = 1 - u;
      if (flip & TileLayerRenderer::kFlipVertical) down = 1 - down;
      out.push_back({u, 1 - down});
    }
    return out;
  }

  // The layer's solid tiles as ground, in up to three terrain colliders: whole tiles merged into boxes; tiles with
  // a collision shape of their own (slopes, half blocks), so a wall sensor meeting a slope meets a collider of its
  // own; and jump-through tiles (the tile property `oneWay`), whole or shaped, in a one-way collider.
  void Ground(const TiledTileLayer& layer, const std::string& place, Prototype& proto) const {
    // The cells of one collider, and the shapes its shaped cells take ((tile, flip) -> cell value).
    struct Grid {
      std::vector<FieldValue> cells;
      std::vector<std::vector<Vec2>> shapes;
      std::map<std::pair<const TiledTileset*, std::pair<size_t, int>>, int> shapeOf;
      bool any = false;
    };
    Grid whole, shaped, oneWay;
    for (Grid* g : {&whole, &shaped, &oneWay}) g->cells.assign(layer.gids.size(), FieldValue{0});
    for (size_t i = 0; i < layer.gids.size(); ++i) {
      const TileRef tile = TileOf(layer.gids[i]);
      if (!tile.tileset || !tile.tileset->solid[tile.id]) continue;
      const std::vector<Vec2>& shape = tile.tileset->shapes[tile.id];
      Grid& g = tile.tileset->oneWay[tile.id] ? oneWay : shape.empty() ? whole : shaped;
      g.any = true;
      if (shape.empty()) {
        g.cells[i] = {kWholeCell};
        continue;
      }
      const int flip = layer.flips.empty() ? 0 : layer.flips[i];
      auto [it, added] =
          g.shapeOf.try_emplace({tile.tileset, {tile.id, flip}}, kFirstShapedCell + static_cast<int>(g.shapes.size()));
      if (added) g.shapes.push_back(Flipped(shape, flip));
      g.cells[i] = {it->second};
    }
    for (Grid* g : {&whole, &shaped, &oneWay}) {
      if (!g->any) continue;
      ComponentPrototype t{&Type(names::kTerrain), {}, true, place};
      Set(t, "width", {layer.width});
      Set(t, "height", {layer.height});
      Set(t, "cells", {std::move(g->cells)});
      Set(t, "cellSize", {1.0f});
      if (!g->shapes.empty()) {
        FieldValueList corners, sizes;
        for (const auto& shape : g->shapes) {
          for (Vec2 p : shape) corners.push_back({p});
          sizes.push_back({static_cast<int>(shape.size())});
        }
        Set(t, "shapes", {std::move(corners)});
        Set(t, "shapeSizes", {std::move(sizes)});
      }
      if (g == &oneWay) Set(t, "oneWay", {true});
      proto.components.push_back(std::move(t));
    }
  }

  static std::string LayerPlace(const TiledTileLayer& layer) { return "layer \"" + Shortened(layer.name) + "\""; }

  // A tile layer is drawn tiles and, unless it says otherwise, ground. A layer whose property `type` names a
  // template is an instance of it with the tiles added (a hidden room's cover): it collides only when it says so.
  std::unique_ptr<Prototype> TileLayer(const TiledTileLayer& layer, int order) {
    std::string place = LayerPlace(layer);
    const std::string type = StringProperty(layer.properties, kLayerType, "");
    std::unique_ptr<Prototype> proto;
    if (type.empty()) {
      proto = std::make_unique<Prototype>();
      proto->tag = StringProperty(layer.properties, "tag", "Ground");
      proto->layer = LayerNamed(StringProperty(layer.properties, "layer", "Ground"), place);
    } else {
      try {
        proto = Clone(loader_.Prefab(type));
      } catch (const ContentError& inner) {
        Fail(place, "type '" + type + "': " + inner.what());
      }
    }
    proto->file = map_.file;
    proto->place = place;
    proto->name = layer.name.empty() ? "Tiles" : layer.name;
    proto->active = layer.visible;
    // Layers listed later are drawn in front; "sortingOrder" overrides.
    int sorting = order - 10;
    if (auto it = layer.properties.find("sortingOrder"); it != layer.properties.end() && it->second.value.is_number())
      sorting = JsonReader(map_.file).Int(it->second.value, place + " > sortingOrder");
    proto->position = Vec3{layer.offset.x * UnitsPerPixel(), -layer.offset.y * UnitsPerPixel(), 0};

    // One renderer per tileset the layer uses.
    for (const auto& ts : map_.tilesets) {
      std::vector<FieldValue> tiles;
      bool any = false;
      tiles.reserve(layer.gids.size());
      for (uint32_t gid : layer.gids) {
        bool mine = gid >= ts.firstGid && gid < ts.firstGid + static_cast<uint32_t>(ts.tileCount);
        tiles.push_back({mine ? static_cast<int>(gid - ts.firstGid + 1) : 0});
        any |= mine;
      }
      if (!any) continue;
      ComponentPrototype r{&Type(names::kTileRenderer), {}, true, place};
      SetAsset(r, "tileset", ts.image);
      Set(r, "tileWidth", {ts.tileWidth});
      Set(r, "tileHeight", {ts.tileHeight});
      Set(r, "columns", {ts.columns});
      Set(r, "margin", {ts.margin});
      Set(r, "spacing", {ts.spacing});
      Set(r, "width", {layer.width});
      Set(r, "height", {layer.height});
      Set(r, "tiles", {std::move(tiles)});
      if (!layer.flips.empty()) {
        std::vector<FieldValue> flips;
        flips.reserve(layer.flips.size());
        for (int flip : layer.flips) flips.push_back({flip});
        Set(r, "flips", {std::move(flips)});
      }
      Set(r, "pixelsPerUnit", {static_cast<float>(map_.tileWidth)});
      Set(r, "sortingOrder", {sorting});
      Set(r, "color", {Color{1, 1, 1, layer.opacity}});
      proto->components.push_back(std::move(r));
    }

    if (BoolProperty(layer.properties, "collide", type.empty())) Ground(layer, place, *proto);
    if (proto->components.empty()) return nullptr;
    return proto;
  }

  static constexpr const char* kLayerType = "type";

  std::string ObjectPlace(const TiledObject& o) const { return "object id " + std::to_string(o.id); }

  // Copies the template named by the object's type and places the copy; its properties follow in
  // ApplyProperties. For example, on a map 160 pixels high with 16-pixel tiles, a 16 x 32
  // rectangle at (32, 48) has its bottom middle at pixel (40, 80), which is (2.5, 5) in the world.
  // A tile object's y is already its bottom edge, so no height is added.
  std::unique_ptr<Prototype> Instance(const TiledObject& o) {
    std::string place = ObjectPlace(o);
    std::unique_ptr<Prototype> proto;
    try {
      proto = Clone(loader_.Prefab(o.type));
    } catch (const ContentError& inner) {
      Fail(place, "type '" + o.type + "': " + inner.what());
    }
    // From here on errors should point to the map and this object, not to the template's file.
    proto->file = map_.file;
    proto->place = place;
    if (!o.name.empty()) proto->name = o.name;
    // Points stand where they are; rectangles and tile objects by the middle of their bottom edge.
    Vec2 at = o.point ? World(o.x, o.y) : World(o.x + o.width / 2, o.gid ? o.y : o.y + o.height);
    // Each number fits a float, but their sum need not.
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) Fail(place, "lies beyond the range of positions");
    // Tiled has no depth, so the template's z is kept.
    proto->position = Vec3{at, proto->position.z};
    // Tiled turns clockwise for positive angles; with y pointing up the sign is reversed.
    proto->rotation = -o.rotation;
    return proto;
  }

  // Makes an object with a single collider from a shape. The object stands at the shape's Tiled
  // origin, for a rectangle its top left corner, and the collider is offset from there, so that a
  // rotation turns about the same point as in Tiled.
  std::unique_ptr<Prototype> Zone(const TiledObject& o) {
    std::string place = ObjectPlace(o);
    auto proto = std::make_unique<Prototype>();
    proto->file = map_.file;
    proto->place = place;
    proto->name = o.name.empty() ? "Zone" + std::to_string(o.id) : o.name;
    // A point has no area and becomes a bare position without a collider.
    if (o.point) {
      proto->position = Vec3{World(o.x, o.y), 0};
      return proto;
    }
    Vec2 origin = World(o.x, o.y);
    proto->position = Vec3{origin, 0};
    proto->rotation = -o.rotation;
    bool trigger = BoolProperty(o.properties, "trigger", true);
    // Camera bounds are not a trigger by default, but an explicit "trigger" property still
    // decides.
    if (StringProperty(o.properties, "tag", "") == "CameraBounds" && !o.properties.count("trigger")) trigger = false;
    float u = UnitsPerPixel();
    ComponentPrototype c{nullptr, {}, true, place};
    if (!o.polygon.empty()) {
      c.type = &Type(names::kPolygon);
      FieldValueList points;
      for (Vec2 p : o.polygon) points.push_back({Vec2{p.x * u, -p.y * u}});
      Set(c, "points", {std::move(points)});
    } else if (o.ellipse) {
      c.type = &Type(names::kCircle);
      // The circle takes the shorter side: 32 x 48 pixels with 16-pixel tiles gives radius 1,
      // centred at (1, -1.5) from the top left corner.
      Set(c, "radius", {std::min(o.width, o.height) * u / 2});
      Set(c, "offset", {Vec2{o.width * u / 2, -o.height * u / 2}});
    } else {
      // Tested only here, because a polygon takes its extent from its points instead of width and
      // height.
      if (o.width <= 0 || o.height <= 0) Fail(place, "a zone needs a width and a height");
      c.type = &Type(names::kBox);
      Set(c, "size", {Vec2{o.width * u, o.height * u}});
      Set(c, "offset", {Vec2{o.width * u / 2, -o.height * u / 2}});
    }
    Set(c, "isTrigger", {trigger});
    // Camera bounds only mark a rectangle; they collide with nothing.
    c.enabled = StringProperty(o.properties, "tag", "") != "CameraBounds";
    proto->components.push_back(std::move(c));
    return proto;
  }

  // Custom properties set the object's own tag, layer and active, and its template's fields by name. `skip` are
  // read by the builder itself; a zone's `trigger` is its own.
  void ApplyProperties(const TiledProperties& properties, const std::string& place, Prototype& proto,
                       const std::set<std::string>& skip, bool zone) {
    FieldContext ctx{map_.file, loader_.assets(), loader_.layers(),
                     [&](const std::string& name, const std::string& at) -> const Prototype& {
                       try {
                         return loader_.Prefab(name);
                       } catch (const ContentError& inner) {
                         Fail(at, "template '" + name + "': " + inner.what());
                       }
                     },
                     nullptr};
    for (const auto& [key, prop] : properties) {
      std::string at = place + " > " + key;
      if (skip.count(key)) {
        continue;
      } else if (key == "tag") {
        if (!prop.value.is_string()) Fail(at, "the tag is a string");
        proto.tag = prop.value.get<std::string>();
      } else if (key == "layer") {
        if (!prop.value.is_string()) Fail(at, "the layer is a layer name");
        proto.layer = LayerNamed(prop.value.get<std::string>(), at);
      } else if (key == "active") {
        if (!prop.value.is_boolean()) Fail(at, "active is true or false");
        proto.active = prop.value.get<bool>();
      } else if (key == "trigger" && zone) {
        // used by Zone
      } else {
        const FieldInfo* field = FindOverrideField(proto, key);
        if (!field) Fail(at, "no component of '" + proto.name + "' has a field '" + key + "'");
        FieldValue value;
        if (prop.type == "object") {
          // A reference to another object of this map, by its id.
          int id = prop.value.is_number_integer() ? JsonReader(map_.file).Int(prop.value, at) : 0;
          auto target = byId_.find(id);
          if (id != 0 && target == byId_.end()) Fail(at, "no object with id " + std::to_string(id));
          if (field->value.kind != FieldKind::Object && field->value.kind != FieldKind::Component)
            Fail(at, "the field '" + key + "' does not take an object");
          value = {ObjectPath{id ? "." : "", id ? target->second : nullptr}};
        } else {
          json v = prop.value;
          // Tiled has no vector, colour list or layer list type: such values are written as JSON in a string.
          bool textField = field->value.kind == FieldKind::String || field->value.kind == FieldKind::Asset ||
                           field->value.kind == FieldKind::Prefab || field->value.kind == FieldKind::LayerMask;
          if (v.is_string() && (field->isArray || !textField) && field->value.kind != FieldKind::Color) {
            try {
              v = ParseContentJson(map_.file, v.get<std::string>());
            } catch (const ContentError&) {
              Fail(at, "expected a JSON value such as [1, 2], found " + JsonReader::Shown(v));
            }
          }
          value = ReadFieldValue(v, *field, ctx, at);
        }
        Override(proto, key, std::move(value), at);
      }
    }
  }

  const TiledMapData& map_;
  ContentLoader& loader_;
  std::unordered_map<int, const Prototype*> byId_;
  std::vector<std::pair<const TiledObject*, Prototype*>> pending_;
  std::vector<std::pair<const TiledTileLayer*, Prototype*>> pendingLayers_;
};

}  // namespace

// Needs a current Runtime, whose loader supplies templates and layer names. `data` is a local that
// lives until Build has returned, as the builder requires.
std::unique_ptr<TiledMapAsset> TiledMapAsset::Load(AssetCache& cache, const std::string& path) {
  TiledMapData data = ParseTiledMap(path, cache.ReadText(path), cache);
  return StageBuilder(data, Runtime::Current().loader).Build();
}

std::unique_ptr<TiledMapName> TiledMapName::Load(AssetCache& cache, const std::string& path) {
  auto asset = std::make_unique<TiledMapName>();
  // The layers, almost all of a map, are skipped as they are read.
  const json doc = json::parse(cache.ReadText(path), [](int depth, json::parse_event_t event, json& parsed) {
    return !(depth == 1 && event == json::parse_event_t::key && parsed != "properties");
  }, false);
  if (doc.is_discarded()) throw ContentError(path, "", "not a JSON map");
  const auto properties = doc.find("properties");
  if (properties == doc.end() || !properties->is_array()) return asset;
  for (const json& p : *properties)
    if (p.is_object() && p.value("name", "") == "name" && p.contains("value") && p["value"].is_string())
      asset->name = p["value"].get<std::string>();
  return asset;
}

void TiledMap::Awake() {
  if (!map && !mapPath.empty()) map = Runtime::Current().assets.Get<TiledMapAsset>(mapPath);
  if (built_ || !map) return;
  built_ = true;
  ObjectRegistry& registry = gameObject().registry();
  Instantiator builder(registry);
  for (const auto& proto : map->objects) builder.Build(*proto, gameObject().sceneHandle(), &gameObject());
  builder.ResolveReferences();
  registry.BringToLife(builder.batch());
}

}  // namespace engine
