/*
 * Turns an orthogonal, fixed-size Tiled JSON map into game objects, one for each top-level tile,
 * object or group layer. LoadTiledMap fills one MapContext with the sizes and tilesets, and
 * ReadLayers passes it down through the layers, so those steps come first. Tile layers become a
 * TileGrid for the tile sink, with edge colliders on request; map objects start from a template
 * copy or an empty object and have their properties written onto component fields. Object
 * references are gathered on the way and resolved at the end, once the whole tree exists. Bad data
 * ends the load with an AssetError that names the place in the file.
 */
#include "engine/assets/TiledMap.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonNumbers.h"
#include "engine/runtime/Printable.h"
#include "engine/assets/ObjectJson.h"
#include "engine/assets/TileOutline.h"
#include "engine/assets/Templates.h"
#include "engine/assets/TileSink.h"
#include "engine/runtime/Clone.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Layers.h"

namespace wg {
using json = nlohmann::json;

namespace {

// State shared by one load. `frames` and `autotile` are parallel and must keep the same size,
// since one checked gid indexes both. `json` carries the file name for messages and the references
// still to be resolved.
struct MapContext {
  JsonContext json;
  int width = 0, height = 0;
  float tileW = 64, tileH = 64;
  std::vector<std::string> frames;    // gid - 1 -> frame name
  std::vector<std::string> autotile;  // gid - 1 -> autotile family ("grass"), or empty
  int tileLayers = 0;                 // tile layers read so far: their drawing order
};

[[noreturn]] void Fail(const MapContext& m, const std::string& where, const std::string& what) {
  throw AssetError(m.json.file, where, what);
}

// The result points into `j`, so `j` must outlive it. The contains check has to come first,
// because operator[] on a const json object may not be used with a missing key.
const json& Need(const json& j, const char* key, const MapContext& m, const std::string& where) {
  if (!j.is_object()) Fail(m, where, "expected an object");
  if (!j.contains(key)) Fail(m, where + "/" + key, "is missing");
  return j[key];
}

// A map is at most this many tiles each way and in all; a bigger one is not a level.
constexpr int kMaxSide = 100000;
// The side limit alone would let through 100000 x 100000, which is 10^10 tiles and more than an
// int holds. Callers therefore multiply as long long before comparing with this.
constexpr long long kMaxTiles = 4'000'000;
// Pixel coordinates and sizes of objects; far beyond any map.
constexpr double kMaxPixels = 1e7;
constexpr int kMaxGid = 1 << 16;  // tile ids across all tilesets
// Bounds the recursion in ReadLayers. Top-level layers are at depth 0, so a list inside 16 nested
// groups is still read and one inside 17 is refused.
constexpr int kMaxGroupDepth = 16;

// The default bounds are half the int range, so the sum of two results still fits in an int.
int NeedInt(const json& j, const char* key, const MapContext& m, const std::string& where, int lo = INT32_MIN / 2,
            int hi = INT32_MAX / 2) {
  const json& v = Need(j, key, m, where);
  const std::optional<int> i = IntIn(v, lo, hi);
  if (!i) Fail(m, where + "/" + key, "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
  return *i;
}

// Optional keys: absent gives the default, a value of another type is refused.
std::string OptString(const json& j, const char* key, const std::string& def, const MapContext& m,
                      const std::string& where) {
  if (!j.is_object()) Fail(m, where, "expected an object");
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_string()) Fail(m, where + "/" + key, "expected a string");
  return it->get<std::string>();
}

// Unlike OptString this doesn't refuse a `j` that isn't an object: find gives end() there and the
// default comes back. ReadLayers checks a layer before this runs on it.
bool OptBool(const json& j, const char* key, bool def, const MapContext& m, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_boolean()) Fail(m, where + "/" + key, "expected true or false");
  return it->get<bool>();
}

// An absent key gives 0, so a point object without a size needs no special case. Sizes pass 0 as
// `lo` to refuse negative values; positions may be negative.
float OptPixels(const json& j, const char* key, const MapContext& m, const std::string& where, double lo = -kMaxPixels) {
  auto it = j.find(key);
  if (it == j.end()) return 0;
  const std::optional<float> v = FloatIn(*it, lo, kMaxPixels);
  if (!v) Fail(m, where + "/" + key, "expected a number of pixels from " + std::to_string(static_cast<long long>(lo)) + " to 1e7");
  return *v;
}

const json& NeedArray(const json& j, const char* key, const MapContext& m, const std::string& where) {
  const json& v = Need(j, key, m, where);
  if (!v.is_array()) Fail(m, where + "/" + key, "expected a list");
  return v;
}

// Tiled's property list as name -> value.
std::vector<std::pair<std::string, json>> Properties(const json& j, const MapContext& m, const std::string& where) {
  std::vector<std::pair<std::string, json>> out;
  if (!j.is_object() || !j.contains("properties")) return out;
  const json& list = j["properties"];
  if (!list.is_array()) Fail(m, where + "/properties", "expected a list of properties");
  for (size_t i = 0; i < list.size(); ++i) {
    const json& p = list[i];
    const std::string w = where + "/properties/" + std::to_string(i);
    if (!p.is_object() || !p.contains("value")) Fail(m, w, "expected a property {\"name\", \"value\"}");
    const std::string name = OptString(p, "name", "", m, w);
    if (name.empty()) Fail(m, w + "/name", "expected the property's name");
    json v = p["value"];
    // Tiled writes colours as #AARRGGBB; fields read #RRGGBBAA.
    if (OptString(p, "type", "", m, w) == "color" && v.is_string() && v.get<std::string>().size() == 9) {
      std::string s = v.get<std::string>();
      // Moves the alpha pair to the end: "#80FF0000" becomes "#FF000080". The length test lets a
      // seven-character "#RRGGBB" through unchanged.
      v = "#" + s.substr(3) + s.substr(1, 2);
    }
    out.emplace_back(name, v);
  }
  return out;
}

// The first property with this name and a boolean value wins. A value of another type is passed
// over and gives the default, while a malformed property list still fails in Properties.
bool BoolProperty(const json& j, const std::string& name, bool def, const MapContext& m, const std::string& where) {
  for (auto& [n, v] : Properties(j, m, where))
    if (n == name && v.is_boolean()) return v.get<bool>();
  return def;
}

std::string StringProperty(const json& j, const std::string& name, const std::string& def, const MapContext& m,
                           const std::string& where) {
  for (auto& [n, v] : Properties(j, m, where))
    if (n == name && v.is_string()) return v.get<std::string>();
  return def;
}

// Converts pixels with y down to tile units with y up, measured from the map's bottom-left corner.
// With 64-pixel tiles and a height of 20, pixel (128, 64) becomes (2, 19).
Vec2 ToWorld(const MapContext& m, float px, float py) { return {px / m.tileW, m.height - py / m.tileH}; }

// Fills the gid tables that the tile layers look up, so it has to run before ReadLayers.
void ReadTilesets(const json& map, MapContext& m) {
  if (!map.contains("tilesets")) return;
  const json& list = NeedArray(map, "tilesets", m, "");
  for (size_t i = 0; i < list.size(); ++i) {
    const json& ts = list[i];
    const std::string w = "/tilesets/" + std::to_string(i);
    if (!ts.is_object()) Fail(m, w, "expected a tileset");
    if (ts.contains("source")) Fail(m, w + "/source", "external tilesets are not supported: embed the tileset");
    int first = NeedInt(ts, "firstgid", m, w, 1, kMaxGid);
    // The upper bound keeps the last gid, first + count - 1, within kMaxGid: a tileset starting at
    // 65536 may hold one tile.
    int count = NeedInt(ts, "tilecount", m, w, 0, kMaxGid - first + 1);
    // Each tile names its atlas frame with a "frame" property; without one, "<tileset>/<id>".
    const std::string name = OptString(ts, "name", "tiles", m, w);
    // The tables only grow, so tilesets may come in any order. With gids 1 to 4 and then 10 to 11
    // they hold 11 entries, and gids 5 to 9 keep empty frame names.
    if (static_cast<int>(m.frames.size()) < first - 1 + count) {
      m.frames.resize(static_cast<size_t>(first - 1 + count));
      m.autotile.resize(m.frames.size());
    }
    // Default names, which a "frame" property may replace below. For a tileset "tiles" with
    // firstgid 10, id 1 is gid 11, stored at index 10 as "tiles/1".
    for (int id = 0; id < count; ++id) m.frames[static_cast<size_t>(first - 1 + id)] = name + "/" + std::to_string(id);
    if (!ts.contains("tiles")) continue;
    const json& tiles = NeedArray(ts, "tiles", m, w);
    for (size_t k = 0; k < tiles.size(); ++k) {
      const json& t = tiles[k];
      const std::string tw = w + "/tiles/" + std::to_string(k);
      const int id = NeedInt(t, "id", m, tw);
      // A tile entry beyond tilecount is skipped rather than refused; its index could fall in
      // another tileset's range or past the end of the tables.
      if (id < 0 || id >= count) continue;
      std::string frame = StringProperty(t, "frame", "", m, tw);
      if (!frame.empty()) m.frames[static_cast<size_t>(first - 1 + id)] = frame;
      m.autotile[static_cast<size_t>(first - 1 + id)] = StringProperty(t, "autotile", "", m, tw);
    }
  }
}

// Builds one child object with an EdgeCollider2D for each outline loop, holes included. The
// component is made by its registered name and filled through its field list, so this code needs
// no collider header.
std::unique_ptr<GameObject> GroundColliders(const TileGrid& map, const MapContext& m, const std::string& layerName,
                                            const std::string& where) {
  auto ground = std::make_unique<GameObject>("Colliders");
  ground->tag = "Ground";
  int layer = Layers::NameToLayer(layerName);
  if (layer < 0) Fail(m, where, "unknown layer \"" + layerName + "\"");
  ground->layer = layer;
  // Any tile that isn't empty counts as solid, whatever its frame.
  auto loops = TraceTileOutlines(map.width, map.height, [&](int x, int y) { return map.At(x, y) != 0; });
  for (auto& loop : loops) {
    std::unique_ptr<Component> edge = ComponentRegistry::Create("EdgeCollider2D");
    if (!edge) Fail(m, where, "no EdgeCollider2D component is registered");
    FieldList f;
    edge->Fields(f);
    // Outline corners have y down, so y is negated: corner (3, 2) becomes (3, -2), below the
    // layer's origin.
    std::vector<Vec2> points;
    // In the layer's own space: its origin is the map's top-left corner.
    for (Vec2 p : loop) points.push_back({p.x, -p.y});
    // The casts trust the field names: "points" must be a std::vector<Vec2>, and "loop" and "hole"
    // must be bool. A change of type in the component has to be repeated here, as the compiler
    // can't notice it. A field that isn't listed is left unset.
    if (auto* pts = f.Find("points")) *static_cast<std::vector<Vec2>*>(pts->ptr) = points;
    if (auto* lp = f.Find("loop")) *static_cast<bool*>(lp->ptr) = true;
    // A room inside the ground is solid from inside.
    if (auto* hole = f.Find("hole")) *static_cast<bool*>(hole->ptr) = IsHoleOutline(loop);
    ground->AddComponent(std::move(edge));
  }
  return ground;
}

// A tile of an autotile family picks its frame from its neighbours of the same family:
// "<family>_top_left/0" and so on; platform families ("..._platform") only look sideways.
std::string AutotileFrame(const std::string& family, bool up, bool down, bool left, bool right) {
  auto frame = [&](const char* part) { return family + "_" + part + "/0"; };
  // "_platform" has 9 characters, and the size test asks for at least one more, so the base is not
  // empty. For "grass_platform" with only a right neighbour the result is "grass_platform_left/0".
  bool platform = family.size() > 9 && family.compare(family.size() - 9, 9, "_platform") == 0;
  if (platform) {
    const std::string base = family.substr(0, family.size() - 9);
    const char* part = !left && !right ? "platform_single" : !left ? "platform_left" : !right ? "platform_right" : "platform_mid";
    return base + "_" + part + "/0";
  }
  // A lone tile has all four edges; a column's top has no bottom edge.
  if (!up && !down && !left && !right) return frame("single");
  // The missing top is tested before the sides and the bottom, so a tile with nothing above it
  // gets a top part even when its bottom is open too. For "grass" with nothing above or to the
  // left but a tile to the right, this gives "grass_top_left/0". Diagonal neighbours play no part.
  if (!up) return frame(!left && !right ? "top_single" : !left ? "top_left" : !right ? "top_right" : "top");
  // Reached only with a neighbour above, so this covers the body and the foot of a column one tile
  // wide.
  if (!left && !right) return frame("single");
  if (!down) return frame(!left ? "bottom_left" : !right ? "bottom_right" : "bottom");
  return frame(!left ? "left" : !right ? "right" : "middle");
}

// Turns map gids into indices of the layer's own frame list, resolving autotiles.
void ResolveFrames(TileGrid& map, const std::vector<int>& gids, const MapContext& m) {
  // Gives null outside the grid and for an empty cell, so tiles at the grid's edge are drawn with
  // an edge. A tile without a family gives a pointer to an empty string, which can't equal the
  // non-empty family it is compared with.
  auto family = [&](int x, int y) -> const std::string* {
    if (x < 0 || y < 0 || x >= map.width || y >= map.height) return nullptr;
    // The product is taken as int, which holds because TileLayer has already limited the layer to
    // kMaxTiles.
    int g = gids[static_cast<size_t>(y * map.width + x)];
    return g > 0 ? &m.autotile[static_cast<size_t>(g - 1)] : nullptr;
  };
  std::map<std::string, int> ids;
  map.frames.clear();
  map.tiles.assign(gids.size(), 0);
  for (int y = 0; y < map.height; ++y)
    for (int x = 0; x < map.width; ++x) {
      int g = gids[static_cast<size_t>(y * map.width + x)];
      if (g == 0) continue;
      const std::string& fam = m.autotile[static_cast<size_t>(g - 1)];
      std::string frame = m.frames[static_cast<size_t>(g - 1)];
      if (!fam.empty()) {
        auto same = [&](int dx, int dy) {
          const std::string* f = family(x + dx, y + dy);
          return f && *f == fam;
        };
        frame = AutotileFrame(fam, same(0, -1), same(0, 1), same(-1, 0), same(1, 0));
      }
      // Frame numbers start at 1 because 0 means empty in a TileGrid. The first new frame gets 1
      // and lands in frames[0]; a repeated one keeps its number. Gids 7, 9, 7 with two different
      // frames become tiles 1, 2, 1.
      auto [it, added] = ids.emplace(frame, static_cast<int>(map.frames.size()) + 1);
      if (added) map.frames.push_back(frame);
      map.tiles[static_cast<size_t>(y * map.width + x)] = it->second;
    }
}

// Works with the layer's own width and height, which may differ from the map's. Gids are checked
// in full before ResolveFrames, which indexes the tileset tables without checks of its own.
std::unique_ptr<GameObject> TileLayer(const json& l, MapContext& m, const std::string& where) {
  auto go = std::make_unique<GameObject>(OptString(l, "name", "Tiles", m, where));
  go->SetActive(OptBool(l, "visible", true, m, where));
  TileGrid grid;
  TileGrid* map = &grid;
  map->width = NeedInt(l, "width", m, where, 1, kMaxSide);
  map->height = NeedInt(l, "height", m, where, 1, kMaxSide);
  if (static_cast<long long>(map->width) * map->height > kMaxTiles)
    Fail(m, where, "expected at most " + std::to_string(kMaxTiles) + " tiles in a layer");
  const json& data = Need(l, "data", m, where);
  if (!data.is_array() || data.size() != static_cast<size_t>(map->width) * static_cast<size_t>(map->height))
    Fail(m, where + "/data", "expected width x height tile ids (uncompressed CSV or JSON array)");
  std::vector<int> gids;
  gids.reserve(data.size());
  for (auto& id : data) {
    // Tile ids are 32-bit; the top bits of a gid are flip flags, and tiles are not flipped here.
    if (!id.is_number_integer() || id.get<int64_t>() < 0 || id.get<int64_t>() > INT64_C(0xFFFFFFFF))
      Fail(m, where + "/data", "expected tile ids");
    // The mask drops the top four bits, so 0x80000005 is read as tile 5. The test on the next line
    // then keeps gid - 1 inside the tileset tables; gid 0 is an empty cell and passes.
    int gid = static_cast<int>(static_cast<uint32_t>(id.get<int64_t>()) & 0x0FFFFFFFu);
    if (gid > static_cast<int>(m.frames.size())) Fail(m, where + "/data", "tile id " + std::to_string(gid) + " has no tileset");
    gids.push_back(gid);
  }
  ResolveFrames(*map, gids, m);
  // Drawn in the order of the file, which is the editor's layer order (ids keep creation order).
  map->sortingOrder = m.tileLayers++;
  // Other property names are passed over here; "collide" and "layer" are read further down. A
  // value of the wrong type leaves the grid's default.
  for (auto& [n, v] : Properties(l, m, where)) {
    if (n == "atlas" && v.is_string()) map->atlas = v.get<std::string>();
    if (n == "sortingLayer" && v.is_string()) map->sortingLayer = v.get<std::string>();
  }
  // The map's top-left corner sits at the world's (0, height); a layer's offset is in tiles.
  auto offset = [&](const char* key) {
    if (!l.contains(key)) return 0;
    return NeedInt(l, key, m, where, -kMaxSide, kMaxSide);
  };
  // Tiled counts y downwards, so the offset is subtracted: in a map 20 tiles high, a layer with y
  // = 3 has its top edge at 17.
  go->transform().localPosition = {static_cast<float>(offset("x")), static_cast<float>(m.height - offset("y"))};
  // The colliders are a child of the layer and hold points relative to its corner, so they follow
  // the layer's offset.
  if (BoolProperty(l, "collide", false, m, where))
    go->AddChild(GroundColliders(*map, m, StringProperty(l, "layer", "Ground", m, where), where));
  // `grid` is a local that ends with this call, so a sink must copy what it wants to keep. The
  // colliders are built before this and don't depend on a sink.
  SendTiles(*go, grid);
  return go;
}

// Writes one property onto an object or one of its components. The three plain names count only
// with a value of the right type; "tag" with a number falls through and is refused below for
// having no dot.
void ApplyProperty(GameObject& go, const std::string& name, const json& value, MapContext& m, const std::string& where) {
  if (name == "tag" && value.is_string()) return void(go.tag = value.get<std::string>());
  if (name == "active" && value.is_boolean()) return go.SetActive(value.get<bool>());
  if (name == "layer" && value.is_string()) {
    int l = Layers::NameToLayer(value.get<std::string>());
    if (l < 0) Fail(m, where, "unknown layer \"" + value.get<std::string>() + "\"");
    return void(go.layer = l);
  }
  // The split is at the first dot, so "Body/Arm:Controller.Speed" gives the type
  // "Body/Arm:Controller" and the field "Speed". The colon then splits the type into the child
  // path "Body/Arm" and the component "Controller".
  size_t dot = name.find('.');
  if (dot == std::string::npos) Fail(m, where, "a property is \"Component.Field\", \"tag\", \"layer\" or \"active\"");
  std::string type = name.substr(0, dot), field = name.substr(dot + 1);
  // "Child/Path:Component.Field" reaches into the template's children.
  GameObject* target = &go;
  if (size_t colon = type.find(':'); colon != std::string::npos) {
    target = go.Find(type.substr(0, colon));
    if (!target) Fail(m, where, "no child \"" + type.substr(0, colon) + "\"");
    type = type.substr(colon + 1);
  }
  // A component the target lacks is added, so a map can extend a template's copy. Later properties
  // for the same type then find the one added here.
  Component* c = target->GetComponentByName(type);
  if (!c) {
    std::unique_ptr<Component> made = ComponentRegistry::Create(type);
    if (!made) Fail(m, where, "unknown component type \"" + type + "\"");
    c = target->AddComponent(std::move(made));
  }
  // "Component.enabled" adds a component that has no fields (a marker) or switches one.
  if (field == "enabled" && value.is_boolean()) return c->SetEnabled(value.get<bool>());
  FieldList fields;
  c->Fields(fields);
  const FieldRef* f = fields.Find(field);
  if (!f) Fail(m, where, "unknown field " + type + "." + field);
  json v = value;
  // Lists and pairs are written as JSON text in a string property.
  if (v.is_string() && f->type != FieldType::String && f->type != FieldType::Color && f->type != FieldType::Object &&
      f->type != FieldType::ComponentRef) {
    // The depth is measured on the text before parsing, so a value that nests too deep is refused
    // before a tree is built from it. Text such as "[1, 2]" becomes a real list here, which
    // SetField then checks against the field's type.
    try {
      if (!DepthWithin(value.get_ref<const std::string&>(), JsonLimits::kMaxDepth)) Fail(m, where, "nests too deep");
      v = json::parse(value.get<std::string>());
    } catch (const json::exception&) {  // parse_error, and out_of_range for a number like 1e400
      Fail(m, where, "expected " + std::string(FieldTypeName(f->type)) + " written as JSON");
    }
  }
  // A reference to another object may name one that isn't built yet, so it waits in m.json until
  // LoadTiledMap resolves it.
  SetField(*f, v, m.json, where);
}

std::unique_ptr<GameObject> MapObject(const json& o, MapContext& m, const std::string& where) {
  // Tiled 1.9 and later write "class"; older maps "type".
  if (!o.is_object()) Fail(m, where, "expected an object");
  const char* key = "class";
  std::string templ = OptString(o, key, "", m, where);
  // `key` changes along with the lookup, so the message about an unknown template names the key
  // that was really read.
  if (templ.empty()) templ = OptString(o, key = "type", "", m, where);
  std::unique_ptr<GameObject> go;
  if (!templ.empty()) {
    const GameObject* t = Templates::LoadOrThrow(templ);
    if (!t) Fail(m, where + "/" + key, "no template named \"" + templ + "\"");
    // The cached template is shared by every object that names it, so changes go to a copy.
    go = CloneTree(*t);
  } else {
    go = std::make_unique<GameObject>("GameObject");
  }
  std::string name = OptString(o, "name", "", m, where);
  if (!name.empty()) go->name = name;
  const float x = OptPixels(o, "x", m, where), y = OptPixels(o, "y", m, where);
  const float w = OptPixels(o, "width", m, where, 0), h = OptPixels(o, "height", m, where, 0);
  // Tiled gives the top-left corner, while the object is placed by its centre. At x 64, y 128 and
  // size 64 x 64 the centre is (96, 160), which with 64-pixel tiles and a map height of 10 becomes
  // (1.5, 7.5).
  go->transform().localPosition = ToWorld(m, x + w / 2, y + h / 2);
  // Applied after the template is copied, so the map's values replace the template's.
  for (auto& [n, v] : Properties(o, m, where)) ApplyProperty(*go, n, v, m, where + "/properties/" + n);
  return go;
}

std::unique_ptr<GameObject> ObjectLayer(const json& l, MapContext& m, const std::string& where) {
  auto group = std::make_unique<GameObject>(OptString(l, "name", "Objects", m, where));
  group->SetActive(OptBool(l, "visible", true, m, where));
  // These properties act on the layer object itself and use the same names as those of map
  // objects.
  for (auto& [n, v] : Properties(l, m, where)) ApplyProperty(*group, n, v, m, where + "/properties/" + n);
  const json& objects = NeedArray(l, "objects", m, where);
  for (size_t i = 0; i < objects.size(); ++i)
    group->AddChild(MapObject(objects[i], m, where + "/objects/" + std::to_string(i)));
  return group;
}

// Appends one object per layer to `out` in file order and calls itself for groups. `m` is shared
// across the levels, so tile layers inside a group carry on the same drawing order.
void ReadLayers(const json& layers, MapContext& m, const std::string& where,
                std::vector<std::unique_ptr<GameObject>>& out, int depth = 0) {
  if (!layers.is_array()) Fail(m, where, "expected a list of layers");
  if (depth > kMaxGroupDepth) Fail(m, where, "expected group layers at most " + std::to_string(kMaxGroupDepth) + " deep");
  for (size_t i = 0; i < layers.size(); ++i) {
    const json& l = layers[i];
    const std::string w = where + "/" + std::to_string(i);
    if (!l.is_object()) Fail(m, w, "expected a layer");
    const std::string type = OptString(l, "type", "", m, w);
    if (type == "tilelayer") out.push_back(TileLayer(l, m, w));
    else if (type == "objectgroup") out.push_back(ObjectLayer(l, m, w));
    else if (type == "group") {
      auto group = std::make_unique<GameObject>(OptString(l, "name", "Group", m, w));
      group->SetActive(OptBool(l, "visible", true, m, w));
      std::vector<std::unique_ptr<GameObject>> inner;
      // The inner layers collect in a list of their own and then become children of the group. The
      // longer path gives messages such as "/layers/2/layers/0".
      ReadLayers(Need(l, "layers", m, w), m, w + "/layers", inner, depth + 1);
      for (auto& c : inner) group->AddChild(std::move(c));
      out.push_back(std::move(group));
    } else if (type != "imagelayer") {
      Fail(m, w + "/type", "unknown layer type \"" + Printable(type) + "\"");
    }
  }
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> LoadTiledMap(const std::filesystem::path& path) {
  MapContext m;
  m.json.file = path.string();
  json map = ReadJsonFile(path);
  if (!map.is_object()) Fail(m, "", "expected a Tiled map (a JSON object)");
  if (OptString(map, "orientation", "orthogonal", m, "") != "orthogonal") Fail(m, "/orientation", "expected an orthogonal map");
  if (OptBool(map, "infinite", false, m, "")) Fail(m, "/infinite", "infinite maps are not supported: use a fixed-size map");
  m.width = NeedInt(map, "width", m, "", 1, kMaxSide);
  m.height = NeedInt(map, "height", m, "", 1, kMaxSide);
  if (static_cast<long long>(m.width) * m.height > kMaxTiles)
    Fail(m, "", "expected at most " + std::to_string(kMaxTiles) + " tiles in the map");
  // The lower bound of 1 matters because ToWorld divides by both tile sizes.
  m.tileW = static_cast<float>(NeedInt(map, "tilewidth", m, "", 1, 4096));
  m.tileH = static_cast<float>(NeedInt(map, "tileheight", m, "", 1, 4096));
  ReadTilesets(map, m);
  std::vector<std::unique_ptr<GameObject>> out;
  ReadLayers(Need(map, "layers", m, ""), m, "/layers", out);
  // Links between map objects are paths from a layer: "Enemies/Group A".
  std::vector<GameObject*> roots;
  for (auto& o : out) roots.push_back(o.get());
  // The pending references hold raw pointers into components, so this runs while `out` still owns
  // the objects. Moving the owning pointers between lists earlier did not move the objects
  // themselves.
  ResolveReferences(m.json, roots, true);
  return out;
}

}  // namespace wg
