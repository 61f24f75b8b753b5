// Enemy projectiles and skill relays: growing beams, strikes that ride the hero, straight
// shots, and the relay that lets an effect's animation land the enemy's blow.
#include <cmath>

#include "tests/game/effects_test_world.h"

using effects_test::EffectsWorld;
using wg::Vec2;

namespace {

class ProjectileTest : public EffectsWorld {};

TEST_F(ProjectileTest, ABeamGrowsOneSegmentAtATimeAndItsHeadKeepsAhead) {
  StillRig();
  Bullet2* beam = Beam(enemy->gameObject(), {0.3f, 0}, 0.1f, 0.5f, 5);
  wg::GameObject* b = beam->gameObject();
  Frames(1);
  ASSERT_EQ(SegmentCount(b), 1);
  int segments = 1;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    const int now = SegmentCount(b);
    ASSERT_LE(now - segments, 1) << "frame " << frame;
    segments = now;
  }
  EXPECT_GE(segments, 8);  // one step per 0.1 s, plus the frame the timer resets
  EXPECT_LE(segments, 10);
  EXPECT_NEAR(beam->TotalX, 0.5f + 0.5f * static_cast<float>(segments - 1), 1e-4f);
  EXPECT_NEAR(b->Find("End")->transform().localPosition.x, 0.75f + 0.5f * static_cast<float>(segments - 1), 1e-4f);
  // The newest segment sits at the growth edge, in the beam's frame.
  const wg::GameObject* last = b->Children().back().get();
  EXPECT_NEAR(last->transform().localPosition.x, beam->TotalX, 1e-4f);
}

TEST_F(ProjectileTest, ABeamFacingLeftGrowsToTheLeft) {
  StillRig(-1);
  Bullet2* beam = Beam(enemy->gameObject(), {0.3f, 0}, 0.05f, 0.5f, 5);
  Frames(30);
  const wg::GameObject* last = beam->gameObject()->Children().back().get();
  EXPECT_LT(last->transform().Position().x, -1.0f);
}

TEST_F(ProjectileTest, EverySegmentThatReachesTheHeroHitsAgain) {
  FullSoundBank();
  StillRig();
  StillHero({2.0f, 1});  // its 0.7 wide body meets the segments at 1.5, 2.0 and 2.5
  ed->StartAttacks(4);
  Bullet2* beam = Beam(enemy->gameObject(), {0, 0}, 0.1f, 0.5f, 3);
  beam->ed = ed;
  Frames(120);
  EXPECT_EQ(hm->TotalHealth - hm->CurrentHealth, 3 * 40);
  EXPECT_EQ(Named("Enemy Hit(Clone)").size() + 0u, 3u) << "one hit effect per segment";
}

TEST_F(ProjectileTest, ABeamIsGoneAfterItsLifetime) {
  StillRig();
  Bullet2* beam = Beam(enemy->gameObject(), {0, 0}, 0.1f, 0.5f, 0.5f);
  wg::Handle<wg::GameObject> b = beam->gameObject();
  Frames(FramesFor(0.5f) - 2);
  EXPECT_TRUE(b);
  Frames(4);
  EXPECT_FALSE(b);
}

TEST_F(ProjectileTest, ABeamWhoseEnemyMovedOutsideItsTablesLandsNoBlow) {
  StillRig();
  StillHero({1.0f, 1});
  ed->CurrentDefAttack = 9;  // no such row
  Bullet2* beam = Beam(enemy->gameObject(), {0, 0}, 0.1f, 0.5f, 3);
  beam->ed = ed;
  Frames(30);
  EXPECT_EQ(hm->CurrentHealth, hm->TotalHealth);
  EXPECT_TRUE(Named("Enemy Hit(Clone)").empty());
}

TEST_F(ProjectileTest, AHeroBeamSegmentStrikesEnemiesNotTheHero) {
  StillRig();
  StillHero({-3.0f, 1});
  Bullet2* beam = Beam(hero, {0, 0}, 0.05f, 0.5f, 3, false);
  Frames(60);
  EXPECT_EQ(hm->CurrentHealth, hm->TotalHealth);
  (void)beam;
}

TEST_F(ProjectileTest, AShotFliesTowardItsTargetChild) {
  Bullet4* shot = Projectile({0, 5}, 30, 6);
  Frames(2);
  const Vec2 d = shot->Direction;
  EXPECT_NEAR(d.x, std::cos(30 * 3.14159265f / 180), 1e-4f);
  EXPECT_NEAR(d.y, std::sin(30 * 3.14159265f / 180), 1e-4f);
  const Vec2 v = shot->GetComponent<wg::Rigidbody2D>()->velocity();
  EXPECT_NEAR(v.x, 6 * d.x, 1e-3f);
  EXPECT_NEAR(v.y, 6 * d.y, 1e-3f);
}

TEST_F(ProjectileTest, AShotThatMissesVanishesAfterOneAndAHalfSeconds) {
  Bullet4* shot = Projectile({0, 5}, 0, 6);
  EXPECT_FLOAT_EQ(shot->TimeDestroy, 1.5f);
  wg::Handle<wg::GameObject> s = shot->gameObject();
  Frames(FramesFor(1.5f) - 1);
  EXPECT_TRUE(s);
  Frames(2);
  EXPECT_FALSE(s);
}

struct ShotCase {
  const char* name;
  float xScale;
  int attack;
  bool hits;
};

class ShotHitTest : public EffectsWorld, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotHitTest, AShotBurstsOnTheHeroWithTheRowOfItsEnemy) {
  const ShotCase& c = GetParam();
  FullSoundBank();
  StillRig();
  ed->Knocks = {5, 1, 2, 3, 4};
  Hero({0, 1});
  ed->StartAttacks(c.attack);
  Bullet4* shot = Projectile({c.xScale > 0 ? -1.5f : 1.5f, 1}, 0, 6, c.xScale);
  shot->ed = ed;
  wg::Handle<wg::GameObject> s = shot->gameObject();
  const int before = 1000;
  float knock = 0;
  for (int i = 0; i < 40 && s; ++i) {
    Frames(1);
    if (!s) knock = hero->GetComponent<wg::Rigidbody2D>()->velocity().x;
  }
  if (!c.hits) {
    EXPECT_TRUE(s) << "an out-of-table shot flies on";
    EXPECT_EQ(hm->CurrentHealth, before);
    return;
  }
  EXPECT_FALSE(s);
  const int row = c.attack == 5 ? 0 : c.attack;
  EXPECT_EQ(before - hm->CurrentHealth, ed->Damages[static_cast<size_t>(row)]);
  EXPECT_NEAR(knock, ed->Knocks[static_cast<size_t>(row)] * c.xScale, 1e-3f);
  EXPECT_EQ(BankClip(5), "clip18");
  EXPECT_EQ(Named("Enemy Hit(Clone)").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShotHitTest,
    ::testing::Values(ShotCase{"SkillRowFromTheLeft", 1, 3, true}, ShotCase{"SkillRowFromTheRight", -1, 4, true},
                      ShotCase{"DefaultAttackUsesRowZero", 1, 5, true},
                      ShotCase{"OutsideTheTablesNoHit", 1, 7, false}),
    [](const ::testing::TestParamInfo<ShotCase>& i) { return std::string(i.param.name); });

TEST_F(ProjectileTest, AStrikeOnTheHeroLandsOnceWhenItsAnimationSaysSoAndPushesTheHeroBack) {
  StillRig();
  ed->Knocks = {0, 0, 0, 3, 0};
  Hero({3, 1});
  ed->StartAttacks(3);
  wg::GameObject* strike = Object("Strike", {0, 0}, "Default", hero);
  auto* b3 = strike->AddComponent<Bullet3>();
  b3->ed = ed;
  Frames(5);
  EXPECT_EQ(hm->CurrentHealth, hm->TotalHealth) << "nothing before UsedTrigger";
  strike->SendOperation("UsedTrigger");
  Frames(1);
  EXPECT_EQ(hm->TotalHealth - hm->CurrentHealth, 30);
  EXPECT_NEAR(hero->GetComponent<wg::Rigidbody2D>()->velocity().x, -3, 1e-3f);
  EXPECT_EQ(Named("Enemy Hit(Clone)").size(), 1u);
  Frames(10);
  EXPECT_EQ(hm->TotalHealth - hm->CurrentHealth, 30) << "at most once";
}

TEST_F(ProjectileTest, AStrikeWithoutAHeroOrAnEnemyDoesNothing) {
  StillRig();
  wg::GameObject* strike = Object("Strike", {0, 0});
  auto* b3 = strike->AddComponent<Bullet3>();
  b3->UsedTrigger();
  Frames(2);
  EXPECT_TRUE(b3->IsTakeDamage);
  wg::GameObject* relay = Object("Relay", {0, 0});
  relay->AddComponent<EnemySkills>()->TakeDamage(1);  // no enemy wired: nothing
  EXPECT_TRUE(Named("Enemy Hit(Clone)").empty());
}

TEST_F(ProjectileTest, TheRelayLandsTheEnemysBlowWithItsEffectOnTheHero) {
  StillRig();
  StillHero({1.0f, 1});
  ed->StartAttacks(3);
  wg::GameObject* relay = Object("Relay", {0.3f, 0}, "Default", enemy->gameObject());
  relay->AddComponent<EnemySkills>()->ed = ed;
  Frames(1);
  relay->SendOperation("TakeDamage", wg::OpArg::Int(1));
  EXPECT_EQ(hm->TotalHealth - hm->CurrentHealth, 30);
  auto fx = Named("Enemy Hit(Clone)");
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0]->Parent(), hero);
}

}  // namespace
