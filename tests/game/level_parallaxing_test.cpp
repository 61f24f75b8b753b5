// Background layers that follow the camera by their own factor, and the level's themed
// background tiled across the whole map.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "game/level/LevelScene.h"
#include "game/level/Parallaxing.h"
#include "tests/support/Common.h"

using namespace wg;

namespace fs = std::filesystem;
using wg::Vec2;

namespace {

using wg::test::kDt;
using wg::test::kRepoAssets;

// A scene with a main camera at the origin, to which the tests add layers and one Parallaxing. The
// component finds its layers by the "BackGround" tag during its first frame and takes the camera's
// place then as its starting point. So layers have to exist before the first Frame, and camera
// moves must come after it, or there is no shift to follow.
class ParallaxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cam_ = scene_.CreateObject("Main Camera");
    cam_->tag = "MainCamera";
    cam_->transform().localZ = -10;
    cam_->AddComponent<wg::Camera>();
  }

  // The position and z are local: with a parent given, the layer's place in the world and its
  // factor also depend on the parent.
  wg::GameObject* Layer(const char* name, float z, Vec2 at = {0, 0}, wg::GameObject* parent = nullptr) {
    wg::GameObject* g = scene_.CreateObject(name, parent);
    g->tag = "BackGround";
    g->transform().localPosition = at;
    g->transform().localZ = z;
    return g;
  }
  // Shifts the camera relative to where it is. The layers react in the next Frame.
  void MoveCamera(Vec2 by) { cam_->transform().localPosition = cam_->transform().localPosition + by; }

  wg::Scene scene_;
  wg::GameObject* cam_ = nullptr;
};

// The expected shift is minus z times the camera's move. For z = 0.5 that is -0.5 * (4, -2) = (-2,
// 1).
struct FactorCase {
  float z;
  Vec2 moved;  // by the layer when the camera moves (4, -2)
};

TEST_F(ParallaxTest, EachLayerFollowsTheCameraByMinusItsZ) {
  const FactorCase cases[] = {
      {0.0f, {0, 0}},         // stays put in the world
      {-0.5f, {2, -1}},       // half as far, the same way
      {0.5f, {-2, 1}},        // half as far, against the camera
      {-0.9f, {3.6f, -1.8f}}, // nearly with the camera: far away
      {-1.0f, {4, -2}},       // glued to the view
  };
  std::vector<wg::GameObject*> layers;
  for (const auto& c : cases) layers.push_back(Layer("Layer", c.z, {10, 3}));
  // Has no tag, so the component must leave it alone even though it starts at the same point as
  // the layers.
  wg::GameObject* plain = scene_.CreateObject("Not a background");
  plain->transform().localPosition = {10, 3};
  auto* p = scene_.CreateObject("Background")->AddComponent<Parallaxing>();
  scene_.Frame(kDt);
  ASSERT_EQ(p->backgrounds.size(), std::size(cases));
  // ParallaxingScale runs parallel to backgrounds: entry i is the factor of layer i, here in the
  // order in which the layers were created.
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_FLOAT_EQ(p->ParallaxingScale[i], -cases[i].z);

  MoveCamera({4, -2});
  scene_.Frame(kDt);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].z);
    const Vec2 at = layers[i]->transform().Position();
    // The layer with z = -0.9 goes from (10, 3) to (13.6, 1.2). Only x and y may change: a shifted
    // z would alter the factor itself.
    EXPECT_NEAR(at.x, 10 + cases[i].moved.x, 1e-4f);
    EXPECT_NEAR(at.y, 3 + cases[i].moved.y, 1e-4f);
    EXPECT_FLOAT_EQ(layers[i]->transform().localZ, cases[i].z);
  }
  EXPECT_TRUE(wg::Approximately(plain->transform().Position(), {10, 3}));
  // CameraPos keeps the camera's place of the last frame. The next shift is measured from it, so a
  // stale value would apply the same move twice.
  EXPECT_FLOAT_EQ(p->CameraPos.x, 4);
  EXPECT_FLOAT_EQ(p->CameraPos.y, -2);
}

// The two zero steps catch a shift that is applied again while the camera rests. After the fourth
// step the camera is at (-0.5, 1.25) and the layer at 0.75 of that, (-0.375, 0.9375).
TEST_F(ParallaxTest, MovesAddUpOverFramesAndAStillCameraMovesNothing) {
  wg::GameObject* layer = Layer("Far", -0.75f);
  scene_.CreateObject("Background")->AddComponent<Parallaxing>();
  scene_.Frame(kDt);
  const Vec2 steps[] = {{1, 0}, {0.5f, 0.25f}, {0, 0}, {-2, 1}, {0, 0}};
  Vec2 total{0, 0};
  for (Vec2 s : steps) {
    MoveCamera(s);
    total = total + s;
    scene_.Frame(kDt);
    EXPECT_NEAR(layer->transform().Position().x, 0.75f * total.x, 1e-4f);
    EXPECT_NEAR(layer->transform().Position().y, 0.75f * total.y, 1e-4f);
  }
}

// Smoothing is the share of the remaining way covered in one frame and is not scaled by the frame
// time. The camera moves 8, the factor 0.5 puts the target at 4, and a share of 0.5 reaches 2, for
// a long frame as for a short one.
TEST_F(ParallaxTest, SmoothingBlendsOncePerFrameWhateverTheFrameTime) {
  const float frameTimes[] = {kDt, 2 * kDt, 0.25f};
  for (float dt : frameTimes) {
    SCOPED_TRACE(dt);
    wg::Scene scene;
    wg::GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<wg::Camera>();
    wg::GameObject* layer = scene.CreateObject("Near");
    layer->tag = "BackGround";
    layer->transform().localZ = -0.5f;
    auto* p = scene.CreateObject("Background")->AddComponent<Parallaxing>();
    p->Smoothing = 0.5f;
    // Fixes the camera's starting point at 0. Without this frame the jump to 8 would be taken as
    // the start and nothing would move.
    scene.Frame(dt);
    cam->transform().localPosition = {8, 0};
    scene.Frame(dt);
    // Target 4 along: half of the way in one frame.
    EXPECT_NEAR(layer->transform().Position().x, 2, 1e-4f);
  }
}

// The factor comes from the world z, -0.2 + -0.3 = -0.5, so a camera move of 10 shifts the layer
// by 5: from 105 to 110 in the world, from 5 to 10 under its parent. The root is untagged and must
// stay, or its child would be carried along twice.
TEST_F(ParallaxTest, LayersUnderAParentMoveInTheWorld) {
  wg::GameObject* root = scene_.CreateObject("Background");
  root->transform().localPosition = {100, 0};
  root->transform().localZ = -0.2f;
  wg::GameObject* layer = Layer("Mountains", -0.3f, {5, 2}, root);  // world z -0.5
  root->AddComponent<Parallaxing>();
  scene_.Frame(kDt);
  MoveCamera({10, 0});
  scene_.Frame(kDt);
  EXPECT_NEAR(layer->transform().Position().x, 105 + 5, 1e-4f);
  EXPECT_NEAR(layer->transform().localPosition.x, 10, 1e-4f);
  EXPECT_TRUE(wg::Approximately(root->transform().localPosition, {100, 0}));
}

// Only the component goes; the object that held it stays in the scene.
TEST_F(ParallaxTest, RemovesItselfWhenThereAreNoBackgrounds) {
  wg::GameObject* holder = scene_.CreateObject("Background");
  holder->AddComponent<Parallaxing>();
  scene_.Frame(kDt);
  EXPECT_EQ(holder->GetComponent<Parallaxing>(), nullptr);
  EXPECT_FALSE(holder->IsDestroyed());
}

TEST_F(ParallaxTest, RemovesItselfOnceItsLayersAreGone) {
  wg::GameObject* layer = Layer("Sky", -0.9f);
  wg::GameObject* holder = scene_.CreateObject("Background");
  holder->AddComponent<Parallaxing>();
  scene_.Frame(kDt);
  ASSERT_NE(holder->GetComponent<Parallaxing>(), nullptr);
  scene_.Destroy(layer);
  // The layer's destruction and the component's removal of itself follow one another, so they are
  // given two frames.
  scene_.Frame(kDt);
  scene_.Frame(kDt);
  EXPECT_EQ(holder->GetComponent<Parallaxing>(), nullptr);
}

// Uses a scene of its own because the fixture's scene has a camera. A missing camera is no reason
// for the component to remove itself: it stays, with cam empty, and skips the movement.
TEST_F(ParallaxTest, WithoutACameraTheLayersStay) {
  wg::Scene scene;
  wg::GameObject* layer = scene.CreateObject("Sky");
  layer->tag = "BackGround";
  layer->transform().localZ = -0.9f;
  layer->transform().localPosition = {3, 4};
  auto* p = scene.CreateObject("Background")->AddComponent<Parallaxing>();
  for (int i = 0; i < 3; ++i) scene.Frame(kDt);
  EXPECT_FALSE(p->cam);
  EXPECT_TRUE(wg::Approximately(layer->transform().Position(), {3, 4}));
}

// --- the themed background of a level ---------------------------------------------------

// A level folder with a small map, a frame holding only a camera, and the game's own
// background templates.
class LevelBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("wg_level_parallaxing_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "templates" / "Backgrounds");
    // The real templates are copied, so the tests check the shipped backgrounds while extra ones
    // can be written next to them without touching the repository.
    for (const char* theme : {"grass", "temple", "lava"})
      fs::copy_file(kRepoAssets / "templates" / "Backgrounds" / (std::string(theme) + ".json"),
                    dir_ / "templates" / "Backgrounds" / (std::string(theme) + ".json"));
    Write("scenes/Level Frame.json",
          R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                            "components": [{"type": "Camera"}]}]})");
    wg::AssetPaths::SetRoots(dir_, dir_ / "generated");
    RegisterLevelScenes();
    // Collects everything above Info. The lambda holds this fixture, so TearDown has to restore
    // the previous sink.
    oldSink_ = wg::SetLogSink([this](wg::LogLevel level, const std::string& m) {
      if (level != wg::LogLevel::Info) warnings_.push_back(m);
    });
  }
  void TearDown() override {
    wg::SetLogSink(oldSink_);
    fs::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // A map `width` tiles wide; an empty theme leaves the property out.
  void Map(int level, int width, const std::string& theme) {
    std::string props;
    if (!theme.empty())
      props = R"(, "properties": [{"name": "theme", "type": "string", "value": ")" + theme + R"("}])";
    // The smallest map that still loads: no tiles and no layers. Only the width, which the
    // background has to cover, and the theme differ between tests.
    Write("levels/Level" + std::to_string(level) + ".tmj",
          R"({"width": )" + std::to_string(width) +
              R"(, "height": 12, "tilewidth": 64, "tileheight": 64, "orientation": "orthogonal",
                 "tilesets": [], "layers": [])" + props + "}");
  }

  fs::path dir_;
  wg::LogSink oldSink_;
  std::vector<std::string> warnings_;
};

struct ThemeCase {
  const char* theme;  // as written in the map
  const char* atlasTheme;
  bool warns;
};

// A map without a theme gets grass silently, since that is a normal map. An unknown theme, or one
// that is a path out of the backgrounds folder, also gets grass but with a warning.
TEST_F(LevelBackgroundTest, TheMapThemePicksTheBackground) {
  const ThemeCase cases[] = {{"lava", "lava", false}, {"temple", "temple", false}, {"", "grass", false},
                             {"ice", "grass", true}, {"../HUD/Information", "grass", true}};
  int level = 900;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theme);
    warnings_.clear();
    // Each case writes and loads a level of its own number, so none can be answered with the map
    // of an earlier case.
    Map(++level, 30, c.theme);
    wg::Scene scene;
    ASSERT_TRUE(wg::SceneManager::LoadNow(scene, "Level" + std::to_string(level)));
    wg::GameObject* bg = scene.Find("Background");
    ASSERT_NE(bg, nullptr);
    auto* sr = bg->Find("Sky/Tile")->GetComponent<wg::SpriteRenderer>();
    EXPECT_EQ(sr->atlas, std::string("bg_") + c.atlasTheme + "_0");
    EXPECT_EQ(!warnings_.empty(), c.warns);
  }
}

TEST_F(LevelBackgroundTest, LayersCoverTheLevelFarToNearBehindEverything) {
  Map(1, 140, "grass");
  wg::Scene scene;
  ASSERT_TRUE(wg::SceneManager::LoadNow(scene, "Level1"));
  ASSERT_NE(scene.Find("Background"), nullptr);
  ASSERT_NE(scene.Find("Background")->GetComponent<Parallaxing>(), nullptr);
  const std::vector<wg::GameObject*> layers = scene.FindAllWithTag("BackGround");
  ASSERT_EQ(layers.size(), 3u);
  // A layer at z = -1 would be glued to the view, so the first one must lie above that. Together
  // with the check against 0, the z values rise strictly between -1 and 0.
  float lastZ = -1.0f;
  int lastOrder = -1;
  for (wg::GameObject* layer : layers) {
    SCOPED_TRACE(layer->name);
    const float z = layer->transform().Z();
    EXPECT_LT(z, 0);  // each drifts behind the camera, the far ones most
    EXPECT_GT(z, lastZ);
    lastZ = z;
    ASSERT_GT(layer->ChildCount(), 0u);
    // The first tile sets the order for its whole layer. The tiles below must match it, or parts
    // of one layer could be drawn over a nearer one.
    const int order = layer->Child(0)->GetComponent<wg::SpriteRenderer>()->sortingOrder;
    EXPECT_GT(order, lastOrder);  // nearer layers draw over farther ones
    lastOrder = order;
    float left = 1e9f, right = -1e9f;
    for (const auto& tile : layer->Children()) {
      auto* sr = tile->GetComponent<wg::SpriteRenderer>();
      ASSERT_NE(sr, nullptr);
      EXPECT_EQ(sr->sortingLayer, "Background");
      EXPECT_EQ(sr->sortingOrder, order);
      // A tile's position is its centre, so half its width on either side gives the edges. Over
      // the whole row these become the outer edges of the layer.
      left = std::min(left, tile->transform().localPosition.x - sr->size.x * 0.5f);
      right = std::max(right, tile->transform().localPosition.x + sr->size.x * 0.5f);
    }
    // The row has to span the map from 0 to its full width of 140. It may stick out at both ends.
    EXPECT_LE(left, 0);
    EXPECT_GE(right, 140);
    // Side by side without gaps: neighbours overlap by a hair so no seam shows, never more.
    const float w = layer->Child(0)->GetComponent<wg::SpriteRenderer>()->size.x;
    const float n = static_cast<float>(layer->ChildCount());
    // Laid edge to edge, n tiles would span w * n. A strictly smaller span proves an overlap, and
    // the n - 1 seams may take up to 0.05 each: ten tiles can lose less than 0.45 in all.
    EXPECT_LT(right - left, w * n);
    EXPECT_GT(right - left, w * n - 0.05f * (n - 1));
  }
}

// A tile too narrow to step by, or a level too wide to cover, stops the tiling: the load
// ends at once with a bounded number of copies.
TEST_F(LevelBackgroundTest, ThinTilesAndHugeLevelsTileBoundedly) {
  // A tile 4 wide would need about 25000 copies for a level of 100000, so maxTiles there is a cap
  // and the row may end before the level does. The 0.02 tile must not be repeated at all.
  const struct {
    const char* what;
    float tileWidth;
    int levelWidth;
    size_t maxTiles;
  } cases[] = {{"a tile 0.02 wide", 0.02f, 30, 1}, {"a level 100000 tiles wide", 4, 100000, 4001}};
  int level = 950;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("templates/Backgrounds/odd.json",
          R"({"children": [{"name": "Sky", "tag": "BackGround", "children": [{"name": "Tile",
               "components": [{"type": "SpriteRenderer", "size": [)" + std::to_string(c.tileWidth) + R"(, 5]}]}]}]})");
    // Both cases write the same template name. Without clearing, the second one would get the
    // first one's tile width from memory.
    wg::Templates::Clear();
    Map(++level, c.levelWidth, "odd");
    wg::Scene scene;
    ASSERT_TRUE(wg::SceneManager::LoadNow(scene, "Level" + std::to_string(level)));
    wg::GameObject* bg = scene.Find("Background");
    ASSERT_NE(bg, nullptr);
    const wg::GameObject* sky = bg->Find("Sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_LE(sky->ChildCount(), c.maxTiles);
  }
}

}  // namespace
