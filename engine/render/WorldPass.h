#pragma once
// The world part of a frame: sprites, particles and world-space canvases seen by the
// camera, in sorting-layer, then sorting-order, then depth order (farther first; equal
// keys keep scene order). Engine-internal.
namespace wg {

class Camera;
class Painter;
class Scene;

void DrawWorld(Painter& painter, const Scene& scene, const Camera& camera);

}  // namespace wg
