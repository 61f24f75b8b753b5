#pragma once
// Draws a Tilemap. On the software renderer the map is cut into blocks of 16x16 cells,
// each kept as one finished image at the current zoom and colour (made again when a tile
// changes); elsewhere, or when the map is rotated or mirrored, tile by tile.
// Engine-internal.
#include <cstdint>

#include "engine/runtime/Affine.h"

namespace wg {

class Painter;
class Tilemap;

void DrawTilemap(Painter& painter, const Tilemap& map, const Affine& toScreen);
// Forgets blocks not drawn for a while.
void DropUnusedTileBlocks(uint64_t frame);

}  // namespace wg
