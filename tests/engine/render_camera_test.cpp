// The engine camera: view size, screen/world mapping (top-left screen origin) and which
// camera is the main one.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "support/CaseName.h"

using namespace wg;

namespace {

// Where the camera stands and its orthographic size, which is half the height of the view in world
// units.
struct ViewCase {
  Vec2 position;
  float size;
};

class RenderCameraMapping : public ::testing::TestWithParam<ViewCase> {
 protected:
  void SetUp() override {
    GameObject* go = scene.CreateObject("Main Camera");
    go->transform().localPosition = GetParam().position;
    cam = go->AddComponent<Camera>();
    cam->orthographicSize = GetParam().size;
  }
  Scene scene;
  Camera* cam = nullptr;
};

TEST_P(RenderCameraMapping, ViewSizeFollowsTheOrthographicSize) {
  const float s = GetParam().size;
  // With size 5 the view is 10 units high and about 17.78 wide, at 72 pixels a unit.
  EXPECT_FLOAT_EQ(cam->ViewHeight(), 2 * s);
  EXPECT_FLOAT_EQ(cam->ViewWidth(), 2 * s * 1280.0f / 720.0f);
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 720 / (2 * s));
}

TEST_P(RenderCameraMapping, CornersAndCentre) {
  const Vec2 c = GetParam().position;
  const float s = GetParam().size, hw = cam->ViewWidth() / 2;
  auto near = [](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; };
  EXPECT_TRUE(near(cam->ScreenToWorldPoint({640, 360}), c));
  // Screen y grows downward and world y upward, so screen y = 0 is the upper edge, c.y + s.
  EXPECT_TRUE(near(cam->ScreenToWorldPoint({0, 0}), {c.x - hw, c.y + s}));  // top-left
  EXPECT_TRUE(near(cam->ScreenToWorldPoint({1280, 720}), {c.x + hw, c.y - s}));
  EXPECT_TRUE(near(cam->WorldToScreenPoint({c.x, c.y + s}), {640, 0}));
}

// Maps points there and back in both directions. Some lie outside the view, such as {-50, 900}, so
// neither mapping may clamp to the screen. The tolerance is in pixels for the first loop and in
// world units for the second.
TEST_P(RenderCameraMapping, ScreenToWorldRoundTrips) {
  for (Vec2 p : {Vec2{0, 0}, Vec2{13.5f, 700}, Vec2{1279, 1}, Vec2{640, 360}, Vec2{-50, 900}}) {
    const Vec2 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-2f);
    EXPECT_NEAR(back.y, p.y, 1e-2f);
  }
  for (Vec2 w : {Vec2{0, 0}, Vec2{-3.25f, 7}, Vec2{100, -2}}) {
    const Vec2 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w));
    EXPECT_NEAR(back.x, w.x, 1e-3f);
    EXPECT_NEAR(back.y, w.y, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Views, RenderCameraMapping,
                         ::testing::Values(ViewCase{{0, 0}, 5}, ViewCase{{12.5f, -3}, 5}, ViewCase{{-4, 8}, 3},
                                           ViewCase{{0, 0}, 10}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so signs
                           // and decimal points can't go in as they are; NamePart turns each
                           // number into a usable piece.
                           const ViewCase& c = info.param;
                           return "at" + test::NamePart(c.position.x) + "_" + test::NamePart(c.position.y) + "_size" +
                                  test::NamePart(c.size);
                         });

// Walks one scene through each case in turn: no camera gives null, an untagged one serves while it
// is alone, and a tagged one wins although it was created later. When the tagged one is out of
// use, the untagged one takes over again.
TEST(RenderCameraMain, PrefersTheTaggedActiveCamera) {
  Scene scene;
  EXPECT_EQ(Camera::MainIn(scene), nullptr);
  Camera* first = scene.CreateObject("Side")->AddComponent<Camera>();
  EXPECT_EQ(Camera::MainIn(scene), first);
  GameObject* mainObj = scene.CreateObject("Main");
  mainObj->tag = "MainCamera";
  Camera* tagged = mainObj->AddComponent<Camera>();
  EXPECT_EQ(Camera::MainIn(scene), tagged);
  EXPECT_EQ(Camera::Main(), tagged);  // the running scene
  mainObj->SetActive(false);
  EXPECT_EQ(Camera::MainIn(scene), first);
  // The object is switched back on before the component is switched off, so each of the two is
  // shown to rule a camera out by itself.
  mainObj->SetActive(true);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::MainIn(scene), first);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::MainIn(scene), nullptr);
}

TEST(RenderCameraMain, ForgetsADestroyedCamera) {
  Scene scene;
  GameObject* go = scene.CreateObject("Main");
  go->tag = "MainCamera";
  go->AddComponent<Camera>();
  ASSERT_NE(Camera::MainIn(scene), nullptr);
  scene.Destroy(go);
  // Destroy takes effect at the end of a frame, so one has to run before the lookup. The earlier
  // MainIn call found this camera, and that answer must not come back now.
  scene.Frame(1.0f / 60);
  EXPECT_EQ(Camera::MainIn(scene), nullptr);
}

}  // namespace
