#pragma once
// A UI picture: an atlas frame stretched over the element's rectangle, or a plain colour
// when no frame is set. "Filled" shows only `fillAmount` of it, horizontally, from the
// left (fillOrigin 0) or from the right (1).
#include <string>

#include "engine/ui/Graphic.h"

namespace wg {

class Image : public Graphic {
  WG_COMPONENT(Image)
 public:
  std::string atlas, frame;
  std::string type = "Simple";  // "Simple" or "Filled"; field "imageType" ("type" names the component in data)
  float fillAmount = 1;
  int fillOrigin = 0;  // 0 left, 1 right

  void Fields(FieldList& f) override;
  Vec2 NaturalSize() const override;
  // Sets the element's size to the frame's pixel size.
  void SetNativeSize();
  void Draw(Painter& painter, const Affine& toScreen, const Color* effect) const override;

 private:
  float Fill() const { return type == "Filled" ? Clamp01(fillAmount) : 1.0f; }
};

}  // namespace wg
