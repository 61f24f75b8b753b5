#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Fonts.h"
#include "engine/runtime/ComponentRegistry.h"

namespace wg {

WG_REGISTER_COMPONENT(Text);

void Text::Fields(FieldList& f) {
  GraphicFields(f);
  f("text", text);
  f("fontSize", fontSize);
  f("alignment", alignment);
  f("bold", bold);
  f("wrap", wrap);
}

int Text::AlignColumn() const {
  if (alignment.ends_with("Center")) return 1;
  if (alignment.ends_with("Right")) return 2;
  return 0;
}

int Text::AlignRow() const {
  if (alignment.starts_with("Middle")) return 1;
  if (alignment.starts_with("Lower")) return 2;
  return 0;
}

void Text::Draw(Painter& painter, const Affine& toScreen, const Color* effect) const {
  if (text.empty() || fontSize <= 0) return;
  const float scale = std::sqrt(std::fabs(toScreen.Determinant()));  // pixels per canvas unit
  if (scale <= 1e-4f) return;
  const Rect r = LocalRect();
  TextStyle style;
  style.pixelSize = int(std::lround(fontSize * scale));
  style.bold = bold;
  style.wrapWidth = wrap ? std::max(0, int(std::floor(r.Width() * scale))) : 0;
  style.align = TextAlign(AlignColumn());
  const ImageRegion img = Fonts::Render(text, style);
  if (!img.surface) return;
  // The block's size back in canvas units, placed in the rectangle by the alignment.
  const float w = img.w / scale, h = img.h / scale;
  const float x = r.xMin + (r.Width() - w) * 0.5f * float(AlignColumn());
  const float top = r.yMax - (r.Height() - h) * 0.5f * float(AlignRow());
  const Affine quad{w, 0, 0, -h, x, top};
  painter.Draw(img, toScreen * quad, effect ? *effect : DrawColor());
}

}  // namespace wg
