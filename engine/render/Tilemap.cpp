/*
 * Registers the tilemap component, lists its fields and supplies the function that turns a loaded
 * tile grid into a component on the layer's object.
 */
#include "engine/render/Tilemap.h"

#include "engine/assets/TileSink.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"

namespace wg {

WG_REGISTER_COMPONENT(Tilemap);

namespace {

// A map's tile layer becomes a Tilemap on the layer's object.
void AddTilemap(GameObject& layer, const TileGrid& grid) {
  auto* map = layer.AddComponent<Tilemap>();
  map->width = grid.width;
  map->height = grid.height;
  map->tiles = grid.tiles;
  map->frames = grid.frames;
  map->atlas = grid.atlas;
  map->sortingLayer = grid.sortingLayer;
  map->sortingOrder = grid.sortingOrder;
}

// The constant exists for its initialiser: the comma expression installs AddTilemap as the tile
// sink during static initialisation, then yields true.
const bool kSinkSet = (SetTileSink(&AddTilemap), true);

}  // namespace

void Tilemap::Fields(FieldList& f) {
  f("width", width);
  f("height", height);
  f("tiles", tiles);
  f("atlas", atlas);
  f("frames", frames);
  f("sortingLayer", sortingLayer.Edit());
  f("sortingOrder", sortingOrder);
  f("color", color);
}

}  // namespace wg
