// The hero's shot and the hazard flame: what each contact does.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/effects/Bullet.h"
#include "game/effects/Fire.h"
#include "game/effects/UntilEffect.h"
#include "game/effects/_Text.h"
#include "player_specials_harness.h"

using namespace wg;

namespace {

using namespace specials_test;

// Runs the hero's shot, the hazard flame and the pop-up label through frames of a staged scene and
// reads the outcome from enemy and hero health, the sound log and which objects remain. The
// fixture builds shots, walls and tagged enemies by hand, and the flame fixture adds its own
// builder on top. The stage has to be set up first, since the builders put their objects into its
// scene. Objects that may vanish are watched through handles, which turn false once the object is
// gone, so no dead pointer is read.
class Projectiles : public SpecialsWorld {
 protected:
  // A shot at x flying right along y = 0.9.
  Bullet* Shot(float x, bool groundExplosion, bool single, bool untilFx = false) {
    wg::GameObject* go = scene_->CreateObject("Shot");
    go->layer = wg::Layers::NameToLayer("Launch");
    go->transform().localPosition = {x, 0.9f};
    go->AddComponent<wg::Rigidbody2D>()->SetGravityScale(0);
    go->AddComponent<wg::CircleCollider2D>()->SetTrigger(true);
    auto* b = go->AddComponent<Bullet>();
    b->GroundExplosion = groundExplosion;
    b->SingleEnemy = single;
    b->UntilFx = untilFx;
    if (untilFx) b->EffectExplosion = "No xanh to";
    scene_->CreateObject("Target", go)->transform().localPosition = {1, 0};
    return b;
  }
  // The box is 3 tall around y 1, from -0.5 to 2.5, so a shot at height 0.9 cannot pass over or
  // under it. A wall at x 3 covers 2.8 to 3.2.
  wg::GameObject* Wall(float x) {
    wg::GameObject* w = scene_->CreateObject("Wall");
    w->tag = "Ground";
    w->layer = wg::Layers::NameToLayer("Ground");
    w->transform().localPosition = {x, 1};
    w->AddComponent<wg::BoxCollider2D>()->SetSize({0.4f, 3});
    return w;
  }
  wg::GameObject* Foe(float x) {
    wg::GameObject* e = EnemyAt(x);
    e->tag = "Enemy";
    return e;
  }
  int Health(wg::GameObject* e) const { return e->GetComponent<EnemyHealth>()->CurrentHealth; }
  // Counts over the whole sound log, so the log must be cleared before the shot is made.
  int Impacts() const {
    int n = 0;
    for (const std::string& s : Sounds()) n += s == "9/3";
    return n;
  }
  int Copies(const std::string& name) const {
    int n = 0;
    scene_->ForEachObject([&](wg::GameObject* go) {
      n += go->name == name + "(Clone)" && !go->IsDestroyed();
      return true;
    });
    return n;
  }
};

// The first fields set the scene and the shot's flags; impacts, hurt and gone are what must hold
// 50 frames later.
struct ShotCase {
  const char* name;
  bool wall, groundExplosion, single;
  int enemies;  // in a row behind the wall's place
  int impacts, hurt;
  bool gone;
};

class ShotContacts : public Projectiles, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotContacts, SoundsLeavesItsEffectLandsTheBlowAndGoesAsItsFlagsSay) {
  const ShotCase& c = GetParam();
  SpecialsStage("Asc Kairo");
  // The blow needs a row inside the damage tables; with one outside them the shot would land
  // nothing.
  ctl_->CurrentDefAttack = 3;
  if (c.wall) Wall(3);
  std::vector<wg::GameObject*> foes;
  // Three enemies stand at 5, 6.5 and 8, beyond the wall at 3, so a shot starting at 1.5 meets the
  // wall first.
  for (int i = 0; i < c.enemies; ++i) foes.push_back(Foe(5 + 1.5f * static_cast<float>(i)));
  wg::AudioBackend::ClearLog();
  wg::Handle<wg::GameObject> shot(Shot(1.5f, c.groundExplosion, c.single)->gameObject());
  Frames(50);
  EXPECT_EQ(Impacts(), c.impacts);
  int hurt = 0;
  // Enemies start at 100000, so this counts how many were struck, not how hard.
  for (wg::GameObject* f : foes) hurt += Health(f) < 100000;
  EXPECT_EQ(hurt, c.hurt);
  EXPECT_EQ(!shot, c.gone);
}

// With the wall and GroundExplosion the shot makes one impact, hurts nobody and goes. Without
// SingleEnemy it strikes all three enemies and is still there at the end, as is a shot that met
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Bullet, ShotContacts,
    ::testing::Values(ShotCase{"OneEnemy", false, true, true, 1, 1, 1, true},
                      ShotCase{"GroundStopsIt", true, true, true, 1, 1, 0, true},
                      ShotCase{"PassesThroughGround", true, false, true, 1, 1, 1, true},
                      ShotCase{"PiercesEveryEnemy", false, true, false, 3, 3, 3, false},
                      ShotCase{"NothingToHit", false, true, true, 0, 0, 0, false}),
    [](const ::testing::TestParamInfo<ShotCase>& i) { return std::string(i.param.name); });

TEST_F(Projectiles, AShotGoesAtTheEndOfItsLife) {
  SpecialsStage("Asc Kairo");
  Bullet* b = Shot(1.5f, false, true);
  // Half a second is 30 frames at sixty a second; the checks after 29 and 32 frames bracket it.
  b->TimeDestroy = 0.5f;
  wg::Handle<wg::GameObject> shot(b->gameObject());
  Frames(29);
  EXPECT_TRUE(shot);
  Frames(3);
  EXPECT_FALSE(shot);
}

TEST_F(Projectiles, ABlastingShotTellsItsBlastWhichEnemyItStruck) {
  SpecialsStage("Asc Kairo");
  ctl_->CurrentDefAttack = 5;
  wg::GameObject* struck = Foe(4);
  Shot(1.5f, false, true, true);
  UntilEffect* blast = nullptr;
  // Stepping one frame at a time catches the blast as soon as it appears, before it can remove
  // itself.
  for (int i = 0; i < 40 && !blast; ++i) {
    Frames(1);
    scene_->ForEachObject([&](wg::GameObject* go) {
      if (go->name == "No xanh to(Clone)") blast = go->GetComponent<UntilEffect>();
      return !blast;
    });
  }
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->Target.Get(), struck);
}

// --- the hazard flame ------------------------------------------------------------------

class Flames : public Projectiles {
 protected:
  Fire* Flame(float x, float y) {
    wg::GameObject* go = scene_->CreateObject("Flame");
    go->transform().localPosition = {x, y};
    go->AddComponent<wg::Rigidbody2D>()->SetGravityScale(0);
    go->AddComponent<wg::CircleCollider2D>()->SetTrigger(true);
    auto* f = go->AddComponent<Fire>();
    // Equal bounds leave a single possible speed, so the tests can compare CurrentSpeed with
    // exactly 3.
    f->MinSpeed = f->MaxSpeed = 3;
    f->Damage = 70;
    f->Effect = "Hieu ung tan cong";
    return f;
  }
};

TEST_F(Flames, TurnsOverAtEachChangeOfDirection) {
  SpecialsStage("Asc Kairo");
  Fire* f = Flame(-5, 3);
  Frames(1);
  EXPECT_EQ(f->CurrentSpeed, 3);
  // One call flips both the sign of the speed and the y scale; the second call has to restore
  // both.
  f->ChangeSpeed();
  EXPECT_EQ(f->CurrentSpeed, -3);
  EXPECT_EQ(f->transform().localScale, (wg::Vec2{1, -1}));
  f->ChangeSpeed();
  EXPECT_EQ(f->CurrentSpeed, 3);
  EXPECT_EQ(f->transform().localScale, (wg::Vec2{1, 1}));
}

TEST_F(Flames, BouncesOffTheGroundAndBurnsTheHeroOnce) {
  SpecialsStage("Asc Kairo");
  scene_->ForEachObject([](wg::GameObject* go) {
    if (go->name == "Ground") go->tag = "Ground";
    return true;
  });
  Fire* down = Flame(-6, 2);
  Frames(1);
  down->ChangeSpeed();  // falling
  wg::Handle<wg::GameObject> bouncing(down->gameObject());
  for (int i = 0; i < 60 && down->CurrentSpeed < 0; ++i) Frames(1);
  EXPECT_GT(down->CurrentSpeed, 0) << "the ground turns it back up";

  // The hero's health is read just before the flame is put on him, so the loss must be exactly 70;
  // a second burn within the three frames would make it 140.
  const int before = hm_->CurrentHealth;
  Fire* f = Flame(hero_->transform().Position().x, 0.9f);
  wg::Handle<wg::GameObject> flame(f->gameObject());
  // Cleared after the bounce, so the exact list below holds only what the burn played.
  wg::AudioBackend::ClearLog();
  Frames(3);
  EXPECT_EQ(hm_->CurrentHealth, before - 70);
  EXPECT_FALSE(flame) << "a flame goes once it has burnt";
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"18/5"}));
  EXPECT_NE(hero_->Find("Hieu ung tan cong(Clone)"), nullptr) << "the burn shows on the hero";
}

// EndEffect acts on the label's parent. The first label sits under "Pop", which goes; the second
// has no parent, and its own object must stay.
TEST_F(Projectiles, ALabelRemovesItsPopUpAndALoneLabelNothing) {
  SpecialsStage("Asc Kairo");
  wg::GameObject* pop = scene_->CreateObject("Pop");
  wg::Handle<wg::GameObject> h(pop);
  auto* label = scene_->CreateObject("Text", pop)->AddComponent<_Text>();
  auto* lone = scene_->CreateObject("Lone")->AddComponent<_Text>();
  wg::Handle<wg::GameObject> loneH(lone->gameObject());
  label->EndEffect();
  lone->EndEffect();
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_TRUE(loneH);
}

}  // namespace
