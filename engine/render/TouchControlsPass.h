#pragma once
// Draws the on-screen stick and buttons over everything, from their own geometry (logical
// pixels). Controls that carry a UI Image are left to their canvas. Engine-internal.
namespace wg {

class Painter;
class Scene;

void DrawTouchControls(Painter& painter, const Scene& scene);

}  // namespace wg
