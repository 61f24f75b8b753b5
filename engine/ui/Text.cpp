#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Fonts.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Time.h"

namespace wg {
namespace {

constexpr int kSmallestStep = 8;  // pixels; smaller text is cheap to render and poor to scale

// The smallest size of the ladder 8 * 2^(k/4) that holds `pixels`: drawn from it, a label
// shrinks by at most a sixth.
int LadderStep(int pixels) {
  if (pixels <= kSmallestStep) return pixels;
  const double k = std::ceil(4.0 * std::log2(double(pixels) / kSmallestStep) - 1e-9);
  return std::max(pixels, int(std::ceil(kSmallestStep * std::exp2(k / 4.0) - 1e-9)));
}

}  // namespace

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

// Chosen once a frame, so the outlines and the label itself share one image.
int Text::RasterSize(int shown) const {
  const uint64_t frame = Time::FrameCount();
  if (frame == frame_ && shown == shown_) return raster_;
  const bool changing = shown_ != 0 && shown != shown_;
  raster_ = changing ? LadderStep(shown) : shown;
  shown_ = shown;
  frame_ = frame;
  return raster_;
}

void Text::Draw(Painter& painter, const Affine& toScreen, const Color* effect) const {
  if (text.empty() || fontSize <= 0) return;
  const float scale = std::sqrt(std::fabs(toScreen.Determinant()));  // pixels per canvas unit
  if (scale <= 1e-4f) return;
  const Rect r = LocalRect();
  const int shown = int(std::lround(fontSize * scale));
  if (shown <= 0) return;
  TextStyle style;
  style.pixelSize = RasterSize(shown);
  // Image pixels per canvas unit: `scale` itself unless the image is drawn scaled down.
  const float k = style.pixelSize == shown ? scale : float(style.pixelSize) / float(fontSize);
  style.bold = bold;
  style.wrapWidth = wrap ? std::max(0, int(std::floor(r.Width() * k))) : 0;
  style.align = TextAlign(AlignColumn());
  const ImageRegion img = Fonts::Render(text, style);
  if (!img.surface) return;
  // The block's size back in canvas units, placed in the rectangle by the alignment.
  const float w = float(img.w) / k, h = float(img.h) / k;
  const float x = r.xMin + (r.Width() - w) * 0.5f * float(AlignColumn());
  const float top = r.yMax - (r.Height() - h) * 0.5f * float(AlignRow());
  const Affine quad{w, 0, 0, -h, x, top};
  painter.Draw(img, toScreen * quad, effect ? *effect : DrawColor());
}

}  // namespace wg
