// A GPU window draws what headless draws, within a small tolerance, and with no seam where
// two scaled images meet. Runs on SDL's offscreen driver when it can start a GL renderer
// (llvmpipe will do); skipped elsewhere.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

using namespace wg;
namespace fs = std::filesystem;

namespace {

class ScopedEnvVar {
 public:
  ScopedEnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnvVar() { had_ ? (void)setenv(name_, old_.c_str(), 1) : (void)unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// "sky": a 64x64 vertical blue ramp with clear texels around it in the sheet, the way a
// background image sits in its atlas; "ball": a soft-edged disc.
void RegisterSky() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 160, 80, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0x00000000);
  for (int y = 0; y < 64; ++y) {
    SDL_Rect row{4, 4 + y, 64, 1};
    SDL_FillRect(s, &row, 0xFF000000u | Uint32(120 + y) << 16 | Uint32(170 + y) << 8 | 250u);
  }
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int dx = x - 32, dy = y - 32, d2 = dx * dx + dy * dy;
      const Uint32 a = d2 < 28 * 28 ? 255 : d2 < 32 * 32 ? 128 : 0;
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + (4 + y) * s->pitch)[76 + x] = a << 24 | 0xE04020;
    }
  Atlas::Register("gpu_test", s, {{"sky", 4, 4, 64, 64}, {"ball", 76, 4, 64, 64}}, 64);
}

struct Picture {
  SDL_Surface* s = nullptr;
  ~Picture() { SDL_FreeSurface(s); }
  Uint32 At(int x, int y) const { return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x]; }
};

int Channel(Uint32 p, int shift) { return int((p >> shift) & 0xFF); }

int MaxDiff(Uint32 a, Uint32 b) {
  int d = 0;
  for (int sh : {0, 8, 16}) d = std::max(d, std::abs(Channel(a, sh) - Channel(b, sh)));
  return d;
}

class RenderGpuPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSky();
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    Camera* c = cam->AddComponent<Camera>();
    c->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
    c->orthographicSize = 2.5f;  // 144 pixels a unit: 64-pixel images at 9/4 scale
    // A row of sky images edge to edge, as a parallax background lays them, and balls.
    for (int i = -5; i <= 5; ++i) Sprite("sky", {float(i), 1.5f});
    for (int i = -2; i <= 2; ++i) Sprite("ball", {i * 1.7f + 0.3f, -1.0f});
  }
  void TearDown() override {
    Display::Close();
  }
  void Sprite(const char* frame, Vec2 pos) {
    GameObject* go = scene.CreateObject(frame);
    go->transform().localPosition = pos;
    auto* s = go->AddComponent<SpriteRenderer>();
    s->atlas = "gpu_test";
    s->frame = frame;
  }
  bool Shoot(const DisplayMode& mode, const char* name, Picture& out) {
    if (!Display::Open(mode)) return false;
    Display::Render(scene);
    // Tests run side by side in separate processes: each its own file.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const fs::path path =
        fs::temp_directory_path() / ("wg_gpu_" + test + "_" + std::to_string(getpid()) + "_" + name + ".png");
    const bool ok = Display::SavePNG(path.string());
    Display::Close();
    SDL_Surface* raw = ok ? IMG_Load(path.c_str()) : nullptr;
    fs::remove(path);
    out.s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    SDL_FreeSurface(raw);
    return out.s != nullptr;
  }
  bool ShootGpu(Picture& out) {
    ScopedEnvVar driver("SDL_VIDEODRIVER", "offscreen");
    ScopedEnvVar renderer("WG_RENDERER", "accelerated");
    DisplayMode m;
    m.headless = false;
    return Shoot(m, "window", out);
  }
  Scene scene;
};

TEST_F(RenderGpuPixels, GpuWindowMatchesHeadlessWithinTolerance) {
  Picture headless, gpu;
  ASSERT_TRUE(Shoot(DisplayMode{}, "headless", headless));
  if (!ShootGpu(gpu)) GTEST_SKIP() << "no GL renderer on the offscreen driver";
  int far = 0;
  long total = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      const int d = MaxDiff(headless.At(x, y), gpu.At(x, y));
      total += d;
      far += d > 48;
    }
  const double pixels = 1280.0 * 720.0;
  // Edges may land a pixel apart where the two round a scaled image differently.
  EXPECT_LT(far / pixels, 0.01) << far << " pixels differ by more than 48";
  EXPECT_LT(total / pixels, 2.0) << "mean difference";
}

TEST_F(RenderGpuPixels, NoDarkColumnWhereSkyImagesMeet) {
  Picture gpu;
  if (!ShootGpu(gpu)) GTEST_SKIP() << "no GL renderer on the offscreen driver";
  // The sky row spans y 360 - 2 * 144 .. 360 - 1 * 144; look along its middle.
  const int y = 360 - 216;
  for (int x = 3; x < 1277; ++x) {
    // A seam is a pixel or two wide: compare with the sky a little further on either side.
    const int here = Channel(gpu.At(x, y), 8);
    const int beside = std::min(Channel(gpu.At(x - 3, y), 8), Channel(gpu.At(x + 3, y), 8));
    EXPECT_GE(here, beside - 6) << "a dark seam at x " << x;
  }
}

}  // namespace
