// A busy level frame on the headless software renderer at 1280x720: a background and a
// parallax layer, 2,000 ground tiles in view, 40 animated characters (half of them facing
// left), 200 particles and a HUD canvas with texts, outlines, bars and buttons. The art is
// made here (opaque tiles with soft tops, round characters with soft rims), so the figure
// does not depend on what the art generator drew.
//
// BM_BusyLevelFrame draws the tiles as one Tilemap, as levels do; BM_BusyLevelFrameTileSprites
// draws them as 2,000 separate sprites, for comparison. BM_Level1Frame draws the game's own
// first level two seconds in, with its generated art, when the build has them.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/UIRect.h"
#include "game/GameSetup.h"

namespace {

using namespace wg;

constexpr int kCharFrames = 8;
// 72 columns of a quarter unit make 18 units, just wider than the view of about 17.8, so the
// ground reaches both sides.
constexpr int kTileColumns = 72, kTileRows = 28;  // 2,016 tiles of a quarter unit

// Each part must be 0 to 255: nothing is masked, so a larger value would spill into its neighbour.
Uint32 Argb(int a, int r, int g, int b) { return Uint32(a) << 24 | Uint32(r) << 16 | Uint32(g) << 8 | Uint32(b); }

SDL_Surface* NewSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

// The pitch is in bytes and a pixel is four bytes, so pitch / 4 is the row length in pixels,
// padding included. Valid only for the 32-bit surfaces of NewSurface, and x and y are not checked.
void Put(SDL_Surface* s, int x, int y, Uint32 c) {
  static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = c;
}

void RegisterBackground() {
  SDL_Surface* sky = NewSurface(1280, 720);
  // The divisors keep the gradient in byte range: the last row, 719, gives 129, 179, 191.
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) Put(sky, x, y, Argb(255, 40 + y / 8, 60 + y / 6, 120 + y / 10));
  Atlas::Register("bench_sky", sky, {{"sky", 0, 0, 1280, 720}});
  SDL_Surface* hills = NewSurface(1280, 360);
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 1280; ++x) {
      const float top = 180 + 60 * std::sin(x * 0.01f);
      // The distance below the ridge, clamped to 0..1, serves as coverage. With the ridge at
      // 180.4, row 180 is clear, row 181 is about 0.6 opaque and row 182 is solid, which gives a
      // one-pixel soft edge.
      const float a = Clamp01(y - top);
      Put(hills, x, y, Argb(int(a * 255), 30, 70 + y / 8, 40));
    }
  Atlas::Register("bench_hills", hills, {{"hills", 0, 0, 1280, 360}});
}

// Four 16x16 ground tiles: three solid, one grass top with a see-through edge.
void RegisterTiles() {
  // Each 16-pixel tile sits in an 18-pixel cell, leaving an unwritten pixel on every side to keep
  // neighbours apart. Tile 2, for example, starts at x = 1 + 2 * 18 = 37.
  SDL_Surface* s = NewSurface(4 * 18, 18);
  std::vector<AtlasFrame> frames;
  for (int t = 0; t < 4; ++t) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // A fixed pattern between 90 and 129 instead of random noise, so every run draws the same
        // pixels.
        const int shade = 90 + ((x * 7 + y * 13 + t * 29) % 40);
        // The top three rows of tile 3 get alpha 0, 80 and 160, so that tile needs blending while
        // the others are opaque.
        const int a = t == 3 && y < 3 ? 80 * y : 255;
        Put(s, 1 + t * 18 + x, 1 + y, Argb(a, shade, shade * 3 / 4, shade / 2));
      }
    frames.push_back({"tile/" + std::to_string(t), 1 + t * 18, 1, 16, 16});
  }
  Atlas::Register("bench_tiles", s, frames);
}

// Characters: 128x128 frames, a body of about half the frame with a soft rim.
void RegisterCharacters() {
  SDL_Surface* s = NewSurface(kCharFrames * 130, 130);
  std::vector<AtlasFrame> frames;
  for (int f = 0; f < kCharFrames; ++f) {
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        // An ellipse with radii 40 and 56 whose centre sways up to 4 pixels sideways. Eight steps
        // of 0.8 radians come to 6.4, close to a full turn, so the last frame leads back smoothly
        // into the first.
        const float dx = (x - 64.0f - 4 * std::sin(f * 0.8f)) / 40.0f, dy = (y - 70.0f) / 56.0f;
        // The factor 12 confines the soft rim to the outer twelfth of the radius: at 0.95 of the
        // radius alpha is 0.6, and inside about 0.92 it is fully opaque.
        const float a = Clamp01((1 - std::sqrt(dx * dx + dy * dy)) * 12);
        Put(s, 1 + f * 130 + x, 1 + y, Argb(int(a * 255), 220, 120 + f * 10, 60));
      }
    frames.push_back({"Walk/" + std::to_string(f), 1 + f * 130, 1, 128, 128});
  }
  Atlas::Register("bench_chars", s, frames);
}

// The atlas and frame names must match those registered above. The object is returned so callers
// can resize or flip it.
GameObject* SpriteObject(Scene& scene, const std::string& atlas, const std::string& frame, Vec2 pos,
                         const std::string& layer) {
  GameObject* go = scene.CreateObject(frame);
  go->transform().localPosition = pos;
  auto* s = go->AddComponent<SpriteRenderer>();
  s->atlas = atlas, s->frame = frame, s->sortingLayer = layer;
  return go;
}

void TilesAsMap(Scene& scene) {
  GameObject* go = scene.CreateObject("Ground");
  go->transform().localPosition = {-9, 2.125f};  // the top-left corner
  // Tiles are one unit before scaling, so this makes them a quarter unit and the map spans x from
  // -9 to 9.
  go->transform().localScale = {0.25f, 0.25f};
  auto* map = go->AddComponent<Tilemap>();
  map->atlas = "bench_tiles";
  map->frames = {"tile/0", "tile/1", "tile/2", "tile/3"};
  map->width = kTileColumns, map->height = kTileRows;
  // Stored row by row from the top, so row 0 is the grass. Values are one above the index in
  // frames: 4 means tile/3, and 1 to 3 are the solid tiles.
  for (int r = 0; r < kTileRows; ++r)
    for (int c = 0; c < kTileColumns; ++c) map->tiles.push_back(r == 0 ? 4 : 1 + (r + c) % 3);
}

void TilesAsSprites(Scene& scene) {
  for (int r = 0; r < kTileRows; ++r)
    for (int c = 0; c < kTileColumns; ++c) {
      // Rows run upward here, unlike in the map, so the grass belongs to the last row. Kinds are
      // direct frame numbers, 0 to 3.
      const int kind = r == kTileRows - 1 ? 3 : (r + c) % 3;
      SpriteObject(scene, "bench_tiles", "tile/" + std::to_string(kind), {-8.875f + c * 0.25f, -4.875f + r * 0.25f},
                   "Ground");
    }
}

// The pointers added to animated belong to the scene's objects and must not be used after the
// scene is gone.
void BuildWorld(Scene& scene, std::vector<SpriteRenderer*>& animated, bool tileSprites) {
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  // The view in world units at 72 pixels per unit: 720 / 72 gives the height of 10. The sky is
  // stretched to exactly this size, and the hills to its lower half.
  const float vw = 1280.0f / 72, vh = 10;
  SpriteObject(scene, "bench_sky", "sky", {0, 0}, "Background")->GetComponent<SpriteRenderer>()->size = {vw, vh};
  SpriteObject(scene, "bench_hills", "hills", {0, -2.5f}, "Background")->GetComponent<SpriteRenderer>()->size = {vw, vh / 2};
  if (tileSprites) TilesAsSprites(scene);
  else TilesAsMap(scene);
  for (int i = 0; i < 40; ++i) {
    // Four rows of ten, with i / 10 as whole-number division: i = 37 is column 7, row 3, at x =
    // 4.6, y = 4.
    GameObject* go = SpriteObject(scene, "bench_chars", "Walk/0", {-8 + (i % 10) * 1.8f, 2.2f + (i / 10) * 0.6f}, "Characters");
    if (i % 2) go->transform().localScale = {-1, 1};
    animated.push_back(go->GetComponent<SpriteRenderer>());
  }
  for (int i = 0; i < 4; ++i) {
    auto* ps = scene.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    ps->transform().localPosition = {-6 + i * 4.0f, 0};
    // 50 a second living one second settles at 50 particles, which is also the cap, so the four
    // emitters together hold 200.
    ps->rate = 50, ps->lifetime = 1, ps->maxParticles = 50, ps->spreadAngle = 90;
    // Every other emitter is additive, so both ways of blending are part of the cost.
    ps->startSize = 0.25f, ps->endSize = 0.05f, ps->additive = i % 2 == 0;
    ps->startColor = {1, 0.8f, 0.3f, 1}, ps->endColor = {1, 0.3f, 0.1f, 0};
  }
}

// One point serves as both anchors and the pivot, so the box keeps its given size and pos is
// measured from that point of the parent. Anchor {1, 1} with {-20, -20} lies 20 in from the top
// right corner.
GameObject* UiBox(Scene& scene, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, Color color) {
  GameObject* go = scene.CreateObject("Box", parent);
  auto* r = go->AddComponent<UIRect>();
  r->anchorMin = r->anchorMax = r->pivot = anchor;
  r->anchoredPosition = pos, r->sizeDelta = size;
  go->AddComponent<Image>()->color = color;
  return go;
}

void Label(Scene& scene, GameObject* parent, const std::string& text) {
  GameObject* go = scene.CreateObject("Text", parent);
  auto* r = go->AddComponent<UIRect>();
  // Anchors at opposite corners with no extra size make the text fill its parent box, whatever
  // that measures.
  r->anchorMin = {0, 0}, r->anchorMax = {1, 1}, r->sizeDelta = {0, 0};
  auto* t = go->AddComponent<Text>();
  t->text = text, t->fontSize = 28, t->alignment = "MiddleCenter", t->bold = true;
  // Two outlines at different distances, so each label costs more than its plain text.
  for (float d : {2.0f, 1.0f}) {
    auto* o = go->AddComponent<Outline>();
    o->effectColor = {0, 0, 0, 1}, o->effectDistance = {d, -d};
  }
}

void BuildHud(Scene& scene) {
  GameObject* hud = scene.CreateObject("Information");
  hud->AddComponent<Canvas>()->renderMode = "ScreenSpaceCamera";
  Label(scene, UiBox(scene, hud, {0, 1}, {20, -20}, {220, 50}, {0, 0, 0, 0.5f}), "x 1234");
  Label(scene, UiBox(scene, hud, {0, 1}, {260, -20}, {160, 50}, {0, 0, 0, 0.5f}), "3 / 7");
  Label(scene, UiBox(scene, hud, {1, 1}, {-20, -20}, {160, 50}, {0, 0, 0, 0.5f}), "Lv 12");
  GameObject* life = UiBox(scene, hud, {0, 1}, {20, -90}, {300, 24}, {0.2f, 0.2f, 0.2f, 1});
  // Anchored and pivoted at its left edge, the bar shrinks towards the left when scaled: 0.7 of
  // 300 leaves 210 filled.
  UiBox(scene, life, {0, 0.5f}, {0, 0}, {300, 24}, {0.9f, 0.1f, 0.1f, 1})->transform().localScale = {0.7f, 1};
  GameObject* power = UiBox(scene, hud, {0, 1}, {20, -124}, {300, 16}, {0.2f, 0.2f, 0.2f, 1});
  UiBox(scene, power, {0, 0.5f}, {0, 0}, {300, 16}, {0.2f, 0.6f, 1, 1})->transform().localScale = {0.4f, 1};
  for (int i = 0; i < 6; ++i) {
    // Buttons run leftward from the bottom right corner, 110 apart and 96 wide, leaving gaps of
    // 14.
    GameObject* b = UiBox(scene, hud, {1, 0}, {-30.0f - i * 110.0f, 30}, {96, 96}, {1, 1, 1, 0.35f});
    b->AddComponent<Button>();
  }
}

// Shared by both tile variants, so they differ only in how the ground is drawn. The atlases are
// emptied before and after, so the made-up art does not mix with that of other benchmarks.
void RunBusyFrame(benchmark::State& state, bool tileSprites) {
  Time::Reset();
  Atlas::ClearAll();
  if (!Display::Open(DisplayMode{})) {
    state.SkipWithError("no software renderer");
    return;
  }
  RegisterBackground();
  RegisterTiles();
  RegisterCharacters();
  {
    // The inner block destroys the scene before the display is closed and the atlases are cleared.
    Scene scene;
    std::vector<SpriteRenderer*> animated;
    BuildWorld(scene, animated, tileSprites);
    BuildHud(scene);
    uint64_t frame = 0;
    auto step = [&] {
      for (size_t i = 0; i < animated.size(); ++i)
        animated[i]->frame = "Walk/" + std::to_string((frame / 6 + i) % kCharFrames);
      scene.Frame(1.0f / 60);
      ++frame;
    };
    for (int i = 0; i < 120; ++i) step(), Display::Render(scene);  // warm: emitters full, caches made
    int draws = 0;
    for (auto _ : state) {
      // Animation, particles and layout advance off the clock; only Render is measured.
      state.PauseTiming();
      step();
      state.ResumeTiming();
      Display::Render(scene);
      draws = Display::Stats().draws;
    }
    state.counters["draws"] = draws;
    // These describe the last frame drawn, not a sum or an average, so they must be read before
    // the display closes.
    state.counters["prepared"] = Display::Stats().prepared;
    state.counters["direct"] = Display::Stats().direct;
  }
  Display::Close();
  Atlas::ClearAll();
}
void BM_Level1Frame(benchmark::State& state) {
#if defined(WG_SOURCE_ASSETS) && defined(WG_GENERATED_ASSETS)
  AssetPaths::SetRoots(WG_SOURCE_ASSETS, WG_GENERATED_ASSETS);
#endif
  Time::Reset();
  // A fixed seed keeps the level's random choices repeatable between runs.
  Random::InitState(1);
  Atlas::ClearAll();
  PreferenceStore::Instance().OpenInMemory();
  AudioBackend::Init(true);
  SetUpGame();
  // The display is opened only if the scene exists, so this early exit has just the audio to shut
  // down.
  if (!SceneManager::Exists("Level1") || !Display::Open(DisplayMode{})) {
    state.SkipWithError("no Level1 scene in this build");
    AudioBackend::Shutdown();
    return;
  }
  {
    Scene scene;
    if (SceneManager::LoadNow(scene, "Level1")) {
      // Logic, scene changes and drawing all run here, two seconds' worth, so start-up work is
      // over before timing begins.
      for (int i = 0; i < 120; ++i) scene.Frame(1.0f / 60), SceneManager::Update(scene), Display::Render(scene);
      for (auto _ : state) {
        state.PauseTiming();
        scene.Frame(1.0f / 60);
        state.ResumeTiming();
        Display::Render(scene);
      }
      state.counters["draws"] = Display::Stats().draws;
      state.counters["prepared"] = Display::Stats().prepared;
      state.counters["direct"] = Display::Stats().direct;
      state.counters["rotated"] = Display::Stats().rotated;
      state.counters["fills"] = Display::Stats().fills;
    } else {
      // Unlike the exit above, this falls through to the shared clean-up below, since the display
      // is open by now.
      state.SkipWithError("Level1 does not load");
    }
  }
  Display::Close();
  AudioBackend::Shutdown();
  Atlas::ClearAll();
}

void BM_BusyLevelFrame(benchmark::State& state) { RunBusyFrame(state, false); }
void BM_BusyLevelFrameTileSprites(benchmark::State& state) { RunBusyFrame(state, true); }
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BusyLevelFrameTileSprites)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
