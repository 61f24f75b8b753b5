// UI layout (anchors, pivots, camera canvases) and how canvases draw.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UIRect.h"
#include "support/CaseName.h"
#include "tests/support/Pixels.h"

using namespace wg;

namespace {

using wg::test::kRed, wg::test::kGreen, wg::test::kBlue, wg::test::kBlack;

// One row of the anchor table. The first five vectors are copied into the UIRect; position and
// rect are what Layout must produce from them. The rectangle is relative to the element's own
// pivot, so it does not move with position.
struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 position;  // expected local position in the 1280x720 parent centred on 0, 0
  Rect rect;      // expected own rectangle
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class UiAnchors : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UiAnchors, PlaceTheElementInItsParent) {
  const LayoutCase& c = GetParam();
  GameObject go("Element");
  auto* r = go.AddComponent<UIRect>();
  r->anchorMin = c.anchorMin, r->anchorMax = c.anchorMax, r->pivot = c.pivot;
  r->anchoredPosition = c.anchoredPosition, r->sizeDelta = c.sizeDelta;
  // The parent is given as left, bottom, right, top with y growing upwards. For topLeftCorner the
  // anchor {0, 1} is the point (-640, 360); adding the anchored position (5, -5) gives (-635,
  // 355). The pivot {0, 1} is the element's own top left, so its 100x40 rectangle runs from 0 to
  // 100 across and from -40 to 0 down.
  const Rect got = r->Layout({-640, -360, 640, 360});
  EXPECT_EQ(go.transform().localPosition, c.position);
  EXPECT_EQ(got, c.rect);
}

// The size is the span between the anchors plus sizeDelta. With equal anchors the span is zero and
// sizeDelta is the whole size; in stretchedWithMargins it is 1280 - 20 = 1260 by 720 - 40 = 680,
// hence ±630 and ±340. The topBar row mixes both: stretched across, 80 high, and hanging from the
// parent's top edge at y = 360 because its pivot is at its top.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiAnchors,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {10, 20}, {-50, -25, 50, 25}},
        LayoutCase{"topLeftCorner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 40}, {-635, 355}, {0, -40, 100, 0}},
        LayoutCase{"bottomRightPivotCentre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-60, 30}, {120, 60}, {580, -330}, {-60, -30, 60, 30}},
        LayoutCase{"stretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {0, 0}, {-630, -340, 630, 340}},
        LayoutCase{"topBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 360}, {-640, -80, 640, 0}},
        LayoutCase{"leftPivotBar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {-100, 0}, {200, 20}, {-100, 0}, {0, -10, 200, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// Position and anchoredPosition can each be the newer one. Layout has to tell a position that code
// wrote since the last layout, which it takes over into anchoredPosition, from one it set itself,
// which it replaces when the parent changes.
TEST(UiRectSync, MovingTheObjectMovesItsAnchoredPosition) {
  GameObject go("Text2");
  auto* r = go.AddComponent<UIRect>();
  r->anchoredPosition = {10, 0};
  // This first layout gives the later ones a known position to compare with; the move below has to
  // count as a change made after it.
  r->Layout({-100, -100, 100, 100});
  go.transform().localPosition.x = -23.8f;  // code moves it
  r->Layout({-100, -100, 100, 100});
  EXPECT_FLOAT_EQ(go.transform().localPosition.x, -23.8f);
  EXPECT_FLOAT_EQ(r->anchoredPosition.x, -23.8f);
  // The parent's centre goes from 0 to 100, so the element lands at 100 - 23.8 = 76.2 while its
  // offset from the anchor stays -23.8.
  r->Layout({0, -100, 200, 100});  // the parent grows to the right: the element follows its anchors
  EXPECT_FLOAT_EQ(go.transform().localPosition.x, 100 - 23.8f);
}

// Opens a display and a camera for tests that draw a scene and read pixels back. The coordinates
// in the tests assume a 1280x720 screen with its centre at (640, 360).
class UiCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a null
    // cam.
    ASSERT_TRUE(Display::Open(DisplayMode{}));
    camObj = scene.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    cam = camObj->AddComponent<Camera>();
    // Black stands for "nothing drawn here": LitWidth and the kBlack checks depend on it.
    cam->backgroundColor = Color::Black();
  }
  void TearDown() override { Display::Close(); }

  Canvas* MakeCanvas(const std::string& mode, int order = 0, GameObject* parent = nullptr) {
    auto* c = scene.CreateObject("Canvas " + mode, parent)->AddComponent<Canvas>();
    c->renderMode = mode;
    c->sortingOrder = order;
    return c;
  }
  Image* Box(GameObject* parent, Vec2 pos, Vec2 size, Color color) {
    GameObject* go = scene.CreateObject("Box", parent);
    auto* r = go->AddComponent<UIRect>();
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    auto* img = go->AddComponent<Image>();
    img->color = color;
    return img;
  }
  // A zero sizeDelta between anchors at opposite corners makes the image exactly as large as its
  // parent, whatever that size is.
  Image* FullScreen(GameObject* parent, Color color) {
    Image* img = Box(parent, {0, 0}, {0, 0}, color);
    auto* r = img->GetComponent<UIRect>();
    r->anchorMin = {0, 0}, r->anchorMax = {1, 1};
    return img;
  }
  void Draw() { Display::Render(scene); }
  Pixel At(int x, int y) { return Display::ReadPixel(x, y); }
  // Counts the lit pixels of a row, not the distance between the outermost ones, so a hole in the
  // middle would lower the result. The row must hold nothing but the element being measured.
  int LitWidth(int y) {
    int n = 0;
    for (int x = 0; x < 1280; ++x) n += !(At(x, y) == kBlack);
    return n;
  }

  Scene scene;
  GameObject* camObj = nullptr;
  Camera* cam = nullptr;
};

TEST_F(UiCanvas, CameraCanvasElementsHaveWorldPositionsInTheView) {
  camObj->transform().localPosition = {10, 3};
  Canvas* c = MakeCanvas("ScreenSpaceCamera");
  Image* corner = Box(c->gameObject(), {0, 0}, {100, 100}, Color::White());
  auto* r = corner->GetComponent<UIRect>();
  // With anchors and pivot all at the top right, the transform's position is the corner of the
  // view itself: half the view's width and height away from the camera.
  r->anchorMin = r->anchorMax = r->pivot = {1, 1};
  LayoutScene(scene);
  Vec2 p = corner->transform().Position();
  EXPECT_NEAR(p.x, 10 + cam->ViewWidth() / 2, 1e-3f);
  // The camera is at y = 3 and half the view is 5 units high before orthographicSize is changed,
  // so the top edge is at 8.
  EXPECT_NEAR(p.y, 3 + 5, 1e-3f);
  camObj->transform().localPosition = {-4, 0};
  cam->orthographicSize = 3;
  // No explicit LayoutScene this time: once the frame has run, the position read must already
  // follow the moved camera and the smaller view, whose top edge is now 0 + 3.
  scene.Frame(1.0f / 60);
  p = corner->transform().Position();
  EXPECT_NEAR(p.x, -4 + cam->ViewWidth() / 2, 1e-3f);
  EXPECT_NEAR(p.y, 3, 1e-3f);
}

TEST_F(UiCanvas, CameraCanvasDrawsFullScreenWhateverItsParent) {
  GameObject* hero = scene.CreateObject("Hero");
  // Offset, mirroring, stretching and rotation would each push the red away from at least one of
  // the sampled points if the canvas inherited them.
  hero->transform().localPosition = {50, 50};
  hero->transform().localScale = {-2, 1};
  hero->transform().localRotation = 30;
  Canvas* c = MakeCanvas("ScreenSpaceCamera", 0, hero);
  FullScreen(c->gameObject(), {1, 0, 0, 1});
  Draw();
  // Two opposite corners and the centre are sampled, a few pixels inside the edge.
  EXPECT_EQ(At(2, 2), kRed);
  EXPECT_EQ(At(1277, 717), kRed);
  EXPECT_EQ(At(640, 360), kRed);
}

TEST_F(UiCanvas, ScreenCanvasesDrawOverTheWorld) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFFFF0000);
  Atlas::Register("solid", s, {{"red", 0, 0, 64, 64}});
  auto* sprite = scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
  sprite->atlas = "solid", sprite->frame = "red";
  // Even with the UI layer and a high order, the sprite has to stay beneath both screen canvases.
  sprite->sortingLayer = "UI";
  sprite->sortingOrder = 1000;
  Box(MakeCanvas("ScreenSpaceCamera")->gameObject(), {0, 0}, {20, 20}, {0, 1, 0, 1});
  Box(MakeCanvas("ScreenSpaceOverlay")->gameObject(), {0, 0}, {10, 10}, {0, 0, 1, 1});
  Draw();
  // The three samples walk outwards through the stack. The blue box covers columns 635 to 644 and
  // the green one 630 to 649, so 648 shows green alone, and 670 is past both boxes and shows the
  // sprite.
  EXPECT_EQ(At(640, 360), kBlue);
  EXPECT_EQ(At(640 + 8, 360), kGreen);
  EXPECT_EQ(At(640 + 30, 360), kRed);
}

// The canvas with the higher order is created first, so creation order alone would put blue on top
// and fail the first check.
TEST_F(UiCanvas, SortingOrderStacksOverlayCanvases) {
  Canvas* high = MakeCanvas("ScreenSpaceOverlay", 3);
  Canvas* low = MakeCanvas("ScreenSpaceOverlay", -1);
  Box(high->gameObject(), {0, 0}, {50, 50}, {1, 0, 0, 1});
  Box(low->gameObject(), {0, 0}, {100, 100}, {0, 0, 1, 1});
  Draw();
  EXPECT_EQ(At(640, 360), kRed);
  // Column 680 is outside the red box, which ends at 664, but inside the blue one, which ends at
  // 689.
  EXPECT_EQ(At(640 + 40, 360), kBlue);
  // Now -5 is below -1, and the next draw has to use the new order without the canvas being
  // recreated.
  high->sortingOrder = -5;
  Draw();
  EXPECT_EQ(At(640, 360), kBlue);
}

TEST_F(UiCanvas, LeftPivotBarShrinksTowardsItsLeftEnd) {
  Canvas* c = MakeCanvas("ScreenSpaceOverlay");
  Image* bar = Box(c->gameObject(), {-100, 0}, {200, 20}, {0, 1, 0, 1});
  // The pivot sits on the left end, 100 pixels left of the centre, so the bar starts at column 540
  // and covers 540 to 739.
  bar->GetComponent<UIRect>()->pivot = {0, 0.5f};
  Draw();
  EXPECT_EQ(LitWidth(360), 200);
  // Scaling works around the pivot: half the width leaves 540 to 639. Column 545 therefore stays
  // lit and 700 goes dark; with a centred pivot both ends would move.
  bar->transform().localScale = {0.5f, 1};
  Draw();
  EXPECT_EQ(LitWidth(360), 100);
  EXPECT_EQ(At(545, 360), kGreen);
  EXPECT_EQ(At(700, 360), kBlack);
}

// One fill setting and the columns it must light. A value of -1 for both columns means that
// nothing is lit.
struct FillCase {
  float amount;
  int origin;
  int firstLit, lastLit;  // screen columns; the image spans 540..739
};

// Combines the drawing fixture with a parameter, so the cases get the same camera, canvas and
// pixel helpers as the plain tests.
class UiFilledImage : public UiCanvas, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiFilledImage, ShowsItsFillAmount) {
  Image* img = Box(MakeCanvas("ScreenSpaceOverlay")->gameObject(), {0, 0}, {200, 20}, {1, 1, 1, 1});
  img->type = "Filled";
  img->fillAmount = GetParam().amount;
  img->fillOrigin = GetParam().origin;
  Draw();
  // Both start at -1 and keep it when no pixel is lit, which is what the zero fill expects.
  int first = -1, last = -1;
  for (int x = 0; x < 1280; ++x)
    if (!(At(x, 360) == kBlack)) last = x, first = first < 0 ? x : first;
  EXPECT_EQ(first, GetParam().firstLit);
  EXPECT_EQ(last, GetParam().lastLit);
}

// A quarter of 200 pixels is 50 columns: 540 to 589 from origin 0, and 690 to 739 from origin 1.
// An amount of 1.5 has to be held to the full image instead of spilling past column 739.
INSTANTIATE_TEST_SUITE_P(Cases, UiFilledImage,
                         ::testing::Values(FillCase{1, 0, 540, 739}, FillCase{0.25f, 0, 540, 589},
                                           FillCase{0.25f, 1, 690, 739}, FillCase{0, 0, -1, -1},
                                           FillCase{1.5f, 0, 540, 739}),
                         [](const auto& info) {
                           return "amount" + test::NamePart(info.param.amount) + "_origin" +
                                  std::to_string(info.param.origin);
                         });

TEST_F(UiCanvas, ImageColourIsDrivableFromCode) {
  Image* img = Box(MakeCanvas("ScreenSpaceOverlay")->gameObject(), {0, 0}, {50, 50}, {1, 0, 0, 1});
  Draw();
  EXPECT_EQ(At(640, 360), kRed);
  img->color = {0, 1, 0, 1};
  Draw();
  EXPECT_EQ(At(640, 360), kGreen);
  // Zero alpha must leave the background untouched, so the pixel returns to the camera's black.
  img->color.a = 0;
  Draw();
  EXPECT_EQ(At(640, 360), kBlack);
}

TEST_F(UiCanvas, WorldSpaceCanvasUsesItsTransformAndTheCamera) {
  Canvas* c = MakeCanvas("WorldSpace");
  c->gameObject()->transform().localPosition = {2, 0};
  c->gameObject()->transform().localScale = {0.01f, 0.01f};
  auto* size = c->gameObject()->AddComponent<UIRect>();
  // The canvas's own rectangle gives its size in canvas units: 200 at a scale of 0.01 is 2 world
  // units. The view is 10 units high on 720 pixels, so a unit is 72 pixels and the canvas 144
  // pixels wide.
  size->sizeDelta = {200, 100};
  FullScreen(c->gameObject(), {0, 0, 1, 1});
  Draw();
  EXPECT_EQ(LitWidth(360), 144);  // 2 world units
  // The canvas is centred 2 units, or 144 pixels, right of the middle and covers 712 to 855, which
  // leaves the screen's centre black.
  EXPECT_EQ(At(640 + 144, 360), kBlue);
  EXPECT_EQ(At(640, 360), kBlack);
}

TEST_F(UiCanvas, WorldSpaceCanvasSortsAmongSprites) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFFFF0000);
  Atlas::Register("solid", s, {{"red", 0, 0, 64, 64}});
  auto* sprite = scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
  sprite->atlas = "solid", sprite->frame = "red";
  // The sprite's layer lies between the two layers tried for the canvas: it must cover the canvas
  // in Characters and be covered by it in UI. Unlike the screen canvases, a world canvas takes its
  // turn among the sprites.
  sprite->sortingLayer = "Foreground";
  Canvas* c = MakeCanvas("WorldSpace");
  c->gameObject()->transform().localScale = {0.01f, 0.01f};
  FullScreen(c->gameObject(), {0, 0, 1, 1});
  c->sortingLayer = "Characters";
  Draw();
  EXPECT_EQ(At(640, 360), kRed);
  c->sortingLayer = "UI";
  Draw();
  EXPECT_EQ(At(640, 360), kBlue);
}

}  // namespace
