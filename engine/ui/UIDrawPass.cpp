// Puts the UI into render's frame: layout first, world-space canvases among the sprites,
// screen-space canvases over the world; and the window's wheel into the UI.
#include <typeinfo>

#include "engine/render/DrawPass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UISystem.h"

namespace wg {
namespace {

class UIDrawPass : public DrawPass {
 public:
  UIDrawPass() {
    RegisterDrawPass(*this, 0);
    SetWheelListener(&UISystem::FeedWheel);
  }

  void Begin(Scene& scene) override { LayoutScene(scene); }

  // Exact type: canvases are not subclassed, and this runs for every drawn component.
  bool TakeWorld(const Component& c, int& layer, int& order) override {
    if (typeid(c) != typeid(Canvas)) return false;
    const auto& cv = static_cast<const Canvas&>(c);
    if (cv.Mode() != CanvasMode::WorldSpace || !cv.IsRoot()) return false;
    layer = cv.SortingLayerIndex(), order = cv.sortingOrder;
    return true;
  }
  void DrawWorld(Painter& painter, const Component& c, const Affine& toScreen) override {
    DrawCanvas(painter, static_cast<const Canvas&>(c), toScreen);
  }
  void DrawScreen(Painter& painter, Scene& scene, const std::vector<const Component*>&) override {
    DrawScreenCanvases(painter, scene);
  }
};

UIDrawPass thePass;

}  // namespace
}  // namespace wg
