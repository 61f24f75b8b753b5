// Draw passes: what modules above render add to a frame without render knowing them. A pass
// may sort its components among the sprites or draw them over the world, and passes draw in
// their order.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/DrawPass.h"
#include "engine/render/Painter.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "tests/support/Pixels.h"

using namespace wg;

namespace {

using wg::test::kRed, wg::test::kGreen, wg::test::kBlue;

// Drawn by the world pass below as a green unit square, sorted by its own keys.
class WorldProbe : public Component {
  WG_COMPONENT(WorldProbe)
 public:
  int order = 0;
};

// Drawn over the world by the overlay passes below, each taking its own kind.
class LowerProbe : public Component {
  WG_COMPONENT(LowerProbe)
};
class UpperProbe : public Component {
  WG_COMPONENT(UpperProbe)
};

// A static inside the function exists from its first use, whatever the order in which the global
// passes below are built. The passes share it, and it outlives each test, so SetUp has to clear
// it.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

class ProbeWorldPass : public DrawPass {
 public:
  // Registers itself while being constructed. The passes of this test are globals, so they are
  // known before main runs and stay registered for every test here.
  ProbeWorldPass() { RegisterDrawPass(*this, 50); }
  void Begin(Scene&) override { Log().push_back("begin"); }
  // Claims a component by its type and hands back the two keys it sorts by. For a component it
  // doesn't want it returns false and leaves both keys unwritten.
  bool TakeWorld(const Component& c, int& layer, int& order) override {
    const auto* p = dynamic_cast<const WorldProbe*>(&c);
    if (!p) return false;
    layer = SortingLayers::IndexOf("Default"), order = p->order;
    return true;
  }
  void DrawWorld(Painter& painter, const Component&, const Affine& toScreen) override {
    // Centres the filled unit square on the object and turns y over, since world y goes up: corner
    // (0, 0) lands at (-0.5, 0.5) and corner (1, 1) at (0.5, -0.5).
    painter.Fill(toScreen * Affine{1, 0, 0, -1, -0.5f, 0.5f}, Color{0, 1, 0, 1});
  }
};

// Two overlay passes registered out of order: the lower order draws first, under the other.
template <class Probe>
class ProbeOverlayPass : public DrawPass {
 public:
  ProbeOverlayPass(int order, Color color, const char* name) : color_(color), name_(name) {
    RegisterDrawPass(*this, order);
  }
  bool TakeOverlay(const Component& c) override { return dynamic_cast<const Probe*>(&c) != nullptr; }
  // Logs its name and how many components it was given, even when that is none, so the log shows
  // "upper 0" for a pass with nothing to draw.
  void DrawScreen(Painter& painter, Scene&, const std::vector<const Component*>& taken) override {
    Log().push_back(name_ + " " + std::to_string(taken.size()));
    // The square covers x 590 to 690 and y 310 to 410 in screen pixels, around the centre pixel
    // the tests read. Both overlay passes fill the same place, so the colour left there tells
    // which drew last.
    for (size_t i = 0; i < taken.size(); ++i) painter.Fill(Affine{100, 0, 0, 100, 590, 310}, color_);
  }

 private:
  Color color_;
  std::string name_;
};

ProbeWorldPass theWorldPass;
ProbeOverlayPass<UpperProbe> theUpperPass(70, Color{0, 0, 1, 1}, "upper");
ProbeOverlayPass<LowerProbe> theLowerPass(60, Color{1, 0, 0, 1}, "lower");

void RegisterRedAtlas() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFFFF0000);
  // At 64 pixels a unit the 64-pixel frame is one world unit across, the same size as the green
  // square of a probe.
  Atlas::Register("passes", s, {{"red", 0, 0, 64, 64}}, 64);
}

class RenderDrawPasses : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRedAtlas();
    ASSERT_TRUE(Display::Open(DisplayMode{}));
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    // Drops what earlier tests logged, as the comparisons below are with the whole log.
    Log().clear();
  }
  void TearDown() override { Display::Close(); }

  SpriteRenderer* RedSprite(int order) {
    auto* s = scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
    s->atlas = "passes";
    s->frame = "red";
    s->sortingOrder = order;
    return s;
  }
  WorldProbe* Probe(int order) {
    auto* p = scene.CreateObject("Probe")->AddComponent<WorldProbe>();
    p->order = order;
    return p;
  }
  // Renders a frame and reads the middle of the 1280 by 720 picture. Every call is a new frame and
  // adds to the log.
  Pixel Centre() {
    Display::Render(scene);
    return Display::ReadPixel(640, 360);
  }

  Scene scene;
};

TEST_F(RenderDrawPasses, AWorldItemSortsAmongTheSprites) {
  RedSprite(5);
  WorldProbe* probe = Probe(3);
  EXPECT_EQ(Centre(), kRed) << "a lower order draws under the sprite";
  // Changed between two frames with nothing else told about it: the pass is asked for the keys
  // again in the next frame.
  probe->order = 7;
  EXPECT_EQ(Centre(), kGreen) << "a higher order draws over it";
}

TEST_F(RenderDrawPasses, OverlaysDrawOverTheWorldInPassOrder) {
  RedSprite(0);
  Probe(9);
  // Made before the lower probe, so neither the order of creation nor that of registration would
  // put blue on top; just the pass numbers 60 and 70 do.
  scene.CreateObject("Upper")->AddComponent<UpperProbe>();
  scene.CreateObject("Lower")->AddComponent<LowerProbe>();
  EXPECT_EQ(Centre(), kBlue) << "the upper pass draws last";
  EXPECT_EQ(Log(), (std::vector<std::string>{"begin", "lower 1", "upper 1"}));
}

TEST_F(RenderDrawPasses, OnlyActiveEnabledComponentsAreOffered) {
  scene.CreateObject("Shown")->AddComponent<LowerProbe>();
  scene.CreateObject("Off")->AddComponent<LowerProbe>()->SetEnabled(false);
  scene.CreateObject("Asleep")->AddComponent<LowerProbe>()->gameObject()->SetActive(false);
  Centre();
  // The second frame has to log the same counts as the first. If what was taken were kept between
  // frames, it would read "lower 2".
  Centre();
  EXPECT_EQ(Log(), (std::vector<std::string>{"begin", "lower 1", "upper 0", "begin", "lower 1", "upper 0"}))
      << "what a pass took is handed to it once, and forgotten by the next frame";
}

}  // namespace
