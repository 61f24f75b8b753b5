#pragma once
// Layout, drawing and geometry of the UI trees under canvases. Engine-internal.
#include <cstdint>

#include "engine/render/Rect.h"
#include "engine/runtime/Affine.h"

namespace wg {

class Canvas;
class GameObject;
class Painter;
class Scene;

// Every root canvas of the scene: camera canvases follow their camera, then every UIRect
// below is placed.
void LayoutScene(Scene& scene);
// How many times LayoutScene has run (frames that nobody sees should not add to it).
uint64_t& LayoutPasses();
void LayoutCanvas(Canvas& canvas);

void DrawCanvas(Painter& painter, const Canvas& canvas, const Affine& canvasToScreen);
// The screen-space canvases, camera ones first, each group by sorting order.
void DrawScreenCanvases(Painter& painter, Scene& scene);

// A UI object's local space to logical pixels, through its root canvas; false when the
// object is under no canvas or its canvas cannot show.
bool UIToScreen(const GameObject& go, Affine& out);
// The screen box around `local` mapped by `m`.
Rect ScreenBox(const Affine& m, const Rect& local);

}  // namespace wg
