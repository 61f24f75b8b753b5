// The level camera: follow inside the "Limit Map" walls, shakes and their timers, zoom and
// the level label, and holding still at a point.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetPaths.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "game/player/MainCamera.h"
#include "tests/support/Common.h"

using namespace wg;

namespace fs = std::filesystem;
using wg::Vec2;

namespace {

using wg::test::kDt;
using wg::test::kRepoAssets;
// Half the view's width in world units: 5 * 1280 / 720 is about 8.889. The horizontal limits below
// are built from it, so it has to match the orthographic size that Level() gives the camera.
constexpr float kHalfWidth = 5.0f * 1280 / 720;  // orthographic size 5 on a 16:9 view

// Walls of a level `width` units wide and 22 high, each one unit thick, outside the level.
struct Walls {
  // Distance between the inner faces of the side walls, which stand at x = 0 and x = width. The
  // height stays fixed, with inner faces at y = 0 and y = 22.
  float width = 140;
};

// Each test builds a world with Level(), pokes the camera component or moves the hero, steps whole
// frames and reads the camera's position back. The raw pointers refer to objects owned by scene_,
// so they are valid only until the next Level() call or TearDown.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wg::AssetPaths::SetRoots(kRepoAssets, "no-generated");
    ASSERT_TRUE(wg::PhysicsSettings::Load());
    // The fixed seed makes the shake's random jitter repeat from run to run.
    wg::Random::InitState(7);
  }
  void TearDown() override {
    scene_.reset();
  }

  // `at` is the centre of the box, so an inner face lies half the wall's thickness away from it.
  void Wall(wg::GameObject* map, const char* name, Vec2 at, Vec2 size) {
    wg::GameObject* w = scene_->CreateObject(name, map);
    w->layer = wg::Layers::NameToLayer("Ground");
    w->transform().localPosition = at;
    w->AddComponent<wg::BoxCollider2D>()->SetSize(size);
  }

  // A level, the hero at `hero` and the camera; the camera starts on the first frame.
  void Level(Vec2 hero, Walls walls = {}, bool smooth = false, bool leftCamera = false) {
    // Table tests call Level() once per row. The assignment drops the previous scene, and the
    // pointers are filled again below.
    scene_ = std::make_unique<wg::Scene>();
    wg::GameObject* map = scene_->CreateObject("Limit Map");
    // Centred at -0.5 and one unit wide, this wall covers x from -1 to 0, which puts its inner
    // face at 0. The other three follow the same pattern, at x = width, y = 22 and y = 0.
    Wall(map, "Left", {-0.5f, 11}, {1, 22});
    Wall(map, "Right", {walls.width + 0.5f, 11}, {1, 22});
    Wall(map, "Top", {walls.width / 2, 22.5f}, {walls.width, 1});
    Wall(map, "Bottom", {walls.width / 2, -0.5f}, {walls.width, 1});
    hero_ = scene_->CreateObject("Asc Kairo(Clone)");
    hero_->tag = "Player";
    hero_->transform().localPosition = hero;
    wg::GameObject* level = scene_->CreateObject("Level", hero_);
    text_ = scene_->CreateObject("Text", level);
    // The charge aura comes first among the hero's sprites and is wider than the body.
    auto* aura = scene_->CreateObject("KI", hero_)->AddComponent<wg::SpriteRenderer>();
    // The aura's 3.5 width differs from the body's 1.5 on purpose: the left-camera test can then
    // tell which sprite was measured.
    aura->atlas = "none";
    aura->size = {3.5f, 3.5f};
    wg::GameObject* sprites = scene_->CreateObject("Sprites", hero_);
    auto* sr = sprites->AddComponent<wg::SpriteRenderer>();
    sr->atlas = "none";
    sr->size = {1.5f, 2};
    cam_ = scene_->CreateObject("Main Camera");
    cam_->tag = "MainCamera";
    // Two units above the hero is where the camera comes to rest, so inside the limits it starts
    // with no distance to cover.
    cam_->transform().localPosition = {hero.x, hero.y + 2};
    cam_->transform().localZ = -10;
    camera_ = cam_->AddComponent<wg::Camera>();
    camera_->orthographicSize = 5;
    mc_ = cam_->AddComponent<MainCamera>();
    // Set before the first frame, because the camera records these values as its defaults then and
    // UsedSmooth(true) restores them later.
    mc_->SmoothTimeX = 0.12f;
    mc_->SmoothTimeY = 0.25f;
    mc_->LeftCamera = leftCamera;
    Frames(1);
    // Switched off only after the first frame. Zero times set earlier would be recorded as the
    // defaults.
    if (!smooth) mc_->UsedSmooth(false);
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene_->Frame(kDt);
  }
  void MoveHero(Vec2 to) { hero_->transform().localPosition = to; }
  Vec2 Cam() const { return cam_->transform().Position(); }

  // Frames until the shake ends (at most `limit`).
  int FramesShaking(int limit) {
    // A result equal to `limit` can mean that the shake never ended, so callers choose a limit
    // well above the length they expect.
    int n = 0;
    while (mc_->IsShake && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
  std::unique_ptr<wg::Scene> scene_;
  wg::GameObject* hero_ = nullptr;
  wg::GameObject* text_ = nullptr;
  wg::GameObject* cam_ = nullptr;
  wg::Camera* camera_ = nullptr;
  MainCamera* mc_ = nullptr;
};

TEST_F(CameraTest, LimitsStopTheViewAtTheInnerFaceOfEachWall) {
  Level({50, 8});
  EXPECT_NEAR(mc_->horzExtent, kHalfWidth, 1e-4f);
  // The names run against the axis: Right holds the lower bound of the camera's x and Left the
  // upper one, here 8.889 and 140 - 8.889 = 131.111.
  EXPECT_NEAR(mc_->Right, kHalfWidth, 1e-4f) << "smallest camera x";
  EXPECT_NEAR(mc_->Left, 140 - kHalfWidth, 1e-4f) << "largest camera x";
  // Vertically the names agree with the axis: 22 - 5 = 17 at the top and 0 + 5 = 5 at the bottom.
  EXPECT_NEAR(mc_->Top, 17, 1e-4f);
  EXPECT_NEAR(mc_->Bottom, 5, 1e-4f);
  EXPECT_EQ(mc_->FixPositonY, 2);
  EXPECT_EQ(mc_->DefSmoothTimeX, 0.12f);
  EXPECT_EQ(mc_->DefSmoothTimeY, 0.25f);
  EXPECT_EQ(mc_->player.Get(), hero_);
  EXPECT_EQ(mc_->textLevel.Get(), text_);
}

TEST_F(CameraTest, FollowsTheHeroCentredTwoUnitsBelowTheViewCentreInsideTheLimits) {
  // The expected camera is the hero plus two units in y, then clamped. A hero at (50, 1) asks for
  // y = 3 and gets 5; one at (50, 19) asks for 21 and gets 17; one at x = 3 is held at 8.889.
  struct Row {
    Vec2 hero, camera;
  } rows[] = {
      {{50, 8}, {50, 10}},
      {{3, 8}, {kHalfWidth, 10}},
      {{138, 8}, {140 - kHalfWidth, 10}},
      {{50, 1}, {50, 5}},
      {{50, 19}, {50, 17}},
      {{0, 0}, {kHalfWidth, 5}},
      {{140, 22}, {140 - kHalfWidth, 17}},
  };
  Level({50, 8});
  for (const Row& r : rows) {
    MoveHero(r.hero);
    Frames(2);  // a long jump leaves a few thousandths after the first unsmoothed step
    EXPECT_NEAR(Cam().x, r.camera.x, 1e-3f) << "hero at " << r.hero.x << ", " << r.hero.y;
    EXPECT_NEAR(Cam().y, r.camera.y, 1e-3f) << "hero at " << r.hero.x << ", " << r.hero.y;
    EXPECT_EQ(cam_->transform().localZ, -10.0f);
  }
}

TEST_F(CameraTest, ALevelNarrowerThanTheViewPinsTheCameraToOneLimit) {
  Level({5, 8}, Walls{10});
  // With a width of 10, Right is 8.889 and Left is 10 - 8.889 = 1.111, so no x satisfies both
  // limits.
  ASSERT_GT(mc_->Right, mc_->Left) << "the smallest allowed x is above the largest";
  // The hero's side of 8.889 decides the result: below it the camera sits at Right, above it at
  // Left. The two rows 0.01 either side of that value pin down the switch.
  struct Row {
    float hero, camera;
  } rows[] = {
      {0, mc_->Right}, {5, mc_->Right}, {kHalfWidth - 0.01f, mc_->Right},
      {kHalfWidth + 0.01f, mc_->Left}, {9, mc_->Left}, {20, mc_->Left},
  };
  for (const Row& r : rows) {
    MoveHero({r.hero, 8});
    Frames(1);
    EXPECT_NEAR(Cam().x, r.camera, 1e-3f) << "hero x " << r.hero;
  }
}

TEST_F(CameraTest, SmoothingLagsThenSettlesAndCanBeSwitchedOff) {
  Level({50, 8}, {}, /*smooth=*/true);
  // Lets the smoothed camera settle first, so that the lag measured next comes from the hero's
  // jump alone.
  Frames(120);
  MoveHero({60, 12});
  Frames(1);
  EXPECT_GT(Cam().x, 50.0f);
  EXPECT_LT(Cam().x, 59.0f) << "one step covers only part of the way";
  EXPECT_LT(Cam().y, 13.0f);
  // Four seconds at sixty frames a second, ample for smoothing times of 0.12 and 0.25 to close the
  // gap to (60, 14).
  Frames(240);
  EXPECT_NEAR(Cam().x, 60, 1e-3f);
  EXPECT_NEAR(Cam().y, 14, 1e-3f);
  mc_->UsedSmooth(false);
  EXPECT_EQ(mc_->SmoothTimeX, 0.0f);
  MoveHero({80, 9});
  Frames(1);
  EXPECT_NEAR(Cam().x, 80, 1e-3f) << "no lag without smoothing";
  EXPECT_NEAR(Cam().y, 11, 1e-3f);
  mc_->UsedSmooth(true);
  EXPECT_EQ(mc_->SmoothTimeX, 0.12f);
  EXPECT_EQ(mc_->SmoothTimeY, 0.25f);
}

TEST_F(CameraTest, LeftCameraKeepsTheHeroNearTheLeftEdge) {
  Level({50, 8}, {}, false, /*leftCamera=*/true);
  Frames(1);
  // That is 50 + 8.889 - 1.5 = 57.389. Measuring the aura would give 55.389 instead.
  EXPECT_NEAR(Cam().x, 50 + kHalfWidth - 1.5f, 1e-3f) << "hero x + half the view - the body sprite's width (not the aura's)";
}

TEST_F(CameraTest, APowerChargeShakeRunsUntilEndShakeAnimation) {
  Level({50, 8});
  mc_->ShakeCamera(0.05f, 99, true);
  // Guards against an empty pass: a camera that never moved would also satisfy the amplitude bound
  // in the loop.
  bool moved = false;
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    ASSERT_TRUE(mc_->IsShake) << "frame " << i << ": 99 means until stopped";
    EXPECT_EQ(Cam().x, 50.0f) << "only the height jitters";
    EXPECT_LE(std::fabs(Cam().y - 10), 0.05f + 1e-5f) << "frame " << i;
    moved = moved || Cam().y != 10.0f;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(mc_->ShakeRuning);
  mc_->EndShakeAnimation();
  EXPECT_FALSE(mc_->IsShake) << "a requested shake ends at once";
  EXPECT_FALSE(mc_->ShakeRuning);
  EXPECT_FALSE(mc_->IsStartShake);
  EXPECT_EQ(mc_->Shake, 0.05f) << "with its amplitude intact for the next request";
  // The offset of the last jitter may remain when the shake ends, so one more follow step brings
  // the height back to 10.
  Frames(1);
  EXPECT_NEAR(Cam().y, 10, 1e-4f);
}

TEST_F(CameraTest, ATimedShakeLastsItsGameTime) {
  // Frames are seconds * 60 / scale: 0.3 s takes 18 frames at full speed and 36 at half speed,
  // since each frame then adds only half as much game time.
  struct Row {
    float scale;
    float seconds;
    int frames;  // frames of real time the shake lasts
  } rows[] = {{1, 0.3f, 18}, {1, 1.0f, 60}, {0.5f, 0.3f, 36}};
  for (const Row& r : rows) {
    Level({50, 8});
    // Changed after Level(), so the camera's first frames run at normal speed, and put back at the
    // end of the row because the scale is global and outlives the scene.
    wg::Time::SetTimeScale(r.scale);
    mc_->ShakeCamera(0.1f, r.seconds, true);
    int n = FramesShaking(500);
    // The margin of one frame less and two more allows for the frames in which the timer starts
    // and ends.
    EXPECT_GE(n, r.frames - 1) << r.seconds << " s at scale " << r.scale;
    EXPECT_LE(n, r.frames + 2) << r.seconds << " s at scale " << r.scale;
    EXPECT_EQ(mc_->Shake, 0.1f) << "a timed shake stops abruptly, amplitude kept";
    wg::Time::SetTimeScale(1);
  }
}

TEST_F(CameraTest, TimeScaleZeroHoldsAShake) {
  Level({50, 8});
  mc_->ShakeCamera(0.1f, 0.2f, true);
  Frames(2);
  wg::Time::SetTimeScale(0);
  // The shake is 12 frames long, so 120 frames would finish it ten times over if its timer ignored
  // the time scale.
  Frames(120);
  EXPECT_TRUE(mc_->IsShake);
  wg::Time::SetTimeScale(1);
  EXPECT_LE(FramesShaking(60), 12);
  EXPECT_FALSE(mc_->IsShake);
}

TEST_F(CameraTest, ARequestDuringAShakeRestartsTheTimerOnlyWithOverwrite) {
  // The first shake lasts 30 frames and the second request comes after 15. With overwrite the
  // timer starts again, giving 15 + 30 = 45; without it the end stays at 30 and the longer
  // duration is ignored.
  struct Row {
    bool overwrite;
    int endsNear;  // frames after the first request
  } rows[] = {{false, 30}, {true, 45}};
  for (const Row& r : rows) {
    Level({50, 8});
    mc_->ShakeCamera(0.1f, 0.5f, true);
    Frames(15);
    ASSERT_TRUE(mc_->ShakeRuning);
    mc_->ShakeCamera(0.2f, r.overwrite ? 0.5f : 5.0f, r.overwrite);
    EXPECT_EQ(mc_->Shake, 0.2f);
    // Overwriting drops the running timer at once, and its replacement has not started before the
    // next frame. Without overwrite the old timer simply carries on.
    EXPECT_EQ(mc_->ShakeRuning, !r.overwrite);
    int n = 15 + FramesShaking(600);
    EXPECT_GE(n, r.endsNear - 1) << "overwrite " << r.overwrite;
    EXPECT_LE(n, r.endsNear + 2) << "overwrite " << r.overwrite;
    EXPECT_EQ(mc_->Shake, 0.2f) << "the new amplitude was used and kept";
  }
}

TEST_F(CameraTest, WithNothingPendingTheFadeRunsThirtyStepsToZero) {
  Level({50, 8});
  // Clears any request, because EndShakeAnimation fades the amplitude only when none is pending;
  // otherwise it would stop the shake at once.
  mc_->StopShake();
  mc_->Shake = 0.3f;
  mc_->IsShake = true;  // as a shake left behind with nothing requested
  mc_->ShakeRuning = true;
  mc_->EndShakeAnimation();
  float last = mc_->Shake;
  int steps = 0;
  // The 40 frames leave room beyond the 30 steps of 0.01 that take 0.3 to zero. Only frames that
  // change the amplitude count as steps.
  for (int i = 0; i < 40 && mc_->IsShake; ++i) {
    Frames(1);
    if (mc_->Shake != last) {
      ++steps;
      EXPECT_NEAR(last - mc_->Shake, 0.01f, 1e-5f) << "step " << steps;
      last = mc_->Shake;
    }
  }
  EXPECT_FALSE(mc_->IsShake);
  EXPECT_FALSE(mc_->ShakeRuning);
  EXPECT_EQ(steps, 30);
  EXPECT_NEAR(mc_->Shake, 0, 1e-6f) << "the fade leaves the amplitude at 0";
}

// The camera's step comes before the fade's next pass, so a request made while the fade
// runs stops the fade and becomes a new shake.
TEST_F(CameraTest, ARequestDuringTheFadeStartsANewShake) {
  Level({50, 8});
  mc_->StopShake();
  mc_->Shake = 0.3f;
  mc_->EndShakeAnimation();
  Frames(10);
  ASSERT_LT(mc_->Shake, 0.3f);
  ASSERT_FALSE(mc_->IsShake);
  mc_->ShakeCamera(0.5f, 99, true);
  // Twice the fade's full length, so a fade still running would have visibly lowered the new
  // amplitude.
  Frames(60);
  EXPECT_TRUE(mc_->IsShake);
  EXPECT_EQ(mc_->Shake, 0.5f) << "the fade no longer touches the amplitude";
  mc_->EndShakeAnimation();
  EXPECT_FALSE(mc_->IsShake);
}

TEST_F(CameraTest, SizeFiveAloneShowsTheLevelLabel) {
  Level({50, 8});
  // The size returns to 5 between the others, so every hiding row starts with the label shown.
  struct Row {
    float size;
    bool label;
  } rows[] = {{3, false}, {5, true}, {4, false}, {5, true}, {5.5f, false}, {5, true}};
  for (const Row& r : rows) {
    mc_->SetSizeCamera(r.size);
    EXPECT_EQ(camera_->orthographicSize, r.size);
    EXPECT_EQ(text_->ActiveSelf(), r.label) << "size " << r.size;
  }
}

TEST_F(CameraTest, ALockByPointIgnoresTheLimitsALockInPlaceIsClamped) {
  Level({50, 8});
  mc_->LockCameraPoint(Vec2{0, 0});
  EXPECT_TRUE(mc_->IsLockCamera);
  // The hero moves away while the camera is held, so a camera that still followed would leave the
  // point.
  MoveHero({70, 8});
  Frames(5);
  EXPECT_EQ(Cam(), (Vec2{0, 0})) << "held at the point, outside the limits";
  EXPECT_EQ(cam_->transform().localZ, -10.0f);

  // Held and shaking: around the point, still unclamped.
  mc_->ShakeCamera(0.05f, 99, true);
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    EXPECT_EQ(Cam().x, 0.0f);
    EXPECT_LE(std::fabs(Cam().y), 0.05f + 1e-5f);
  }
  // A shake of length 99 would otherwise go on and disturb the positions checked below.
  mc_->StopShake();

  mc_->UnlockCameraPoint();
  EXPECT_FALSE(mc_->MoveCamera);
  EXPECT_FALSE(mc_->IsLockCamera);
  Frames(2);
  EXPECT_NEAR(Cam().x, 70, 1e-3f) << "following again";

  // A lock in place keeps IsLockCamera as it was, so the limits still apply.
  cam_->transform().localPosition = {0, 0};
  mc_->LockCameraPoint();
  // Without an argument, the lock takes the camera's current position as the point to hold.
  EXPECT_EQ(mc_->MovePos, (Vec2{0, 0}));
  EXPECT_TRUE(mc_->MoveCamera);
  EXPECT_FALSE(mc_->IsLockCamera);
  Frames(1);
  EXPECT_NEAR(Cam().x, kHalfWidth, 1e-4f);
  EXPECT_NEAR(Cam().y, 5, 1e-4f);
}

TEST_F(CameraTest, TheCameraCarriesOnWhenTheHeroIsGone) {
  Level({50, 8});
  scene_->Destroy(hero_);
  // Lets the destruction take effect and the camera settle before its resting place is recorded.
  Frames(2);
  EXPECT_FALSE(mc_->player);
  const Vec2 at = Cam();
  Frames(10);
  EXPECT_EQ(Cam(), at);
  mc_->ShakeCamera(0.05f, 0.2f, true);
  // Five frames fall well inside the 12 of a 0.2 s shake, so the position is read while it still
  // jitters, now around the last resting place.
  Frames(5);
  EXPECT_EQ(Cam().x, at.x);
  EXPECT_LE(std::fabs(Cam().y - at.y), 0.05f + 1e-5f);
  mc_->SetSizeCamera(3);  // the label went with the hero
  EXPECT_EQ(camera_->orthographicSize, 3.0f);
}

}  // namespace
