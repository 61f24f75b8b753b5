#pragma once
// What a map's tile layer hands on: its grid of tiles and how to draw it. The module that
// draws tiles registers the sink that turns a grid into its own component, so the map
// loader never includes it. Without a sink a map still loads, undrawn.
#include <string>
#include <vector>

namespace wg {

class GameObject;

struct TileGrid {
  int width = 0;
  int height = 0;
  std::vector<int> tiles;           // width*height entries; 0 is empty, n is frames[n - 1]
  std::vector<std::string> frames;  // frame name of each tile id
  std::string atlas = "tiles";
  std::string sortingLayer = "Ground";
  int sortingOrder = 0;

  int At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    return i < tiles.size() ? tiles[i] : 0;
  }
};

using TileSink = void (*)(GameObject& layer, const TileGrid& grid);
void SetTileSink(TileSink sink);
// Hands `grid` to the sink, if there is one.
void SendTiles(GameObject& layer, const TileGrid& grid);

}  // namespace wg
