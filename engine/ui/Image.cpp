/*
 * Draws an atlas frame or a plain colour over the element's rectangle, cutting both the rectangle
 * and the source pixels by the same fill share so the picture is cropped, not squeezed.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Atlas.h"
#include "engine/render/AtlasRegion.h"
#include "engine/render/Painter.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/UIRect.h"

namespace wg {

WG_REGISTER_COMPONENT(Image);

void Image::Fields(FieldList& f) {
  GraphicFields(f);
  f("atlas", atlas);
  f("frame", frame);
  f("imageType", type);
  f("fillAmount", fillAmount);
  f("fillOrigin", fillOrigin);
}

Vec2 Image::NaturalSize() const {
  const AtlasFrame* f = frame.empty() ? nullptr : Atlas::GetFrame(atlas, frame);
  return f ? Vec2{float(f->w), float(f->h)} : Vec2{100, 100};
}

void Image::SetNativeSize() {
  UIRect* r = GetComponent<UIRect>();
  if (!r) return;
  const Vec2 s = NaturalSize();
  // With size 300 and sizeDelta 100 the anchors give 200, so a 64 pixel frame needs sizeDelta -136
  // to end up 64 wide.
  const Vec2 parent = r->Size() - r->sizeDelta;  // the part the anchors give
  r->sizeDelta = s - parent;
}

void Image::Draw(Painter& painter, const Affine& toScreen, const Color* effect) const {
  const float fill = Fill();
  if (fill <= 0) return;
  Rect r = LocalRect();
  const float w = r.Width() * fill;
  // The edge at the fill origin stays put: width 200 at fill 0.25 from the right keeps xMax and
  // sets xMin 50 units left of it.
  if (fillOrigin == 1) r.xMin = r.xMax - w;
  else r.xMax = r.xMin + w;
  // u right, v down over the rectangle.
  const Affine quad{r.Width(), 0, 0, -r.Height(), r.xMin, r.yMax};
  const Affine m = toScreen * quad;
  const Color c = effect ? *effect : DrawColor();
  const AtlasFrame* f = frame.empty() ? nullptr : Atlas::GetFrame(atlas, frame);
  // A named frame that is not found draws nothing; the plain fill is for an empty name.
  if (!f) {
    if (frame.empty()) painter.Fill(m, c);
    return;
  }
  const Atlas* a = Atlas::Get(atlas);
  ImageRegion img = FrameRegion(*a, *f);
  if (fill < 1) {
    // A 64 pixel frame at 0.25 shows 16 pixels, starting 48 further in when filled from the right.
    // At least one pixel is kept, as a tiny fill could round to zero.
    const int shown = std::max(1, int(std::lround(f->w * fill)));
    if (fillOrigin == 1) img.x += f->w - shown;
    img.w = shown;
  }
  painter.Draw(img, m, c);
}

}  // namespace wg
