// Tile maps: cells at known pixels, blocks that meet without gaps, and redraws on change.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "tests/support/Pixels.h"

using namespace wg;

namespace {

using wg::test::kRed, wg::test::kBlue, wg::test::kBlack, wg::test::kWhite;

// 64x64 tiles: "red", "blue", "white" and "top" (its upper half clear, lower half white).
void RegisterTiles() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4 * 66, 66, 32, SDL_PIXELFORMAT_ARGB8888);
  const Uint32 colours[] = {0xFFFF0000, 0xFF0000FF, 0xFFFFFFFF};
  for (int i = 0; i < 3; ++i) {
    SDL_Rect r{1 + i * 66, 1, 64, 64};
    SDL_FillRect(s, &r, colours[i]);
  }
  SDL_Rect half{1 + 3 * 66, 33, 64, 32};
  SDL_FillRect(s, &half, 0xFFFFFFFF);
  std::vector<AtlasFrame> frames;
  const char* names[] = {"red", "blue", "white", "top"};
  for (int i = 0; i < 4; ++i) frames.push_back({names[i], 1 + i * 66, 1, 64, 64});
  Atlas::Register("tiles_test", s, frames);
}

// A map's first frame at a cell size draws its cells one by one, the next its blocks.
constexpr const char* kFrames[] = {" (cells)", " (blocks)"};

class RenderTilemap : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTiles();
    ASSERT_TRUE(Display::Open(DisplayMode{}));
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    GameObject* go = scene.CreateObject("Ground");
    map = go->AddComponent<Tilemap>();
    map->atlas = "tiles_test";
    map->frames = {"red", "blue", "white", "top"};
  }
  void TearDown() override { Display::Close(); }

  // A checkerboard of red and blue, `w` x `h`, its top-left corner at `corner`.
  void Checker(int w, int h, Vec2 corner) {
    map->width = w, map->height = h;
    map->tiles.clear();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) map->tiles.push_back(1 + (x + y) % 2);
    map->transform().localPosition = corner;
  }
  // Screen pixel at the centre of cell (x, y) of a map whose corner is at world `corner`,
  // its cells `cell` world units wide.
  static Vec2 CellCentre(Vec2 corner, int x, int y, float cell = 1) {
    return {640 + (corner.x + (x + 0.5f) * cell) * 72, 360 - (corner.y - (y + 0.5f) * cell) * 72};
  }
  Pixel At(Vec2 p) { return Display::ReadPixel(int(p.x), int(p.y)); }

  Scene scene;
  Tilemap* map = nullptr;
};

TEST_F(RenderTilemap, CellsHangDownAndRightOfTheCorner) {
  const Vec2 corner{-8, 4};
  Checker(20, 18, corner);  // wider and taller than one 16-cell block
  map->transform().localScale = {0.5f, 0.5f};
  for (const char* frame : kFrames) {
    Display::Render(scene);
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {15, 3}, {16, 3}, {19, 7}, {16, 17}, {19, 16}})
      EXPECT_EQ(At(CellCentre(corner, x, y, 0.5f)), (x + y) % 2 ? kBlue : kRed) << x << "," << y << frame;
    EXPECT_EQ(At(CellCentre(corner, -1, 0, 0.5f)), kBlack) << frame;
    EXPECT_EQ(At(CellCentre(corner, 0, -1, 0.5f)), kBlack) << frame;
    EXPECT_EQ(At(CellCentre(corner, 20, 0, 0.5f)), kBlack) << frame;
    EXPECT_EQ(At(CellCentre(corner, 0, 18, 0.5f)), kBlack) << frame;
  }
}

TEST_F(RenderTilemap, NeighbouringCellsAndBlocksMeetWithoutGaps) {
  Checker(40, 10, {-20.3f, 4.6f});  // off the pixel grid
  for (const char* frame : kFrames) {
    Display::Render(scene);
    for (int y = 60; y < 700; y += 37)
      for (int x = 0; x < 1280; ++x) ASSERT_FALSE(Display::ReadPixel(x, y) == kBlack) << x << "," << y << frame;
  }
}

// While the camera zooms, each frame's cells are drawn one by one; blocks are made once a
// size holds, and never at a size where one block would outgrow its use.
TEST_F(RenderTilemap, AZoomDrawsTheSameCellsAsTheBlocksAfterIt) {
  const Vec2 corner{-10.3f, 5.6f};
  Checker(30, 30, corner);  // covers the view at every scale below
  for (float scale : {1.0f, 1.0f, 1.1f, 1.25f, 1.25f, 3.0f, 3.0f}) {
    map->transform().localScale = {scale, scale};
    Display::Render(scene);
    for (Vec2 screen : {Vec2{640, 360}, Vec2{100, 80}, Vec2{1200, 650}, Vec2{333, 555}}) {
      const Vec2 world{(screen.x - 640) / 72, (360 - screen.y) / 72};
      const int x = int(std::floor((world.x - corner.x) / scale)), y = int(std::floor((corner.y - world.y) / scale));
      EXPECT_EQ(At(screen), (x + y) % 2 ? kBlue : kRed) << screen.x << "," << screen.y << " at " << scale;
    }
    for (int py = 0; py < 720; py += 53)
      for (int px = 0; px < 1280; ++px)
        ASSERT_FALSE(Display::ReadPixel(px, py) == kBlack) << px << "," << py << " at " << scale;
  }
}

TEST_F(RenderTilemap, EmptyCellsAndClearPixelsShowWhatIsBehind) {
  map->width = 2, map->height = 1;
  map->tiles = {0, 4};
  map->transform().localPosition = {0, 1};
  Display::Render(scene);
  EXPECT_EQ(At(CellCentre({0, 1}, 0, 0)), kBlack);
  EXPECT_EQ(Display::ReadPixel(640 + 72 + 36, 360 - 72 + 10), kBlack);  // the clear upper half
  EXPECT_EQ(Display::ReadPixel(640 + 72 + 36, 360 - 72 + 60), kWhite);
}

TEST_F(RenderTilemap, ChangedTilesAndColourShowOnTheNextFrame) {
  Checker(3, 3, {0, 0});
  Display::Render(scene);
  EXPECT_EQ(At(CellCentre({0, 0}, 1, 1)), kRed);
  map->tiles[4] = 3;
  Display::Render(scene);
  EXPECT_EQ(At(CellCentre({0, 0}, 1, 1)), kWhite);
  map->color = {0, 0, 1, 1};
  Display::Render(scene);
  EXPECT_EQ(At(CellCentre({0, 0}, 1, 1)), kBlue);
  EXPECT_EQ(At(CellCentre({0, 0}, 0, 0)), kBlack);  // red under a blue tint
}

TEST_F(RenderTilemap, ScaledRotatedOrMirroredMapsStillDraw) {
  Checker(4, 4, {0, 0});
  map->transform().localScale = {0.5f, 0.5f};
  Display::Render(scene);
  EXPECT_EQ(Display::ReadPixel(640 + 18, 360 + 18), kRed);
  EXPECT_EQ(Display::ReadPixel(640 + 54, 360 + 18), kBlue);
  map->transform().localScale = {-1, 1};  // mirrored: cells go left
  Display::Render(scene);
  EXPECT_EQ(Display::ReadPixel(640 - 36, 360 + 36), kRed);
  EXPECT_EQ(Display::ReadPixel(640 - 108, 360 + 36), kBlue);
  map->transform().localScale = {1, 1};
  map->transform().localRotation = 90;  // rows now run to the right
  Display::Render(scene);
  EXPECT_EQ(Display::ReadPixel(640 + 36, 360 - 36), kRed);
  EXPECT_EQ(Display::ReadPixel(640 + 108, 360 - 36), kBlue);
}

TEST_F(RenderTilemap, SortsWithSpritesByLayer) {
  Checker(2, 2, {-1, 1});
  auto* s = scene.CreateObject("Hero")->AddComponent<SpriteRenderer>();
  s->atlas = "tiles_test", s->frame = "white", s->sortingLayer = "Characters";
  map->sortingLayer = "Ground";
  Display::Render(scene);
  EXPECT_EQ(Display::ReadPixel(640, 360), kWhite);
  map->sortingLayer = "Foreground";
  Display::Render(scene);
  EXPECT_FALSE(Display::ReadPixel(640, 360) == kWhite);
}

TEST(RenderTilemapCells, AtIsSafeOutsideTheGridAndTheData) {
  Tilemap m;
  m.width = 3, m.height = 2;
  m.tiles = {1, 2, 3, 4};  // shorter than 3 x 2
  EXPECT_EQ(m.At(2, 0), 3);
  EXPECT_EQ(m.At(0, 1), 4);
  EXPECT_EQ(m.At(2, 1), 0);
  EXPECT_EQ(m.At(-1, 0), 0);
  EXPECT_EQ(m.At(3, 0), 0);
  EXPECT_EQ(m.LocalBounds(), (Rect{0, -2, 3, 0}));
}

}  // namespace
