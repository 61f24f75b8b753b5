#include "engine/render/Tilemap.h"

#include "engine/runtime/ComponentRegistry.h"

namespace wg {

WG_REGISTER_COMPONENT(Tilemap);

void Tilemap::Fields(FieldList& f) {
  f("width", width);
  f("height", height);
  f("tiles", tiles);
  f("atlas", atlas);
  f("frames", frames);
  f("sortingLayer", sortingLayer);
  f("sortingOrder", sortingOrder);
  f("color", color);
}

}  // namespace wg
