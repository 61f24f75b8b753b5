// Sprites on the headless software renderer: known colours at known pixels.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Painter.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "support/CaseName.h"
#include "tests/support/Pixels.h"

using namespace wg;

namespace {

using wg::test::kRed, wg::test::kGreen, wg::test::kBlue, wg::test::kBlack;

// SDL_FillRect stores the colour as it is, alpha included, without blending, so see-through frames
// can be painted with it.
void Paint(SDL_Surface* s, int x, int y, int w, int h, Uint32 argb) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, argb);
}

// "test": 64x64 frames (one world unit at 64 pixels per unit): red, green, blue, white,
// grey, "halves" (left red, right blue), "bands" (top red, bottom blue) and "ramp" (a
// grey ramp across x, half transparent at the right end).
void RegisterTestAtlas() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8 * 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  Paint(s, 0, 0, 64, 64, 0xFFFF0000);
  Paint(s, 64, 0, 64, 64, 0xFF00FF00);
  Paint(s, 128, 0, 64, 64, 0xFF0000FF);
  Paint(s, 192, 0, 64, 64, 0xFFFFFFFF);
  Paint(s, 256, 0, 64, 64, 0xFF606060);
  Paint(s, 320, 0, 32, 64, 0xFFFF0000);
  Paint(s, 352, 0, 32, 64, 0xFF0000FF);
  Paint(s, 384, 0, 64, 32, 0xFFFF0000);
  Paint(s, 384, 32, 64, 32, 0xFF0000FF);
  // Column x gets grey 4 * x, from 0 to 252, repeated in three channels. The last 16 columns have
  // alpha 128 and the others 255.
  for (int x = 0; x < 64; ++x) Paint(s, 448 + x, 0, 1, 64, (Uint32(x < 48 ? 255 : 128) << 24) | (x * 4 * 0x010101u));
  std::vector<AtlasFrame> frames;
  const char* names[] = {"red", "green", "blue", "white", "grey", "halves", "bands", "ramp"};
  // Frame i starts at i * 64, so the names must stay in the order in which the frames were painted
  // above.
  for (int i = 0; i < 8; ++i) frames.push_back({names[i], i * 64, 0, 64, 64});
  Atlas::Register("test", s, frames, 64);
}

class RenderSprites : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestAtlas();
    ASSERT_TRUE(Display::Open(DisplayMode{}));
    camObj = scene.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Color::Black();
  }
  void TearDown() override { Display::Close(); }

  // The scene owns the object; the returned component is for changing before Draw. Sprites made
  // later draw over earlier ones when their sorting keys are equal.
  SpriteRenderer* Sprite(const std::string& frame, Vec2 pos = {0, 0}, GameObject* parent = nullptr) {
    GameObject* go = scene.CreateObject(frame, parent);
    go->transform().localPosition = pos;
    auto* s = go->AddComponent<SpriteRenderer>();
    s->atlas = "test";
    s->frame = frame;
    return s;
  }
  void Draw() { Display::Render(scene); }
  Pixel At(int x, int y) { return Display::ReadPixel(x, y); }
  // Lit pixels along row y.
  int LitWidth(int y) {
    int n = 0;
    for (int x = 0; x < 1280; ++x) n += !(At(x, y) == kBlack);
    return n;
  }

  Scene scene;
  GameObject* camObj = nullptr;
  Camera* cam = nullptr;
};

TEST_F(RenderSprites, SpriteSitsAtItsWorldPosition) {
  Sprite("green", {2, 1});  // 72 px a unit at the default size 5
  Draw();
  // World y goes up and screen y goes down, hence the minus. The sprite reaches 36 pixels to each
  // side of its centre, so the pixel 40 to the left is already outside.
  EXPECT_EQ(At(640 + 144, 360 - 72), kGreen);
  EXPECT_EQ(At(640 + 144 - 40, 360 - 72), kBlack);
  EXPECT_EQ(At(640, 360), kBlack);
}

// Each of the two negative scales and the flip turns the picture round once, so it is mirrored
// when an odd number of them apply.
struct MirrorCase {
  const char* name;
  float scaleX;
  bool flipX;
  float parentScaleX;
  bool mirrored;
};

void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

class RenderMirroring : public RenderSprites, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(RenderMirroring, NegativeScaleAndFlipMirror) {
  const MirrorCase& c = GetParam();
  GameObject* parent = scene.CreateObject("Parent");
  parent->transform().localScale = {c.parentScaleX, 1};
  SpriteRenderer* s = Sprite("halves", {0, 0}, parent);
  s->transform().localScale = {c.scaleX, 1};
  s->flipX = c.flipX;
  Draw();
  // The frame is 72 pixels wide on screen, so 18 pixels from the centre is the middle of each
  // half, well away from the edge between the colours.
  EXPECT_EQ(At(640 - 18, 360), c.mirrored ? kBlue : kRed);
  EXPECT_EQ(At(640 + 18, 360), c.mirrored ? kRed : kBlue);
}

INSTANTIATE_TEST_SUITE_P(Facing, RenderMirroring,
                         ::testing::Values(MirrorCase{"right", 1, false, 1, false},
                                           MirrorCase{"left", -1, false, 1, true},
                                           MirrorCase{"flipX", 1, true, 1, true},
                                           MirrorCase{"leftAndFlip", -1, true, 1, false},
                                           MirrorCase{"mirroredParent", 1, false, -1, true},
                                           MirrorCase{"bothMirrored", -1, false, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderSprites, RotationTurnsTheFrame) {
  SpriteRenderer* s = Sprite("halves");
  // The left half is red, so red is expected below the centre, at the larger screen y.
  s->transform().localRotation = 90;  // counter-clockwise: the left half goes down
  Draw();
  EXPECT_EQ(At(640, 360 + 18), kRed);
  EXPECT_EQ(At(640, 360 - 18), kBlue);
}

// Layer decides first, then order, then z with the smaller on top, and at last the order of
// creation.
struct SortCase {
  const char* name;
  std::string layerA;
  int orderA;
  float zA;
  std::string layerB;
  int orderB;
  float zB;
  bool aOnTop;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class RenderSorting : public RenderSprites, public ::testing::WithParamInterface<SortCase> {};

TEST_P(RenderSorting, DecidesWhichOverlappingSpriteShows) {
  const SortCase& c = GetParam();
  // Red is made before blue and lies at the same place, so blue shows whenever the keys are equal.
  SpriteRenderer* a = Sprite("red");
  SpriteRenderer* b = Sprite("blue");
  a->sortingLayer = c.layerA, a->sortingOrder = c.orderA, a->transform().localZ = c.zA;
  b->sortingLayer = c.layerB, b->sortingOrder = c.orderB, b->transform().localZ = c.zB;
  Draw();
  EXPECT_EQ(At(640, 360), c.aOnTop ? kRed : kBlue);
}

// Several rows set a later key against an earlier one to show it has no say: order -100 in
// Characters still beats order 100 in Ground, and order 1 beats order 0 although its z of 5 is
// farther than -5. In the unknown layer row red wins by order 1 to 0, which needs both to be in
// the same layer.
INSTANTIATE_TEST_SUITE_P(
    Order, RenderSorting,
    ::testing::Values(SortCase{"laterDrawnOnTop", "Default", 0, 0, "Default", 0, 0, false},
                      SortCase{"higherOrderOnTop", "Default", 5, 0, "Default", 1, 0, true},
                      SortCase{"layerBeatsOrder", "Characters", -100, 0, "Ground", 100, 0, true},
                      SortCase{"backgroundUnderDefault", "Background", 9, 0, "Default", 0, 0, false},
                      SortCase{"nearerZOnTop", "Default", 0, -1, "Default", 0, 1, true},
                      SortCase{"orderBeatsZ", "Default", 0, -5, "Default", 1, 5, false},
                      SortCase{"unknownLayerIsDefault", "NoSuchLayer", 1, 0, "Default", 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs no window or scene. The checks compare places rather than fixed numbers, so layers may be
// added between these without breaking them.
TEST(RenderSortingLayers, ComesFromDataWithDefaultAlwaysPresent) {
  const auto& names = SortingLayers::Names();
  ASSERT_FALSE(names.empty());
  EXPECT_LT(SortingLayers::IndexOf("Background"), SortingLayers::IndexOf("Default"));
  EXPECT_LT(SortingLayers::IndexOf("Characters"), SortingLayers::IndexOf("Effects"));
  EXPECT_LT(SortingLayers::IndexOf("Foreground"), SortingLayers::IndexOf("UI"));
  EXPECT_EQ(SortingLayers::IndexOf("nonsense"), SortingLayers::IndexOf("Default"));
}

// The orthographic size is half the view's height in units, so a unit is 720 / (2 * size) pixels:
// 72 for 5, 144 for 2.5, 36 for 10 and 120 for 3.
struct SizeCase {
  float orthographicSize;
  int pixels;  // a one-unit sprite across
};

class RenderCameraSize : public RenderSprites, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(RenderCameraSize, ScalesWhatShows) {
  cam->orthographicSize = GetParam().orthographicSize;
  Sprite("white");
  Draw();
  EXPECT_EQ(LitWidth(360), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Zoom, RenderCameraSize, ::testing::Values(SizeCase{5, 72}, SizeCase{2.5f, 144}, SizeCase{10, 36},
                                                             SizeCase{3, 120}),
                         [](const auto& info) { return "size" + test::NamePart(info.param.orthographicSize); });

TEST_F(RenderSprites, SizeOverrideSetsTheWorldSize) {
  SpriteRenderer* s = Sprite("white");
  // Replaces the one unit the 64-pixel frame would give: 2 units are 144 pixels across and 0.5
  // units are 36 pixels down.
  s->size = {2, 0.5f};
  Draw();
  EXPECT_EQ(LitWidth(360), 144);
  int tall = 0;
  for (int y = 0; y < 720; ++y) tall += !(At(640, y) == kBlack);
  EXPECT_EQ(tall, 36);
}

TEST_F(RenderSprites, CameraPositionMovesTheView) {
  camObj->transform().localPosition = {2, -1};
  Sprite("green");
  Draw();
  // With the camera at (2, -1) the sprite at the origin appears 2 units left and 1 unit up, which
  // is 144 and 72 pixels from the centre.
  EXPECT_EQ(At(640 - 144, 360 - 72), kGreen);
  EXPECT_EQ(At(640, 360), kBlack);
}

TEST_F(RenderSprites, ColourTintsAndAlphaBlends) {
  SpriteRenderer* s = Sprite("white");
  s->color = {1, 0, 0, 1};
  Sprite("white", {3, 0})->color = {1, 1, 1, 0.5f};
  Draw();
  EXPECT_EQ(At(640, 360), kRed);
  const Pixel half = At(640 + 216, 360);
  // White at half alpha over black is about 128. The margin of 2 is for rounding, and equal red
  // and blue show that no tint crept in.
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_EQ(half.r, half.b);
}

TEST_F(RenderSprites, GlowMaterialIsBrighter) {
  Sprite("grey", {-2, 0});
  Sprite("grey", {2, 0})->material = "Glow";
  Draw();
  const Pixel plain = At(640 - 144, 360), glow = At(640 + 144, 360);
  // Compared with the same grey frame without the material, so the test depends on the difference
  // and not on the exact look of the glow.
  EXPECT_GT(glow.r, plain.r + 40);
  EXPECT_GE(glow.r, glow.b);  // a warm light
}

TEST_F(RenderSprites, BackgroundColourClearsTheFrame) {
  cam->backgroundColor = {0, 0, 1, 1};
  Draw();
  EXPECT_EQ(At(5, 5), kBlue);
}

TEST_F(RenderSprites, DisabledOrInactiveSpritesDoNotDraw) {
  Sprite("red")->SetEnabled(false);
  Sprite("blue", {2, 0})->gameObject()->SetActive(false);
  Draw();
  EXPECT_EQ(LitWidth(360), 0);
}

TEST_F(RenderSprites, MissingAtlasOrFrameDrawsNothingAndWarnsOnce) {
  int warnings = 0;
  // The sink holds a reference to the local counter, so the old one has to be back before this
  // test returns.
  LogSink old = SetLogSink([&](LogLevel level, const std::string&) { warnings += level == LogLevel::Warning; });
  Sprite("no such frame");
  SpriteRenderer* s = Sprite("red", {3, 0});
  s->atlas = "no_such_atlas";
  Draw();
  Draw();
  SetLogSink(old);
  // One warning for the missing frame and one for the missing atlas. Two frames were drawn, so a
  // warning for every draw would give 4.
  EXPECT_EQ(warnings, 2);
  EXPECT_EQ(LitWidth(360), 0);
}

TEST_F(RenderSprites, PreparedImagesMatchTheFirstDirectDraw) {
  // Scaled (72 px for 64), mirrored and tinted: the first frame draws directly, later
  // frames from prepared copies; every frame must look the same.
  SpriteRenderer* a = Sprite("ramp", {-2, 0});
  // Negative scale, stretching and a see-through tint together, so that a prepared copy has to
  // repeat each of them: 1.5 units make it 108 pixels wide, mirrored.
  a->transform().localScale = {-1.5f, 1};
  a->color = {1, 0.5f, 0.25f, 0.8f};
  Sprite("bands", {2, 0})->transform().localScale = {1, -1};
  Sprite("grey", {0, 0});
  SpriteRenderer* faded = Sprite("halves", {0.4f, 0});  // opaque frame, see-through tint
  faded->transform().localScale = {1.3f, 1.3f};
  faded->color = {0.5f, 1, 1, 0.6f};
  std::vector<std::vector<Pixel>> frames;
  for (int f = 0; f < 3; ++f) {
    Draw();
    std::vector<Pixel> row;
    // Three rows through the sprites, the middle one where the two colours of "bands" meet. The
    // columns 400 to 899 take in all four sprites.
    for (int y : {330, 360, 390})
      for (int x = 400; x < 900; ++x) row.push_back(At(x, y));
    frames.push_back(row);
  }
  // Shows that prepared copies really were in use; otherwise the comparison would only set direct
  // draws against each other.
  EXPECT_GT(Display::Stats().prepared, 0);
  for (int f = 1; f < 3; ++f) {
    int differing = 0;
    // Exact equality, with no tolerance: a change of even one step would flicker between the first
    // frame and the next.
    for (size_t i = 0; i < frames[0].size(); ++i) differing += !(frames[0][i] == frames[f][i]);
    EXPECT_EQ(differing, 0) << "frame " << f;
  }
}

TEST_F(RenderSprites, BoundsCoverTheDrawnFrame) {
  SpriteRenderer* s = Sprite("white", {1, 2});
  s->transform().localScale = {-2, 1};
  // Works without a Draw. The negative scale must not give a negative width: the box runs from x 0
  // to 2 and from y 1.5 to 2.5.
  const Rect b = s->Bounds();
  EXPECT_FLOAT_EQ(b.Width(), 2);
  EXPECT_FLOAT_EQ(b.Height(), 1);
  EXPECT_FLOAT_EQ(b.Center().x, 1);
  EXPECT_FLOAT_EQ(b.Center().y, 2);
}

TEST_F(RenderSprites, SavePngWritesTheFrame) {
  Sprite("green");
  Draw();
  const auto path = std::filesystem::temp_directory_path() / "wg_render_test_frame.png";
  ASSERT_TRUE(Display::SavePNG(path.string()));
  SDL_Surface* img = IMG_Load(path.string().c_str());
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->w, 1280);
  EXPECT_EQ(img->h, 720);
  // The loaded PNG may have another pixel layout, so it is converted to 32 bits before being read
  // as Uint32.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGB888, 0);
  // The pitch is in bytes and is divided by 4 to count in pixels: row 360, column 640, the centre
  // of the picture.
  const Uint32 centre = static_cast<Uint32*>(rgb->pixels)[360 * rgb->pitch / 4 + 640];
  EXPECT_EQ(centre & 0xFFFFFF, 0x00FF00u);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(img);
  std::filesystem::remove(path);
}

TEST_F(RenderSprites, SameSceneSamePixels) {
  Sprite("ramp", {0.3f, 0.2f})->transform().localRotation = 30;
  Sprite("halves", {-1, 1})->transform().localScale = {-1.3f, 0.7f};
  Draw();
  std::vector<Pixel> first;
  for (int x = 500; x < 780; ++x) first.push_back(At(x, 350));
  // The scene stays as it is while the display is closed and opened again, so the second picture
  // is made by a new display.
  Display::Close();
  ASSERT_TRUE(Display::Open(DisplayMode{}));
  Draw();
  std::vector<Pixel> second;
  for (int x = 500; x < 780; ++x) second.push_back(At(x, 350));
  EXPECT_EQ(first, second);
}

// A backdrop whose bottom rows are solid across the view hides what is behind them, which
// is then drawn only above them; the picture is the same as if all were drawn.
struct HillCase {
  const char* name;
  float scaleX, scaleY, alpha;
  Pixel at500, at650;  // at x 640
  bool halves = false;  // two hills side by side, meeting at x 640
};

void PrintTo(const HillCase& c, std::ostream* os) { *os << c.name; }

class RenderOcclusion : public RenderSprites, public ::testing::WithParamInterface<HillCase> {};

// "hill": its upper half green at half alpha, its lower half solid blue.
void RegisterHill() {
  // The frame is see-through above and solid below, so the sky has to be drawn behind the upper
  // half even where the lower half hides it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  Paint(s, 0, 0, 64, 32, 0x8000FF00);
  Paint(s, 0, 32, 64, 32, 0xFF0000FF);
  Atlas::Register("hill_test", s, {{"hill", 0, 0, 64, 64}}, 64);
}

TEST_P(RenderOcclusion, WhatASolidBackdropHidesIsNotSeenAndTheRestIsUnchanged) {
  const HillCase& c = GetParam();
  RegisterHill();
  SpriteRenderer* sky = Sprite("red");
  // 20 by 12 units is 1440 by 864 pixels, more than the view, so red shows wherever nothing covers
  // it.
  sky->transform().localScale = {20, 12};
  // Two hills of 10 units are centred at -5 and 5 and meet at x 640. Neither spans the view alone,
  // and the pixels read lie right at the joint.
  for (float x : c.halves ? std::vector<float>{-c.scaleX / 2, c.scaleX / 2} : std::vector<float>{0}) {
    SpriteRenderer* hill = Sprite("hill", {x, -3});  // its lower edge on the view's
    hill->atlas = "hill_test";
    hill->sortingOrder = 1;
    hill->transform().localScale = {c.scaleX, c.scaleY};
    // Below 1 even the lower half is see-through, so the sky must still be drawn behind it.
    hill->color.a = c.alpha;
  }
  for (int frame = 0; frame < 3; ++frame) {  // direct, then prepared
    Draw();
    auto near = [](Pixel a, Pixel b) {
      return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    // Row 200 is above every hill, which start at 432, so this pixel must stay plain sky.
    EXPECT_EQ(At(640, 200), kRed) << "frame " << frame;
    EXPECT_PRED2(near, At(640, 500), c.at500) << "frame " << frame;
    EXPECT_PRED2(near, At(640, 650), c.at650) << "frame " << frame;
    // The view is 1280 / 72, about 17.8 units wide. A hill of 10 units covers x 280 to 1000, so at
    // x 20 the sky must be there down to the lower rows.
    if (c.scaleX < 18 && !c.halves) {
      EXPECT_EQ(At(20, 650), kRed) << "beside a narrow hill, frame " << frame;
    }
  }
}

// Alpha 128 of 255 leaves 127 of the red and gives 128 of the green. The faded hill halves that
// again to about a quarter, hence 191 and 64 in its row, and its blue half becomes an even mix
// with red.
constexpr Pixel kGreenOverRed{127, 128, 0}, kHalfBlueOverRed{128, 0, 127};
INSTANTIATE_TEST_SUITE_P(Hills, RenderOcclusion,
                         ::testing::Values(HillCase{"acrossTheView", 20, 4, 1, kGreenOverRed, kBlue},
                                           HillCase{"narrowerThanTheView", 10, 4, 1, kGreenOverRed, kBlue},
                                           HillCase{"faded", 20, 4, 0.5f, Pixel{191, 64, 0}, kHalfBlueOverRed},
                                           HillCase{"upsideDown", 20, -4, 1, kBlue, kGreenOverRed},
                                           HillCase{"twoSideBySide", 10, 4, 1, kGreenOverRed, kBlue, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
