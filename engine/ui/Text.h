#pragma once
// A UI label. `fontSize` is in canvas units (pixels on a 1280x720 screen canvas); the
// glyphs are rendered at the size they show, so scaled canvases stay sharp. Lines break at
// '\n' and, with `wrap`, at the rectangle's width. `alignment` places the text block in
// the rectangle: "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
// "MiddleRight", "LowerLeft", "LowerCenter" or "LowerRight".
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
};

}  // namespace wg
