// What the renderer keeps of its sheets: frames cut on first draw, sheets let go when
// idle and read again for a new frame, and big draws in tiles that show like one draw.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetPaths.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

using namespace wg;
namespace fs = std::filesystem;

namespace {

// The colour goes to SDL_FillRect unmapped, which works because the sheet is ARGB8888 and the
// value already has that layout.
void PaintRect(SDL_Surface* s, int x, int y, int w, int h, Uint32 argb) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, argb);
}

// art/sheet.png with three 64x64 frames: "red", "blue" and "ramp" (grey x * 4 across x).
void WriteSheet(const fs::path& art) {
  fs::create_directories(art);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 192, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  PaintRect(s, 0, 0, 64, 64, 0xFFFF0000);
  PaintRect(s, 64, 0, 64, 64, 0xFF0000FF);
  // Multiplying by 0x010101 copies one byte into red, green and blue: x = 10 gives 40, or
  // 0x282828. The last column gives 252, so nothing spills into the next channel.
  for (int x = 0; x < 64; ++x) PaintRect(s, 128 + x, 0, 1, 64, 0xFF000000u | (x * 4 * 0x010101u));
  ASSERT_EQ(IMG_SavePNG(s, (art / "sheet.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  std::ofstream(art / "sheet.json") << R"({"frames": [
    {"filename": "red", "frame": {"x": 0, "y": 0, "w": 64, "h": 64}},
    {"filename": "blue", "frame": {"x": 64, "y": 0, "w": 64, "h": 64}},
    {"filename": "ramp", "frame": {"x": 128, "y": 0, "w": 64, "h": 64}}],
    "meta": {"ppu": 64}})";
}

// Gives each test its own folder with a freshly painted sheet, an open display, and a scene with a
// black-backed camera and one sprite showing "red".
class RenderAtlasMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterised tests contain '/', which would split the folder name into nested
    // folders.
    std::replace(test.begin(), test.end(), '/', '_');
    root_ = fs::temp_directory_path() /
            ("wg_atlas_memory_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + test);
    fs::remove_all(root_);
    WriteSheet(root_ / "generated" / "art");
    fs::create_directories(root_ / "source");
    AssetPaths::SetRoots(root_ / "source", root_ / "generated");
    ASSERT_TRUE(Display::Open(DisplayMode{}));
    GameObject* camObj = scene.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>()->backgroundColor = Color::Black();
    GameObject* go = scene.CreateObject("Sprite");
    sprite = go->AddComponent<SpriteRenderer>();
    sprite->atlas = "sheet";
    sprite->frame = "red";
  }
  void TearDown() override {
    Display::Close();
    fs::remove_all(root_);
  }

  // Only rendering advances here, scene.Frame is never called, so the idle times in these tests
  // are counted in draws.
  void Draw(int frames = 1) {
    for (int i = 0; i < frames; ++i) Display::Render(scene);
  }
  // Looked up afresh on each call, so no test holds on to an atlas across Atlas::ClearAll.
  const Atlas& Sheet() { return *Atlas::Get("sheet"); }

  Scene scene;
  SpriteRenderer* sprite = nullptr;
  fs::path root_;
};

TEST_F(RenderAtlasMemory, AnIdleSheetIsLetGoAndReadAgainForANewFrame) {
  Draw();
  // The middle of the 1280 x 720 view; camera and sprite both stand at the origin, so the sprite
  // covers it.
  const Pixel red = Display::ReadPixel(640, 360);
  EXPECT_EQ(red, (Pixel{255, 0, 0}));
  EXPECT_TRUE(Sheet().Decoded());

  Draw(int(Atlas::kSheetIdleFrames) + 2);
  EXPECT_FALSE(Sheet().Decoded()) << "no new frame was cut: the sheet goes";
  EXPECT_EQ(Display::ReadPixel(640, 360), red) << "a frame already cut draws without its sheet";

  // "blue" has not been drawn yet, so there is no cut copy to fall back on and the sheet must be
  // read again.
  sprite->frame = "blue";
  Draw();
  EXPECT_TRUE(Sheet().Decoded());
  EXPECT_EQ(Display::ReadPixel(640, 360), (Pixel{0, 0, 255}));
  sprite->frame = "red";
  Draw(2);
  EXPECT_EQ(Display::ReadPixel(640, 360), red);
}

TEST_F(RenderAtlasMemory, AFrameNotDrawnForLongIsLetGoAndCutAgainWhenDrawn) {
  Draw();
  // This reference is kept while the frame's pixels are dropped and cut again: the record of a
  // frame outlives its image.
  const AtlasFrame& red = *Sheet().Find("red");
  const uint64_t firstId = Sheet().Image(red).id;
  sprite->frame = "blue";
  Draw(2);
  // After two draws without it, "red" is still held.
  EXPECT_FALSE(Sheet().NeedsSheet(red));
  // The sum allows for the full idle time and then a whole sweep interval, since a frame may come
  // due just after a sweep.
  Draw(int(Atlas::kFrameIdleFrames + Atlas::kFrameSweepEvery));
  EXPECT_TRUE(Sheet().NeedsSheet(red)) << "neither the frame nor its sheet is kept";
  EXPECT_FALSE(Sheet().NeedsSheet(*Sheet().Find("blue"))) << "the frame drawn all along stays";
  sprite->frame = "red";
  Draw();
  EXPECT_EQ(Display::ReadPixel(640, 360), (Pixel{255, 0, 0}));
  EXPECT_NE(Sheet().Image(red).id, firstId) << "new pixels, a new name for the caches";
}

TEST_F(RenderAtlasMemory, AFrameCutFromASheetReadAgainHasTheSamePixels) {
  const AtlasFrame* ramp = Sheet().Find("ramp");
  ASSERT_NE(ramp, nullptr);
  // A copy owned by this test, because the library's own surface can't be relied on after
  // ClearAll. It is freed at the end.
  SDL_Surface* first = SDL_DuplicateSurface(Sheet().Image(*ramp).surface);
  Draw(int(Atlas::kSheetIdleFrames) + 2);
  ASSERT_FALSE(Sheet().Decoded());

  // A fresh library reads the sheet again and cuts the frame anew.
  Atlas::ClearAll();
  // Found again rather than reusing `ramp`, which points into the library that was just cleared.
  const AtlasFrame* again = Sheet().Find("ramp");
  SDL_Surface* second = Sheet().Image(*again).surface;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(first->w, second->w);
  ASSERT_EQ(first->h, second->h);
  // Compared row by row, four bytes a pixel: the pitch may include padding, whose content doesn't
  // matter and may differ.
  for (int y = 0; y < first->h; ++y)
    EXPECT_EQ(std::memcmp(static_cast<Uint8*>(first->pixels) + y * first->pitch,
                          static_cast<Uint8*>(second->pixels) + y * second->pitch, size_t(first->w) * 4),
              0)
        << "row " << y;
  SDL_FreeSurface(first);
}

struct BigDrawCase {
  const char* name;
  float worldWidth;  // of the ramp, in units (72 pixels a unit at the default size)
  bool flipX;
};

// googletest picks this up to show a case by its name in failure messages instead of as raw bytes.
void PrintTo(const BigDrawCase& c, std::ostream* os) { *os << c.name; }

class RenderBigDraws : public RenderAtlasMemory, public ::testing::WithParamInterface<BigDrawCase> {};

// Each column shows the source column nearest under it, first drawn and once prepared.
TEST_P(RenderBigDraws, ShowTheSourceColumnUnderEachPixel) {
  const BigDrawCase& c = GetParam();
  sprite->frame = "ramp";
  // 10 units at 72 pixels fill the height of 720, so the sampled row y = 360 lies well inside the
  // sprite.
  sprite->size = {c.worldWidth, 10};
  sprite->flipX = c.flipX;
  const float width = c.worldWidth * 72, left = 640 - width / 2;
  for (int pass = 0; pass < 3; ++pass) {
    Draw();
    for (int x = 0; x < 1280; x += 7) {
      // Position of the pixel's centre across the sprite, from 0 to 1. At twice the view, width is
      // 2560 and left is -640, so x = 0 gives 640.5 / 2560 = 0.25, which is source column 16.
      const float u = (float(x) + 0.5f - left) / width;
      // Narrow draws leave background at the sides: half the view covers only x 320 to 960.
      if (u < 0 || u >= 1) continue;
      const float column = (c.flipX ? 1 - u : u) * 64;
      // Undoes the ramp, where grey is column * 4. Whole columns are compared with a fractional
      // one, hence the tolerance of 1.
      const int shown = Display::ReadPixel(x, 360).r / 4;
      EXPECT_NEAR(float(shown), column, 1.0f) << "pass " << pass << " x " << x;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderBigDraws,
                         ::testing::Values(BigDrawCase{"viewWide", 1280.0f / 72, false},
                                           BigDrawCase{"twiceTheView", 2560.0f / 72, false},
                                           BigDrawCase{"twiceTheViewMirrored", 2560.0f / 72, true},
                                           BigDrawCase{"halfTheView", 640.0f / 72, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
