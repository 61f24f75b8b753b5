#pragma once
// Drawing that modules above render add to every frame (the UI canvases, the on-screen
// controls). They register a pass here; render calls it and never includes them.
//
// A frame: every pass's Begin, then the world walk offers each enabled component of an
// active object to the passes in order until one takes it (TakeWorld sorts it among the
// sprites, TakeOverlay keeps it for the pass's own screen drawing), then the world is drawn,
// then each pass's DrawScreen in pass order.
#include <vector>

#include "engine/runtime/Affine.h"

namespace wg {

class Component;
class Painter;
class Scene;

class DrawPass {
 public:
  virtual ~DrawPass() = default;
  // Before anything is drawn (layout).
  virtual void Begin(Scene&) {}
  // True when `c` is drawn by this pass among the world's sprites, with its sorting keys.
  virtual bool TakeWorld(const Component&, int& /*layer*/, int& /*order*/) { return false; }
  virtual void DrawWorld(Painter&, const Component&, const Affine& /*toScreen*/) {}
  // True when `c` is drawn by this pass in screen space; it comes back in `taken`.
  virtual bool TakeOverlay(const Component&) { return false; }
  virtual void DrawScreen(Painter&, Scene&, const std::vector<const Component*>& /*taken*/) {}
};

// Passes draw in ascending `order` (UI canvases before the touch controls over them).
// The pass must outlive every frame; passes register themselves at static init.
void RegisterDrawPass(DrawPass& pass, int order);
const std::vector<DrawPass*>& DrawPasses();

// Mouse wheel notches seen by the window (positive: away from the user).
using WheelListener = void (*)(float notches);
void SetWheelListener(WheelListener listener);
WheelListener CurrentWheelListener();

}  // namespace wg
