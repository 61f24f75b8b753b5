// Window mode on SDL's dummy video driver (no display needed): the software renderer in a
// window draws the same pixels as headless, and window coordinates map through the
// letterbox.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "support/CaseName.h"

using namespace wg;

namespace {

// Sets an environment variable for the test's length.
class ScopedEnv {
 public:
  // Keeps the name pointer without copying the text, so the name must outlive the object, as the
  // string literals here do. had_ separates a variable that was unset from one set to an empty
  // string, which old_ alone could not tell apart.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// Opening the display is left to the tests, since they need different modes and window sizes.
// TearDown closes it before the members are destroyed, so the scene and both variables still stand
// at that point.
class RenderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    Canvas* c = scene.CreateObject("HUD")->AddComponent<Canvas>();
    GameObject* box = scene.CreateObject("Box", c->gameObject());
    auto* r = box->AddComponent<UIRect>();
    // With a centred anchor and y up, the box spans x 290 to 590 and y 200 to 320 on the 1280 by
    // 720 picture, so row 300 and the point (340, 300) cross it.
    r->anchoredPosition = {-200, 100};
    r->sizeDelta = {300, 120};
    box->AddComponent<Image>()->color = {1, 0.5f, 0, 0.6f};
  }
  void TearDown() override { Display::Close(); }
  bool OpenWindow(int w = 1280, int h = 720) {
    DisplayMode m;
    m.headless = false;
    m.width = w, m.height = h;
    return Display::Open(m);
  }
  std::vector<Pixel> Row(int y) {
    std::vector<Pixel> row;
    for (int x = 0; x < 1280; x += 3) row.push_back(Display::ReadPixel(x, y));
    return row;
  }

  // Declared ahead of the scene, these are set during construction, before SetUp or any
  // Display::Open, and restored after the scene is destroyed.
  ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
  ScopedEnv renderer{"WG_RENDERER", "software"};
  Scene scene;
};

TEST_F(RenderWindow, SoftwareWindowDrawsWhatHeadlessDraws) {
  ASSERT_TRUE(Display::Open(DisplayMode{}));
  Display::Render(scene);
  // Copied out before Close, so the row can still be compared once a window has replaced the
  // headless display.
  const auto headless = Row(300);
  Display::Close();
  if (!OpenWindow()) GTEST_SKIP() << "no dummy video driver";
  EXPECT_FALSE(Display::IsHeadless());
  Display::Render(scene);
  EXPECT_EQ(Row(300), headless);
  Display::Present();
}

// What the window shows at (x, y) of its own surface.
Pixel Shown(int x, int y) {
  // Fetched on each call because a resize makes SDL's earlier window surface invalid. The row
  // offset is added to a byte pointer since pitch counts bytes; the cast to Uint32 then assumes
  // four-byte pixels.
  SDL_Surface* out = SDL_GetWindowSurface(Display::Window());
  const Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(out->pixels) + y * out->pitch)[x];
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(v, out->format, &r, &g, &b);
  return {r, g, b};
}

// The picture is drawn in the window's own pixels while the window has its size, and
// copied, scaled, once a resize gives the window another surface; and back again.
TEST_F(RenderWindow, TheWindowShowsThePictureThroughResizes) {
  if (!OpenWindow()) GTEST_SKIP() << "no dummy video driver";
  // These sizes keep 16:9, so no bars appear and one factor maps both axes: at 1920, k is 1.5 and
  // picture point (340, 300) is shown at (510, 450).
  for (int w : {1280, 1920, 640, 1280}) {
    SDL_SetWindowSize(Display::Window(), w, w * 9 / 16);
    SDL_PumpEvents();
    Display::Render(scene);
    Display::Present();
    const float k = float(w) / 1280;
    const Pixel inBox = Display::ReadPixel(340, 300), outside = Display::ReadPixel(1000, 600);
    // Guards the two checks below: a picture of one colour would match at any place and scale.
    EXPECT_NE(inBox, outside) << "window " << w;
    EXPECT_EQ(Shown(int(340 * k), int(300 * k)), inBox) << "window " << w;
    EXPECT_EQ(Shown(int(1000 * k), int(600 * k)), outside) << "window " << w;
  }
}

struct LetterboxCase {
  int windowW, windowH;
  int x, y;         // window point
  Vec2 logical;     // where it lands
};

class RenderLetterbox : public RenderWindow, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(RenderLetterbox, WindowPointsMapToLogicalPixels) {
  const LetterboxCase& c = GetParam();
  if (!OpenWindow(c.windowW, c.windowH)) GTEST_SKIP() << "no dummy video driver";
  const Vec2 p = Display::WindowToLogical(c.x, c.y);
  EXPECT_NEAR(p.x, c.logical.x, 0.01f);
  EXPECT_NEAR(p.y, c.logical.y, 0.01f);
}

// Expected values come from fitting 1280x720 at the smaller size ratio and centring it. At
// 2000x720 the ratio is 1 and each bar is (2000 - 1280) / 2 = 360 wide, so x 360 lands on 0; at
// 640x360 the ratio is 0.5, so x 320 becomes 640.
INSTANTIATE_TEST_SUITE_P(Sizes, RenderLetterbox,
                         ::testing::Values(LetterboxCase{1280, 720, 100, 200, {100, 200}},
                                           LetterboxCase{1920, 1080, 960, 540, {640, 360}},
                                           LetterboxCase{1920, 1080, 0, 0, {0, 0}},
                                           LetterboxCase{2000, 720, 360, 0, {0, 0}},       // bars left and right
                                           LetterboxCase{1280, 1000, 640, 140, {640, 0}},  // bars above and below
                                           LetterboxCase{640, 360, 320, 360, {640, 720}}),
                         [](const auto& info) {
                           // GoogleTest needs names that are unique in the suite and free of
                           // punctuation, so size and point both go in, as in
                           // window2000x720_at360_0.
                           const LetterboxCase& c = info.param;
                           return "window" + std::to_string(c.windowW) + "x" + std::to_string(c.windowH) + "_at" +
                                  std::to_string(c.x) + "_" + std::to_string(c.y);
                         });

TEST_F(RenderWindow, HeadlessMapsWindowPointsUnchanged) {
  ASSERT_TRUE(Display::Open(DisplayMode{}));
  EXPECT_TRUE(Display::IsHeadless());
  EXPECT_EQ(Display::WindowToLogical(17, 33), (Vec2{17, 33}));
}

TEST_F(RenderWindow, FullScreenTogglesAndScreenshotsWriteOnPresent) {
  if (!OpenWindow()) GTEST_SKIP() << "no dummy video driver";
  EXPECT_FALSE(Display::IsFullscreen());
  Display::ToggleFullscreen();
  EXPECT_TRUE(Display::IsFullscreen());
  Display::ToggleFullscreen();
  EXPECT_FALSE(Display::IsFullscreen());
  const auto path = std::filesystem::temp_directory_path() / "wg_window_shot.png";
  std::filesystem::remove(path);
  // Requests the picture; the file appears at Present, not at this call or at Render.
  Display::SaveScreenshot(path.string());
  Display::Render(scene);
  EXPECT_FALSE(std::filesystem::exists(path));
  Display::Present();
  EXPECT_TRUE(std::filesystem::exists(path));
  std::filesystem::remove(path);
}

}  // namespace
