/*
 * Draws touch controls that have no Image of their own. A static pass object registers itself,
 * claims the stick and button components from the frame's drawn components, and gets them back as
 * a list when the screen is drawn. Each one ends in DrawRound, which paints an atlas frame or a
 * disc into a square around the control's centre.
 */
#include "engine/ui/TouchControlsPass.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/render/Atlas.h"
#include "engine/render/AtlasRegion.h"
#include "engine/render/DrawPass.h"
#include "engine/render/Painter.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"

namespace wg {
namespace {

// A control's picture: its atlas frame, or a pale disc when the frame is missing.
void DrawRound(Painter& p, const std::string& atlas, const std::string& frame, Vec2 center, float radius,
               float fallbackAlpha) {
  if (radius <= 0) return;
  // Maps the unit square onto the control's bounds: radius 50 at (100, 80) gives a side of 100
  // starting at (50, 30).
  const Affine box{2 * radius, 0, 0, 2 * radius, center.x - radius, center.y - radius};
  const AtlasFrame* f = atlas.empty() || frame.empty() ? nullptr : Atlas::GetFrame(atlas, frame);
  if (f) {
    const Atlas* a = Atlas::Get(atlas);
    p.Draw(FrameRegion(*a, *f), box, Color::White());
    return;
  }
  p.Draw(p.Disc(int(std::lround(2 * radius))), box, Color{1, 1, 1, fallbackAlpha});
}

bool DrawnByCanvas(const Component& c) { return c.gameObject()->GetComponent<Image>() != nullptr; }

// Base and knob are decided separately, so one may come from the canvas and the other from here.
// An inactive knob object hides the knob; with no such object it is drawn at full scale.
void DrawStick(Painter& p, const TouchJoystick& s) {
  if (!DrawnByCanvas(s)) DrawRound(p, s.atlas, s.baseFrame, s.center, s.radius, 0.25f);
  const GameObject* knob = s.gameObject()->Find("Joystick-Hat");
  if (knob && (!knob->ActiveInHierarchy() || knob->GetComponent<Image>())) return;
  const float scale = knob ? std::fabs(knob->transform().localScale.x) : 1.0f;
  DrawRound(p, s.atlas, s.knobFrame, s.center + s.Offset(), s.knobRadius * scale, 0.5f);
}

// A held button shows the atlas's held picture ("name/1" beside "name/0") when it has one.
std::string ButtonFrame(const TouchButton& b) {
  const std::string& up = b.frame;
  // Only a name ending in "/0" has a held twin: "fire/0" becomes "fire/1", while "fire" is
  // returned unchanged.
  if (!b.Pressed() || up.size() < 2 || up.compare(up.size() - 2, 2, "/0") != 0) return up;
  std::string held = up.substr(0, up.size() - 1) + "1";
  const Atlas* a = b.atlas.empty() ? nullptr : Atlas::Get(b.atlas);
  return a && a->Find(held) ? held : up;
}

void DrawButton(Painter& p, const TouchButton& b) {
  if (DrawnByCanvas(b)) return;
  DrawRound(p, b.atlas, ButtonFrame(b), b.center, b.radius * std::fabs(b.transform().localScale.x), 0.4f);
}

// Over everything, the screen-space canvases included.
class TouchControlsPass : public DrawPass {
 public:
  TouchControlsPass() { RegisterDrawPass(*this, 100); }

  // Exact types: the controls are not subclassed, and this runs for every drawn component.
  bool TakeOverlay(const Component& c) override {
    return typeid(c) == typeid(TouchJoystick) || typeid(c) == typeid(TouchButton);
  }
  void DrawScreen(Painter& painter, Scene&, const std::vector<const Component*>& taken) override {
    DrawTouchControls(painter, taken);
  }
};

// Constructing this object is what registers the pass; nothing calls it by name.
TouchControlsPass thePass;

}  // namespace

void DrawTouchControls(Painter& painter, const std::vector<const Component*>& controls) {
  for (const Component* c : controls) {
    if (auto* s = KindCast<const TouchJoystick>(c)) DrawStick(painter, *s);
    else if (auto* b = KindCast<const TouchButton>(c)) DrawButton(painter, *b);
  }
}

}  // namespace wg
