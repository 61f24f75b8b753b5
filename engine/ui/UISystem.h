#pragma once
// Pointers on the UI of one scene: finds what a touch or the mouse lands on (topmost
// first: overlay canvases, then camera canvases, by sorting order, then world-space
// canvases; within a canvas later children are on top) and sends the widget above it
// down, drag, up and click. A press on a button inside a scroll view that moves further
// than a few pixels becomes a drag of the scroll view. Touches that land on the on-screen
// controls are theirs, not the UI's.
//
// Screen points are logical pixels, top-left origin, as wg::Input reports them.
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/SceneSystem.h"
#include "engine/ui/KeyNavigation.h"

namespace wg {

class Canvas;
class Component;
class GameObject;
class ScrollView;
class Selectable;
struct PointerEvent;
struct Touch;

class UISystem : public SceneSystem {
 public:
  static constexpr float kDragThreshold = 10;  // pixels a press moves before it drags

  explicit UISystem(Scene& scene) : SceneSystem(scene) {}

  // True when `screenPx` lies on a UI element that catches pointers, in the running
  // scene: gameplay taps there belong to the UI.
  static bool PointerOverUI(Vec2 screenPx);
  // Mouse wheel notches (positive: away from the user); used by the next Process.
  static void FeedWheel(float notches);

  // The frame's pointer work; runs once per frame however often it is called (every
  // canvas calls it from its Update).
  void Process();
  // The topmost element catching pointers at `screenPx`, or null.
  GameObject* HitTest(Vec2 screenPx) const;

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  // Live canvases, in the order they were switched on.
  std::vector<Canvas*> Canvases() const;

  void SceneCleared() override;

  // Frames that nobody sees skip the layout unless a pointer (or the key focus) needs it:
  // once a frame then.
  void LayOutForPointers();

  // Keyboard and gamepad focus (see KeyNavigation).
  FocusNavigator& Navigator() { return navigator_; }
  const FocusNavigator& Navigator() const { return navigator_; }
  Scene& GetScene() const { return scene_; }

 private:
  struct Press {
    int touchId = 0;
    Handle<Selectable> target;
    Handle<ScrollView> scroll;
    Vec2 start;
    bool dragging = false;
  };

  void OnTouch(const Touch& t);
  void Began(const Touch& t);
  void Moved(Press& p, const Touch& t);
  void Ended(Press& p, const Touch& t);
  void ApplyWheel(float notches);
  PointerEvent EventFor(const Component& widget, const Touch& t, const Press& p) const;
  std::vector<Canvas*> HitOrder() const;

  std::vector<Handle<Canvas>> canvases_;
  std::vector<Press> presses_;
  uint64_t lastFrame_ = ~0ull;
  FocusNavigator navigator_;
  uint64_t laidOut_ = ~0ull;
};

}  // namespace wg
