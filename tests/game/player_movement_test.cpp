// The hero's movement driver on a flat test ground, as scripted frames: walking, jumps
// (also in mid-air), flying up and down, hovering, falling off an edge, attacks that hold
// the hero, dust, and the level label that must stay readable when the hero turns.
#include <gtest/gtest.h>

#include "support/WavFile.h"
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "game/core/Library.h"
#include "game/core/SoundManager.h"
#include "game/level/Effects.h"
#include "game/player/Controller.h"
#include "tests/support/Common.h"

using namespace wg;

namespace fs = std::filesystem;
using wg::Input;
using wg::Key;
using wg::Vec2;

namespace {

using wg::test::kDt;
using wg::test::kRepoAssets;

// Every state the controller starts, and no transitions: the last state played stays, so
// a test sees exactly what the controller asked for.
constexpr const char* kMoverController = R"({
  "parameters": {"Speed": "float", "IsGround": "bool", "Jump": "float", "Attacks": "int"},
  "clips": {"Pose": {"atlas": "none", "frames": ["Pose/0"], "loop": true}},
  "default": "Idle",
  "states": {"Idle": {"clip": "Pose"}, "Jump up": {"clip": "Pose"}, "Jump down": {"clip": "Pose"},
             "Jump end": {"clip": "Pose"}, "Attacks": {"clip": "Pose"}}
})";

void WriteStepClip(const fs::path& p, double seconds) { wg::test::WriteWavClip(p, seconds, false, 22050); }

// One line of an input script: at the start of `frame`, `key` goes down or up.
struct InputBeat {
  int frame;
  Key key;
  bool down;
};

class Movement : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("wg_player_movement_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    const fs::path gen = dir_ / "generated";
    fs::create_directories(gen / "anim" / "Test");
    fs::create_directories(gen / "sounds");
    std::ofstream(gen / "anim" / "Test" / "Mover.json") << kMoverController;
    // A plain dust template in place of the art one, which needs the generated atlases.
    fs::create_directories(gen / "templates" / "Effects");
    std::ofstream(gen / "templates" / "Effects" / "Dust jump.json") << R"({"name": "Dust jump"})";
    std::string bank = "{\"clips\": [";
    for (int i = 0; i < 16; ++i) {
      WriteStepClip(gen / "sounds" / ("clip" + std::to_string(i) + ".wav"), 0.1);
      bank += (i ? ", \"clip" : "\"clip") + std::to_string(i) + "\"";
    }
    std::ofstream(gen / "sounds" / "bank.json") << bank << "]}";
    wg::AssetPaths::SetRoots(kRepoAssets, gen);
    ASSERT_TRUE(wg::PhysicsSettings::Load());
    wg::PreferenceStore::Instance().OpenInMemory();
    scene_ = std::make_unique<wg::Scene>();
  }

  void TearDown() override {
    scene_.reset();
    fs::remove_all(dir_);
  }

  // A static box on "Ground" whose top face is at `top`.
  void Ground(float left, float right, float top) {
    wg::GameObject* g = scene_->CreateObject("Ground");
    g->layer = wg::Layers::NameToLayer("Ground");
    g->transform().localPosition = {(left + right) / 2, top - 0.5f};
    g->AddComponent<wg::BoxCollider2D>()->SetSize({right - left, 1});
  }

  void SoundBank() {
    wg::GameObject* s = scene_->CreateObject("Sound Manager");
    for (int i = 0; i < 6; ++i) s->AddComponent<wg::AudioSource>();
    s->AddComponent<SoundManager>();
  }

  void EffectCache() { scene_->CreateObject("Effects")->AddComponent<Effects>(); }

  // The hero as the template builds it, minus the combat parts: body, capsule, animator,
  // controller, and the children the controller looks for. Its feet rest on y = 0 when
  // it stands at y = 0.85.
  void Hero(Vec2 at) {
    auto go = std::make_unique<wg::GameObject>("Asc Kairo(Clone)");
    go->tag = "Player";
    go->layer = wg::Layers::NameToLayer("Player");
    go->transform().localPosition = at;
    rgb_ = go->AddComponent<wg::Rigidbody2D>();
    rgb_->SetGravityScale(3);
    rgb_->SetConstraints(wg::RigidbodyConstraints2D::FreezeRotation);
    auto* capsule = go->AddComponent<wg::CapsuleCollider2D>();
    capsule->SetSize({0.7f, 1.7f});
    capsule->SetFriction(0);
    anim_ = go->AddComponent<wg::Animator>();
    anim_->controller = "Test/Mover";
    ctl_ = go->AddComponent<Controller>();
    auto bottom = std::make_unique<wg::GameObject>("Bottom");
    bottom->transform().localPosition = {0, -0.86f};
    go->AddChild(std::move(bottom));
    auto level = std::make_unique<wg::GameObject>("Level");
    level->transform().localPosition = {0, 1.2f};
    level->AddChild(std::make_unique<wg::GameObject>("Text"));
    level_ = go->AddChild(std::move(level));
    hero_ = scene_->AddRoot(std::move(go));
  }

  // The usual stage: ground from x -30 to 30 with its top at 0, the hero standing on it.
  void Stage() {
    Ground(-30, 30, 0);
    SoundBank();
    EffectCache();
    Hero({0, 0.85f});
    Frames(30);
    ASSERT_TRUE(ctl_->IsRealGround) << "the hero should stand on the ground after settling";
    ASSERT_FALSE(ctl_->IsJump);
  }

  void Set(Key k, bool down) { Input::SetKey(Input::Source::Script, k, down); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      scene_->Frame(kDt);
      ++frame_;
    }
  }

  // Plays `beats` over `count` frames counted from now; `after(i)` sees the state at the
  // end of frame i.
  void Play(const std::vector<InputBeat>& beats, int count, const std::function<void(int)>& after = {}) {
    for (int i = 0; i < count; ++i) {
      for (const InputBeat& b : beats)
        if (b.frame == i) Set(b.key, b.down);
      Frames(1);
      if (after) after(i);
    }
  }

  int Plays(const std::string& clip, int source) const {
    int n = 0;
    for (const wg::AudioEvent& e : wg::AudioBackend::Log())
      if (e.kind == wg::AudioEvent::Kind::Play && e.object == "Sound Manager" && e.source == source && e.clip == clip)
        ++n;
    return n;
  }

  Vec2 Pos() const { return hero_->transform().Position(); }
  Vec2 Vel() const { return rgb_->velocity(); }
  std::string State() const { return std::string(anim_->CurrentStateName()); }

  fs::path dir_;
  std::unique_ptr<wg::Scene> scene_;
  wg::GameObject* hero_ = nullptr;
  wg::GameObject* level_ = nullptr;
  wg::Rigidbody2D* rgb_ = nullptr;
  wg::Animator* anim_ = nullptr;
  Controller* ctl_ = nullptr;
  int frame_ = 0;
};

TEST_F(Movement, WalkKeysSetSpeedFacingAndTheLabelScale) {
  Stage();
  struct Row {
    const char* what;
    bool d, a;
    float speed, facing;
  } rows[] = {
      {"D walks right", true, false, 10, 1},
      {"A walks left", false, true, -10, -1},
      {"no key stops and keeps the facing", false, false, 0, -1},
      {"D and A together walk right", true, true, 10, 1},
      {"A after D turns left again", false, true, -10, -1},
  };
  for (const Row& r : rows) {
    Set(Key::D, r.d);
    Set(Key::A, r.a);
    Frames(3);
    EXPECT_EQ(ctl_->CurrentSpeed, r.speed) << r.what;
    EXPECT_EQ(Vel().x, r.speed) << r.what;
    EXPECT_EQ(hero_->transform().localScale, (Vec2{r.facing, 1})) << r.what;
    EXPECT_EQ(anim_->GetFloat("Speed"), std::fabs(r.speed)) << r.what;
    EXPECT_TRUE(anim_->GetBool("IsGround")) << r.what;
    // The label copies the hero's scale, which cancels the mirroring: it reads normally.
    EXPECT_EQ(level_->transform().localScale, hero_->transform().localScale) << r.what;
    EXPECT_EQ(level_->transform().LossyScale(), (Vec2{1, 1})) << r.what;
    EXPECT_EQ(Vel().y, 0.0f) << r.what << ": walking on flat ground never bumps";
  }
}

TEST_F(Movement, SixtyFramesOfDCoverSpeedUnits) {
  Stage();
  const Vec2 start = Pos();
  Play({{0, Key::D, true}, {60, Key::D, false}}, 90);
  // The step of the frame that releases D still moves with last frame's velocity.
  EXPECT_NEAR(Pos().x - start.x, 10.0f, 1e-3f);
  EXPECT_NEAR(Pos().y, start.y, 1e-4f);
  EXPECT_EQ(Vel(), (Vec2{0, 0}));
}

TEST_F(Movement, EveryJumpInTheAirAddsLiftButOnlyTheTakeOffFromGroundPlaysDust) {
  Stage();
  wg::AudioBackend::ClearLog();
  const float ground = Pos().y;
  float peakOne = ground, peakThree = ground;
  // One jump alone first.
  Play({{0, Key::Space, true}, {1, Key::Space, false}}, 90, [&](int i) {
    peakOne = std::max(peakOne, Pos().y);
    if (i == 0) {
      EXPECT_EQ(Vel().y, 12.0f) << "a jump sets the vertical velocity to Jump";
      EXPECT_TRUE(ctl_->IsJump);
      EXPECT_EQ(State(), "Jump up");
    }
  });
  EXPECT_EQ(Plays("clip0", 0), 1);
  EXPECT_EQ(Plays("clip15", 1), 2) << "take-off dust and landing dust";
  ASSERT_TRUE(ctl_->IsRealGround);
  EXPECT_FALSE(ctl_->IsJump) << "landing ends the jump";
  EXPECT_EQ(State(), "Jump end");

  // Then three presses, the second and third in mid-air.
  wg::AudioBackend::ClearLog();
  int takeOffDust = -1, clip15BeforeLanding = 0;
  bool landed = false;
  Play({{0, Key::Space, true}, {1, Key::Space, false}, {12, Key::Space, true}, {13, Key::Space, false},
        {24, Key::Space, true}, {25, Key::Space, false}},
       150, [&](int i) {
         peakThree = std::max(peakThree, Pos().y);
         if (i == 0) takeOffDust = Plays("clip15", 1);
         if (i == 12 || i == 24) {
           EXPECT_EQ(Vel().y, 12.0f) << "frame " << i << ": a jump in mid-air is allowed";
           EXPECT_FALSE(ctl_->IsGround) << "frame " << i;
         }
         if (!landed && i > 24 && ctl_->IsRealGround) landed = true;
         if (!landed) clip15BeforeLanding = Plays("clip15", 1);
       });
  EXPECT_EQ(takeOffDust, 1) << "the take-off from the ground plays clip 15 on source 1";
  EXPECT_EQ(clip15BeforeLanding, 1) << "jumps in mid-air play no take-off sound";
  EXPECT_EQ(Plays("clip0", 0), 3) << "every jump plays clip 0 on source 0";
  EXPECT_EQ(Plays("clip15", 1), 2) << "plus the landing dust";
  EXPECT_GT(peakThree, peakOne + 1.0f) << "mid-air jumps keep adding height";
  EXPECT_TRUE(landed);
}

TEST_F(Movement, ATakeOffLeavesItsDustWhereTheFeetWere) {
  Stage();
  const Vec2 at = Pos();
  Play({{0, Key::Space, true}, {1, Key::Space, false}}, 1);
  wg::GameObject* dust = scene_->Find("Dust jump(Clone)");
  ASSERT_NE(dust, nullptr) << "the effect cache gives the \"Dust jump\" template";
  EXPECT_EQ(dust->Parent(), nullptr) << "detached, so it stays behind while the hero moves on";
  EXPECT_NEAR(dust->transform().Position().x, at.x, 1e-4f);
  EXPECT_NEAR(dust->transform().Position().y, at.y - 0.88f, 1e-4f);
}

TEST_F(Movement, WLiftsAtSpeedAndItsReleaseHoversWithNoVerticalVelocity) {
  Stage();
  const float ground = Pos().y;
  constexpr int kHold = 30;
  std::vector<float> heights;
  Play({{0, Key::W, true}, {kHold, Key::W, false}}, kHold + 40, [&](int i) {
    heights.push_back(Pos().y);
    if (i < kHold) {
      EXPECT_EQ(Vel().y, 10.0f) << "frame " << i << ": W sets the vertical velocity to Speed";
      EXPECT_TRUE(ctl_->IsJump);
    } else {
      EXPECT_EQ(Vel().y, 0.0f) << "frame " << i << ": hovering";
      EXPECT_TRUE(ctl_->IsLockRgb) << "frame " << i;
      // The ground check of the release frame ran before the release.
      if (i > kHold) {
        EXPECT_TRUE(ctl_->IsGround) << "frame " << i << ": a hovering hero counts as grounded";
      }
      EXPECT_EQ(rgb_->constraints(), Library::kFreezeY | Library::kFreezeRotation) << "frame " << i;
    }
  });
  // Each step rises by the same amount: the climb is steady.
  const float rise = heights[5] - heights[4];
  for (int i = 2; i < kHold; ++i) EXPECT_NEAR(heights[i] - heights[i - 1], rise, 1e-4f) << "frame " << i;
  // Speed, less the one step of gravity the body integrates before it moves.
  EXPECT_NEAR(rise, (10 + wg::Physics2D::gravity().y * 3 * kDt) * kDt, 1e-5f);
  // The step of the release frame still climbs; after it the height holds exactly.
  for (size_t i = kHold + 1; i < heights.size(); ++i) EXPECT_EQ(heights[i], heights[kHold]) << "frame " << i;
  EXPECT_GT(heights[kHold], ground + 4.0f);
  EXPECT_FALSE(ctl_->IsJump) << "hovering with v = 0 ends the jump state";
  EXPECT_EQ(State(), "Jump end");
}

TEST_F(Movement, SMovesOnlyWhileHovering) {
  Stage();
  const float ground = Pos().y;
  // On the ground S moves nothing; its release freezes the hero for one frame and the
  // next ground check lifts the freeze again.
  Play({{0, Key::S, true}, {10, Key::S, false}}, 12, [&](int i) {
    EXPECT_EQ(Pos().y, ground) << "frame " << i;
    EXPECT_EQ(Vel().y, 0.0f) << "frame " << i;
    if (i < 10) {
      EXPECT_FALSE(ctl_->IsLockRgb) << "frame " << i;
    } else if (i == 10) {
      EXPECT_TRUE(ctl_->IsLockRgb) << "the release of S hovers for a frame";
    }
    if (i == 11) {
      EXPECT_FALSE(ctl_->IsLockRgb) << "the ground ends the hover at once";
      EXPECT_EQ(rgb_->constraints(), Library::kFreezeRotation);
    }
  });

  // Fly up and hover, then sink with S at Speed, then hover again where S is released.
  Play({{0, Key::W, true}, {30, Key::W, false}}, 40);
  const float hover = Pos().y;
  ASSERT_TRUE(ctl_->IsLockRgb);
  Play({{0, Key::S, true}, {10, Key::S, false}}, 20, [&](int i) {
    if (i < 10) {
      EXPECT_EQ(Vel().y, -10.0f) << "frame " << i << ": S sinks at Speed";
      EXPECT_TRUE(ctl_->IsLockRgb) << "frame " << i << ": still in hover mode while sinking";
      EXPECT_EQ(rgb_->constraints(), Library::kFreezeRotation) << "the vertical freeze is lifted";
    } else {
      EXPECT_EQ(Vel().y, 0.0f) << "frame " << i << ": hovering again";
    }
  });
  EXPECT_LT(Pos().y, hover - 1.0f);
  EXPECT_GT(Pos().y, ground + 1.0f);
}

TEST_F(Movement, GroundOrAJumpEndsHovering) {
  Stage();
  const float ground = Pos().y;
  Play({{0, Key::W, true}, {12, Key::W, false}}, 20);
  ASSERT_TRUE(ctl_->IsLockRgb);
  // Sink with S until the feet touch: the ground ends hover mode and gravity returns,
  // even with S still held.
  int landedAt = -1;
  Play({{0, Key::S, true}}, 60, [&](int i) {
    if (landedAt < 0 && ctl_->IsRealGround) landedAt = i;
  });
  ASSERT_GE(landedAt, 0) << "S should bring the hero down";
  EXPECT_FALSE(ctl_->IsLockRgb);
  EXPECT_EQ(rgb_->constraints(), Library::kFreezeRotation);
  EXPECT_NEAR(Pos().y, ground, 0.02f);
  Play({{0, Key::S, false}}, 5);

  // A jump out of a hover drops hover mode and the hero falls back to the ground.
  Play({{0, Key::W, true}, {12, Key::W, false}}, 20);
  ASSERT_TRUE(ctl_->IsLockRgb);
  Play({{0, Key::Space, true}, {1, Key::Space, false}}, 1);
  EXPECT_FALSE(ctl_->IsLockRgb);
  EXPECT_EQ(Vel().y, 12.0f);
  EXPECT_EQ(rgb_->constraints(), Library::kFreezeRotation);
  Play({}, 120);
  EXPECT_TRUE(ctl_->IsRealGround);
  EXPECT_NEAR(Pos().y, ground, 0.02f);
}

TEST_F(Movement, WalkingOffAnEdgePlaysJumpDownThenJumpEnd) {
  Ground(-30, 2, 0);
  Ground(2, 40, -4);
  SoundBank();
  Hero({0, 0.85f});
  Frames(30);
  anim_->Play("Idle");
  std::vector<std::string> states;
  bool sawDrop = false;
  Play({{0, Key::D, true}, {25, Key::D, false}}, 80, [&](int) {
    if (states.empty() || states.back() != State()) states.push_back(State());
    sawDrop = sawDrop || ctl_->IsPlayerDrop;
  });
  EXPECT_EQ(states, (std::vector<std::string>{"Idle", "Jump down", "Jump end"}));
  EXPECT_TRUE(sawDrop);
  EXPECT_FALSE(ctl_->IsPlayerDrop);
  EXPECT_FALSE(ctl_->IsPlayerEndDrop) << "the end of the fall is handled once";
  EXPECT_FALSE(ctl_->IsJump) << "a fall is not a jump";
  EXPECT_NEAR(Pos().y, -4 + 0.85f, 0.02f);
}

TEST_F(Movement, AnAttackInProgressStopsTheHeroOnceThenLeavesItAlone) {
  Stage();
  Play({{0, Key::D, true}}, 5);
  ASSERT_EQ(Vel().x, 10.0f);
  ctl_->CurrentAttack = 1;
  Frames(1);
  EXPECT_EQ(Vel(), (Vec2{0, 0})) << "the first frame of the attack stops the hero";
  EXPECT_TRUE(ctl_->IsRgbStop);
  // The attack moves the hero itself; the controller must not steer over it.
  rgb_->SetVelocity({3, 0});
  const float x = Pos().x;
  Play({{0, Key::D, false}, {2, Key::A, true}, {4, Key::Space, true}}, 10, [&](int i) {
    EXPECT_EQ(Vel().x, 3.0f) << "frame " << i;
    EXPECT_EQ(hero_->transform().localScale.x, 1.0f) << "frame " << i << ": no turning during an attack";
  });
  EXPECT_NEAR(Pos().x - x, 10 * 3.0f / 60, 1e-3f);
  EXPECT_FALSE(ctl_->IsJump) << "no jump during an attack";
  // Once the attack ends the held A steers again.
  ctl_->EndAttacks();
  Frames(1);
  EXPECT_FALSE(ctl_->IsRgbStop);
  EXPECT_EQ(Vel().x, -10.0f);
  EXPECT_EQ(hero_->transform().localScale.x, -1.0f);
}

}  // namespace

// A hero standing on the corner of a ledge, its probe still on the ground, rests there:
// no creeping fall, and the attack buttons work at once.
TEST_F(Movement, AHeroOnALedgeCornerRestsAndCanAttack) {
  Ground(-30, 0, 0);
  Ground(0, 40, -6);
  SoundBank();
  EffectCache();
  Hero({0.06f, 0.9f});
  std::vector<float> vys;
  for (int f = 0; f < 90; ++f) {
    Frames(1);
    if (f >= 20) vys.push_back(Vel().y);
  }
  ASSERT_TRUE(ctl_->IsRealGround) << "still on the ledge at x " << Pos().x;
  for (size_t i = 0; i < vys.size(); ++i) ASSERT_EQ(vys[i], 0.0f) << "frame " << 20 + i;
  EXPECT_NEAR(Pos().x, 0.06f, 0.02f);
  Set(Key::J, true);
  Frames(1);
  Set(Key::J, false);
  EXPECT_EQ(ctl_->CurrentAttack, 1);
}

namespace {

// Turns the hero the other way in its frame update, which runs after the hero's own: as a
// blow's knock-back does from an enemy's clip call.
class LateTurn : public wg::Component {
  WG_COMPONENT(LateTurn)
 public:
  wg::GameObject* hero = nullptr;
  bool armed = false;
  void Update() override {
    if (!armed) return;
    armed = false;
    wg::Vec2& s = hero->transform().localScale;
    s.x = -s.x;
  }
};

}  // namespace

// The label reads normally on every frame drawn, also on the frame the hero turns.
TEST_F(Movement, TheLevelLabelIsNeverDrawnMirrored) {
  Stage();
  auto* turn = scene_->CreateObject("Enemy")->AddComponent<LateTurn>();
  turn->hero = hero_;
  auto label = [&](const char* what) {
    EXPECT_EQ(level_->transform().LossyScale(), (Vec2{1, 1})) << what << ", facing " << hero_->transform().localScale.x;
  };
  Set(Key::A, true);  // the walk keys turn it during its own update
  Frames(1);
  label("turned left by A");
  Set(Key::A, false);
  Set(Key::D, true);
  Frames(1);
  label("turned right by D");
  Set(Key::D, false);
  Set(Key::J, true);  // in the middle of an attack, a blow from behind turns it
  Frames(1);
  Set(Key::J, false);
  ASSERT_NE(ctl_->CurrentAttack, 0);
  turn->armed = true;
  Frames(1);
  label("turned by a blow");
  turn->armed = true;
  Frames(1);
  label("turned back by another");
}
