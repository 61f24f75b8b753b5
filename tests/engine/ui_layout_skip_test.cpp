// Frames that nobody sees lay out no UI: only pointers, draws and dumps ask for it.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UIRect.h"

using namespace wg;

namespace {

class UiLayoutSkip : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.CreateObject("Main Camera")->AddComponent<Camera>();
    Canvas* c = scene.CreateObject("HUD")->AddComponent<Canvas>();
    GameObject* box = scene.CreateObject("Box", c->gameObject());
    box->AddComponent<UIRect>()->sizeDelta = {100, 50};
    box->AddComponent<Image>();
  }
  void TearDown() override { Display::Close(); }
  // Returns how far the LayoutPasses() counter moves, not its value, because the counter does not
  // belong to the scene and may already hold passes from earlier tests. Nothing is drawn in the
  // loop, so whatever is counted comes from the input and the logic frame.
  uint64_t PassesOver(int frames) {
    const uint64_t before = LayoutPasses();
    for (int i = 0; i < frames; ++i) {
      Input::BeginFrame();
      scene.Frame(Time::kFixedStep);
    }
    return LayoutPasses() - before;
  }
  Scene scene;
};

TEST_F(UiLayoutSkip, LogicFramesWithoutPointersLayOutNothing) { EXPECT_EQ(PassesOver(30), 0u); }

TEST_F(UiLayoutSkip, AFrameWithATouchLaysOutOnce) {
  // The touch is set before PassesOver calls Input::BeginFrame, and the frame that follows has to
  // see it.
  Input::TouchDown(0, {640, 360});
  EXPECT_EQ(PassesOver(1), 1u);
  Input::TouchUp(0);
  EXPECT_EQ(PassesOver(1), 1u) << "the lift is a pointer event too";
  // With the finger gone, the count has to fall back to zero: a touch must not leave layout
  // switched on.
  EXPECT_EQ(PassesOver(5), 0u);
}

TEST_F(UiLayoutSkip, ADrawLaysOut) {
  // This test needs a window to draw into; the others count passes without one, while TearDown
  // closes the display in either case.
  ASSERT_TRUE(Display::Open(DisplayMode{}));
  const uint64_t before = LayoutPasses();
  Display::Render(scene);
  EXPECT_EQ(LayoutPasses() - before, 1u);
}

}  // namespace
