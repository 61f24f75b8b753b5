#pragma once
// Draws the on-screen stick and buttons over everything, from their own geometry (logical
// pixels). Controls that carry a UI Image are left to their canvas. A draw pass of render
// calls it every frame. Engine-internal.
#include <vector>

namespace wg {

class Component;
class Painter;

// `controls`: the active TouchJoystick and TouchButton components of the frame.
void DrawTouchControls(Painter& painter, const std::vector<const Component*>& controls);

}  // namespace wg
