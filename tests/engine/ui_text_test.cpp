// UiLabels: drawn with the DejaVu face, aligned in their rectangle, with outlines.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

using namespace wg;

namespace {

// Count, extent and colours of the lit pixels. The extremes start out of range so that the first
// lit pixel replaces them; when count is 0 they hold no usable position, so tests check count
// first where that could happen.
struct Ink {
  int count = 0, minX = 9999, maxX = -1, minY = 9999, maxY = -1, red = 0, white = 0;
};

class UiLabels : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping returns from SetUp before the display is opened and canvas is set; the test body is
    // then not run, but TearDown still is.
    if (!std::filesystem::exists(RenderSettings::Get().fontRegular)) GTEST_SKIP() << "no font installed";
    ASSERT_TRUE(Display::Open(DisplayMode{}));
    canvas = scene.CreateObject("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override { Display::Close(); }

  Text* Label(const std::string& s, const std::string& align, Vec2 size = {400, 100}) {
    GameObject* go = scene.CreateObject("Label", canvas->gameObject());
    go->AddComponent<UIRect>()->sizeDelta = size;
    auto* t = go->AddComponent<Text>();
    t->text = s;
    t->alignment = align;
    t->fontSize = 40;
    return t;
  }
  // What got drawn inside the label's 400x100 box at the centre.
  Ink Look() {
    Display::Render(scene);
    Ink ink;
    // The scan reaches 10 pixels beyond the 400x100 box on every side, so outlines and slight
    // overhang are counted too.
    for (int y = 300; y < 420; ++y)
      for (int x = 430; x < 850; ++x) {
        const Pixel p = Display::ReadPixel(x, y);
        // Nearly black pixels are ignored, so the faintest edges of smoothed glyphs do not widen
        // the extent.
        if (p.r + p.g + p.b < 60) continue;
        ++ink.count;
        ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
        // Blended edge pixels may fall in neither group, so red and white need not add up to
        // count.
        ink.red += p.r > 200 && p.g < 60;
        ink.white += p.r > 200 && p.g > 200;
      }
    return ink;
  }

  Scene scene;
  Canvas* canvas = nullptr;
};

TEST_F(UiLabels, AlignmentPlacesTheTextInItsBox) {
  Text* t = Label("Coins", "MiddleLeft");
  const Ink left = Look();
  t->alignment = "MiddleRight";
  const Ink right = Look();
  t->alignment = "UpperCenter";
  const Ink top = Look();
  t->alignment = "LowerCenter";
  const Ink bottom = Look();
  ASSERT_GT(left.count, 100);
  // The box spans columns 440 to 839. The tolerance of 6 leaves room for the blank space a glyph
  // has at its sides.
  EXPECT_NEAR(left.minX, 440, 6);
  EXPECT_NEAR(right.maxX, 839, 6);
  // Changing the alignment may shift the text but must not change its width.
  EXPECT_EQ(left.maxX - left.minX, right.maxX - right.minX);
  EXPECT_LT(top.minY, 320);
  EXPECT_GT(bottom.maxY, 395);
  EXPECT_NEAR((top.minX + top.maxX) / 2, 640, 6);
}

TEST_F(UiLabels, TextTakesItsColourAndBoldIsHeavier) {
  Text* t = Label("Level 12", "MiddleCenter");
  t->color = {1, 0, 0, 1};
  const Ink regular = Look();
  EXPECT_GT(regular.red, 50);
  // No white pixel may remain: the colour has to tint the whole label.
  EXPECT_EQ(regular.white, 0);
  t->bold = true;
  EXPECT_GT(Look().count, regular.count);
}

TEST_F(UiLabels, OutlinesDrawARimUnderTheText) {
  Text* t = Label("99", "MiddleCenter");
  const Ink plain = Look();
  auto* rim = t->gameObject()->AddComponent<Outline>();
  rim->effectColor = {1, 0, 0, 1};
  // Two outlines on one object must both be drawn. The wider one reaches 4 pixels to each side, so
  // the text's extent grows by at least 4 + 4 = 8.
  rim->effectDistance = {2, -2};
  auto* wide = t->gameObject()->AddComponent<Outline>();
  wide->effectColor = {1, 0, 0, 1};
  wide->effectDistance = {4, -4};
  const Ink outlined = Look();
  EXPECT_EQ(plain.red, 0);
  EXPECT_GT(outlined.red, 100);
  EXPECT_GT(outlined.white, 50);  // the label itself stays on top
  EXPECT_GE(outlined.maxX - outlined.minX, plain.maxX - plain.minX + 8);
}

TEST_F(UiLabels, LongTextWrapsAtTheBoxWidth) {
  Text* t = Label("one two three four five six seven eight", "UpperLeft", {200, 100});
  const Ink wrapped = Look();
  // The box is 200 wide around column 640, so its right edge is at 740. The same text without
  // wrapping has to run past it.
  EXPECT_LE(wrapped.maxX, 640 + 100);
  t->wrap = false;
  EXPECT_GT(Look().maxX, 640 + 100);
}

// A pop-up grows for a few frames: drawn scaled from a larger image meanwhile, it keeps its
// size on screen, and once still it is rendered sharp at its own size again.
TEST_F(UiLabels, AGrowingLabelKeepsItsSizeAndSettlesSharp) {
  Text* t = Label("-4217", "MiddleCenter");
  t->fontSize = 33;
  // The reference: the label drawn at size 33 before any growth.
  const Ink still = Look();
  t->fontSize = 30;
  Look();
  // Ending the frame is what makes the next size change look like growth from one frame to the
  // next, and the second EndFrame below gives the label a frame in which to be still.
  Time::EndFrame();
  t->fontSize = 33;
  const Ink growing = Look();
  Time::EndFrame();
  const Ink settled = Look();
  ASSERT_GT(still.count, 100);
  EXPECT_NEAR(growing.maxX - growing.minX, still.maxX - still.minX, 3);
  EXPECT_NEAR(growing.maxY - growing.minY, still.maxY - still.minY, 3);
  // A scaled image has softer edges, so up to a fifth more or fewer lit pixels is accepted.
  EXPECT_NEAR(growing.count, still.count, still.count / 5);
  // Exact equality here, not a tolerance: the settled label must match the reference, which a
  // scaled image need not do.
  EXPECT_EQ(settled.count, still.count);
  EXPECT_EQ(settled.minX, still.minX);
}

TEST_F(UiLabels, EmptyTextDrawsNothing) {
  Label("", "MiddleCenter");
  EXPECT_EQ(Look().count, 0);
}

}  // namespace
