#pragma once
// A UI label. `fontSize` is in canvas units (pixels on a 1280x720 screen canvas); the
// glyphs are rendered at the size they show, so scaled canvases stay sharp. Lines break at
// '\n' and, with `wrap`, at the rectangle's width. `alignment` places the text block in
// the rectangle: "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
// "MiddleRight", "LowerLeft", "LowerCenter" or "LowerRight". While its size on screen
// changes (a growing pop-up, a zoom), the glyphs come from a few fixed sizes drawn scaled,
// so that no frame shapes the text anew; once still, it is rendered at its size again.
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace wg {

class Text : public Graphic {
  WG_COMPONENT(Text)
 public:
  std::string text;
  int fontSize = 24;
  std::string alignment = "UpperLeft";
  bool bold = false;
  bool wrap = true;

  void Fields(FieldList& f) override;
  // Without a UIRect the text sits around the object's position and does not wrap.
  Vec2 NaturalSize() const override { return {0, 0}; }
  void Draw(Painter& painter, const Affine& toScreen, const Color* effect) const override;

  // Column (0 left, 1 centre, 2 right) and row (0 upper, 1 middle, 2 lower) of `alignment`.
  int AlignColumn() const;
  int AlignRow() const;

 private:
  int RasterSize(int shown) const;

  // The pixel size last asked for, the one rendered for it and the frame it was chosen in.
  mutable int shown_ = 0;
  mutable int raster_ = 0;
  mutable uint64_t frame_ = 0;
};

}  // namespace wg
