#pragma once
// Something a canvas draws in its UIRect: an image or a text. Its colour is the
// authored colour times a tint that buttons and toggles set for their pressed or
// disabled look, so game code and animation may change `color` freely.
#include "engine/render/Rect.h"
#include "engine/runtime/Affine.h"
#include "engine/runtime/Component.h"

namespace wg {

class Painter;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // catches pointers (and hides what is under it from them)

  // The rectangle drawn, in the object's local space: its UIRect's, or the natural size
  // around the object's position when it has none.
  Rect LocalRect() const;
  virtual Vec2 NaturalSize() const { return {100, 100}; }

  void SetTint(Color tint) { tint_ = tint; }
  Color Tint() const { return tint_; }
  Color DrawColor() const;

  // Draws with `toScreen` (local space to logical pixels). With `effect` set, draws the
  // shape only, in that colour (outlines).
  virtual void Draw(Painter& painter, const Affine& toScreen, const Color* effect) const = 0;

 protected:
  void GraphicFields(FieldList& f);

 private:
  Color tint_ = Color::White();
};

inline Color MultiplyColor(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace wg
