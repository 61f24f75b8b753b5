#pragma once
// A grid of tiles drawn from one atlas. Cell (0, 0) is the top-left of the map; the
// object's position is the map's top-left corner in world units, one unit a cell.
#include <string>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/SortingLayers.h"
#include "engine/runtime/Component.h"

namespace wg {

class Tilemap : public Component {
  WG_COMPONENT(Tilemap)
 public:
  int width = 0;
  int height = 0;
  std::vector<int> tiles;           // width*height entries; 0 is empty, n is frames[n - 1]
  std::string atlas = "tiles";
  std::vector<std::string> frames;  // frame name of each tile id
  SortingLayerName sortingLayer = "Ground";
  int sortingOrder = 0;
  Color color = Color::White();

  int At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    return i < tiles.size() ? tiles[i] : 0;
  }
  void Fields(FieldList& f) override;

  // The grid's box in the object's local space (it hangs down and right of the origin).
  Rect LocalBounds() const { return {0, -float(height), float(width), 0}; }
  int SortingLayerIndex() const { return sortingLayer.Index(); }
};

}  // namespace wg
