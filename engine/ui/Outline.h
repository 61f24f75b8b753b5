#pragma once
// Draws its graphic again behind itself, shifted by `effectDistance` both ways on both
// axes, in `effectColor`: a rim around a label. Several may sit on one object; they draw
// in order, under the graphic.
#include "engine/runtime/Component.h"

namespace wg {

class Outline : public Component {
  WG_COMPONENT(Outline)
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};  // canvas units
  bool useGraphicAlpha = true;  // the rim fades with the graphic

  void Fields(FieldList& f) override;
};

}  // namespace wg
