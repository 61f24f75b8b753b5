#include "engine/assets/TileSink.h"

namespace wg {
namespace {

// Function-local, so the sink may be set from another file's static init.
TileSink& Current() {
  static TileSink sink = nullptr;
  return sink;
}

}  // namespace

void SetTileSink(TileSink sink) { Current() = sink; }

void SendTiles(GameObject& layer, const TileGrid& grid) {
  if (TileSink sink = Current()) sink(layer, grid);
}

}  // namespace wg
