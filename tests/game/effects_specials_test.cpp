// The screen flash, the area blast, the hero's projectile and what a death in the middle of
// a special puts back.
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "game/effects/Bullet.h"
#include "game/effects/Skill.h"
#include "game/effects/UntilEffect.h"
#include "player_specials_harness.h"

using namespace wg;

namespace {

using namespace specials_test;

// Plays the specials through the staged hero and checks the screen flash, the blast, the shot, the
// beam and the state they change outside their own objects: the time scale, the field pause and
// the camera. Most tests set up a stage, start an attack or build an effect inside a frame, then
// step frames and compare. The later tests cut a special short, by death or by dropping the scene,
// and require the shared state to be back to normal. Asserts made midway prove that the special
// was really under way, so the final checks cannot pass on an attack that never began.
class Specials : public SpecialsWorld {};

TEST_F(Specials, AFlashFadesInFourStepsAndHidesReadyAtFullStrength) {
  SpecialsStage("Asc Kairo");
  InFrame([&] { fl_->OnFlashLight(); });
  std::vector<int> alphas;
  for (int i = 0; i < 8; ++i) {
    // Alpha is rounded to 0..255, so 0.8 reads as 204, and -1 stands for a hidden image. Sampling
    // comes before the step, so the first entry is the state right after the request.
    alphas.push_back(image_->Enabled() ? static_cast<int>(image_->color.a * 255 + 0.5f) : -1);
    Frames(1);
  }
  // Shown at 0 in the frame it was asked for, then 204 .. 51, then hidden at 255.
  EXPECT_EQ(alphas, (std::vector<int>{0, 204, 153, 102, 51, -1, -1, -1}));
  EXPECT_FLOAT_EQ(image_->color.a, 1);
}

TEST_F(Specials, ABlastFlashesThreeTimesHitsAllButTheStruckEnemyAndEndsTheShake) {
  SpecialsStage("Asc Kairo");
  Form(2);
  ctl_->CurrentDefAttack = 5;
  // The enemies stand 0.2 and 0.3 from the blast's centre at 3.2, so distance does not explain why
  // one is spared; only Target does.
  wg::GameObject* struck = EnemyAt(3);
  wg::GameObject* other = EnemyAt(3.5f);
  Frames(1);
  int flashes = 0;
  fl_->SetEnabled(true);
  wg::GameObject* blast = nullptr;
  InFrame([&] {
    blast = scene_->CreateObject("Blast");
    blast->transform().localPosition = {3.2f, 0.9f};
    blast->AddComponent<wg::CircleCollider2D>()->SetTrigger(true);
    auto* u = blast->AddComponent<UntilEffect>();
    u->Target = struck;
  });
  wg::Handle<wg::GameObject> h(blast);
  Frames(1);
  bool wasShown = false;
  for (int i = 0; i < 30 && h; ++i) {
    // Counts changes from hidden to shown, so a flash that stays up for several frames counts
    // once.
    if (image_->Enabled() && !wasShown) ++flashes;
    wasShown = image_->Enabled();
    EXPECT_TRUE(mc_->IsShake);
    Frames(1);
  }
  EXPECT_FALSE(h) << "the blast removes itself";
  EXPECT_EQ(flashes, 3);
  Frames(2);
  EXPECT_FALSE(mc_->IsShake) << "the shake ends with the blast";
  EXPECT_EQ(struck->GetComponent<EnemyHealth>()->CurrentHealth, 100000);
  // Attack 5 uses index 4 of the table. The other enemy must lose that amount exactly once,
  // although the blast flashes three times.
  const int row = (*dm_->MinusHealths())[4];
  EXPECT_EQ(other->GetComponent<EnemyHealth>()->CurrentHealth, 100000 - row);
}

// A shot or a skill still out after the hero began defending lands nothing.
TEST_F(Specials, HitsOutsideTheDamageTablesResolveNothing) {
  SpecialsStage("Asc Kairo");
  wg::GameObject* e = EnemyAt(3);
  e->tag = "Enemy";
  Frames(1);
  // A negative row lies outside the tables; both the shot and the skill below must leave the
  // enemy's health alone with it.
  ctl_->CurrentDefAttack = -2;
  const wg::GameObject* dan = wg::Templates::Load("Effects/Dan");
  ASSERT_NE(dan, nullptr);
  InFrame([&] { scene_->Instantiate(*dan, wg::Vec2{1.5f, 0.9f}); });
  Frames(30);
  wg::GameObject* skill = scene_->CreateObject("Skill");
  auto* s = skill->AddComponent<Skill>();
  Frames(1);
  s->TakeDamage(1);
  EXPECT_EQ(e->GetComponent<EnemyHealth>()->CurrentHealth, 100000);
  // With a row inside the tables the same shot lands.
  ctl_->CurrentDefAttack = 3;
  InFrame([&] { scene_->Instantiate(*dan, wg::Vec2{1.5f, 0.9f}); });
  Frames(30);
  EXPECT_LT(e->GetComponent<EnemyHealth>()->CurrentHealth, 100000);
}

TEST_F(Specials, AHeroBeamGrowsOutAndStrikesEveryEnemyAlongIt) {
  SpecialsStage("Asc Reltar");
  Form(1);
  std::vector<wg::GameObject*> enemies{EnemyAt(3), EnemyAt(8), EnemyAt(20)};
  for (wg::GameObject* e : enemies) e->tag = "Enemy";
  Frames(1);
  InFrame([&] { ctl_->StartAttacks(3); });
  size_t most = 0;
  // The beam is looked up by name every frame and the largest child count kept, because the beam
  // may be gone by the time the attack ends. The loop also stops at 120 frames, so the check after
  // it tells a finished attack from a timeout.
  for (int i = 0; i < 120 && ctl_->CurrentAttack != 0; ++i) {
    if (wg::GameObject* beam = hero_->Find("Xanh vua dai(Clone)")) most = std::max(most, beam->ChildCount());
    Frames(1);
  }
  EXPECT_EQ(ctl_->CurrentAttack, 0);
  EXPECT_GE(most, 12u) << "the beam grew segment by segment";
  auto health = [](wg::GameObject* e) { return e->GetComponent<EnemyHealth>()->CurrentHealth; };
  EXPECT_LT(health(enemies[0]), 100000);
  EXPECT_LT(health(enemies[1]), 100000);
  EXPECT_EQ(health(enemies[2]), 100000) << "out of the beam's reach";
}

// The scene holds nothing but this one object, and the contacts get a null collider. Getting
// through the calls and the 40 frames without a crash is the whole test.
TEST_F(Specials, EffectsWithoutTheirCollaboratorsDoNothing) {
  wg::Scene bare;
  wg::GameObject* go = bare.CreateObject("Lonely");
  auto* s = go->AddComponent<Skill>();
  s->UsedFlash = true;
  auto* b = go->AddComponent<Bullet>();
  auto* u = go->AddComponent<UntilEffect>();
  auto* f = go->AddComponent<FlashLight>();
  bare.Frame(combat_test::kDt);
  s->TakeDamage(1);
  f->OnFlashLight();
  b->OnTriggerEnter2D(nullptr);
  u->OnTriggerEnter2D(nullptr);
  for (int i = 0; i < 40; ++i) bare.Frame(combat_test::kDt);
  SUCCEED();
}

// No effect cache, no camera, no screen flash: every special still plays out and ends.
TEST_F(Specials, SpecialsWithoutTheirCollaboratorsStillEnd) {
  Stage("Asc Rysen");
  scene_->Destroy(scene_->Find("Effects"));
  Frames(1);
  // Makes sure the cache is really gone; otherwise the six runs below would prove nothing about
  // doing without it.
  ASSERT_FALSE(Effects::Instance);
  for (int form : {1, 2})
    for (int attack : {3, 4, 5}) {
      // Zero costs keep power from running short as the attacks follow one another on the same
      // stage.
      pm_->MinusPowers = {0, 0, 0, 0, 0};
      pm_->CurrentPower = form == 2 ? pm_->TotalPower : pm_->TotalPower / 2;
      pm_->DefPlayer = form;
      config_->ChangedPlayer(form);
      Frames(2);
      InFrame([&] { ctl_->StartAttacks(attack); });
      EXPECT_TRUE(UntilAttackEnds(600)) << "form " << form << " attack " << attack;
      // Clock and pause outlive the attack, so they are checked after every run; a leftover would
      // also carry into the next one.
      EXPECT_EQ(wg::Time::TimeScale(), 1);
      EXPECT_FALSE(Library::IsPause);
    }
}

TEST_F(Specials, LeavingTheLevelMidUltimateLeavesNoSlowMotionOrFrozenField) {
  SpecialsStage("Asc Kairo");
  Form(2);
  InFrame([&] { ctl_->StartAttacks(5); });
  Frames(20);
  ASSERT_EQ(wg::Time::TimeScale(), 0.5f);
  ASSERT_TRUE(Library::IsPause);
  // Dropping the scene is the only cleanup here. The time scale and the pause live outside it and
  // would otherwise slow or freeze whatever is loaded next.
  scene_.reset();
  EXPECT_EQ(wg::Time::TimeScale(), 1);
  EXPECT_FALSE(Library::IsPause);
}

// A pit mid-ultimate: the hero dies while the field is frozen, the clock slowed, the camera
// zoomed and the overlays up; everything is put back and removed.
struct DeathCase {
  const char* hero;
  int form;
  int attack;
  int frames;  // into the attack
};

class DeathMidSpecial : public SpecialsWorld, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathMidSpecial, PutsBackTheClockTheFieldAndTheCameraAndRemovesWhatItSpawned) {
  const DeathCase& c = GetParam();
  SpecialsStage(c.hero);
  Form(c.form);
  InFrame([&] { ctl_->StartAttacks(c.attack); });
  Frames(c.frames);
  ASSERT_NE(ctl_->CurrentAttack, 0);
  std::vector<wg::Handle<wg::GameObject>> spawned;
  for (size_t i = 0; i < hero_->ChildCount(); ++i)
    if (hero_->Child(i)->name.find("(Clone)") != std::string::npos) spawned.emplace_back(hero_->Child(i));
  // With no spawned effect the removal check further down would pass without testing anything.
  ASSERT_FALSE(spawned.empty());
  InFrame([&] { hm_->TakeDamage(); });
  Frames(1);
  EXPECT_TRUE(hm_->IsDead);
  EXPECT_EQ(wg::Time::TimeScale(), 1);
  EXPECT_FALSE(Library::IsPause);
  EXPECT_FALSE(hm_->OnLockHealth);
  EXPECT_EQ(CameraSize(), 5);
  EXPECT_FALSE(mc_->MoveCamera);
  EXPECT_EQ(mc_->SmoothTimeX, mc_->DefSmoothTimeX);
  for (const auto& h : spawned) EXPECT_FALSE(h) << "left behind after the death";
  // The clock, pause and camera must be right one frame after the death; the shake is given 40
  // more frames to end.
  Frames(40);
  EXPECT_FALSE(mc_->IsShake);
}

// GoogleTest finds this by name and uses it to print a readable parameter when a case fails.
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.hero << " form " << c.form << " attack " << c.attack; }

// GoogleTest does not accept spaces in test names, so they become underscores: "Asc Kairo", form
// 2, attack 5 gives "Asc_Kairo_2_Attack5". The attack number keeps the two Rysen cases apart, as
// names must be unique.
std::string DeathName(const ::testing::TestParamInfo<DeathCase>& info) {
  std::string n = std::string(info.param.hero) + "_" + std::to_string(info.param.form) + "_Attack" +
                  std::to_string(info.param.attack);
  for (char& ch : n)
    if (ch == ' ') ch = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Specials, DeathMidSpecial,
                         ::testing::Values(DeathCase{"Asc Kairo", 2, 5, 20}, DeathCase{"Asc Rysen", 2, 5, 40},
                                           DeathCase{"Asc Tobin", 1, 5, 20}, DeathCase{"Asc Zephon", 1, 5, 3},
                                           DeathCase{"Asc Rysen", 2, 3, 40}),
                         DeathName);

}  // namespace
