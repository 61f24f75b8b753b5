// The enemy skills' special cases: the Verdil grab and pull, the Vatlings ride, pauses,
// mirrored volleys, and a skill cut short by a blow, by death or by switching the enemy off.
#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/Bullet4.h"
#include "tests/game/enemies_skill_stage.h"

using namespace wg;

using skill_stage::SkillStage;
using wg::Vec2;

namespace {

// Starts one skill at a time on a chosen enemy, waits for a telling moment and then disturbs it.
// Stage sets up the pair, StartAttacks begins the skill, Until steps frames until a field or a
// spawned effect shows the moment, and RunToEnd tells whether the attack came to its end. What a
// skill leaves behind matters most: Count, the grab, the animation speed, IsKnock and the hero's
// IsLockHit have to be back at rest however the skill ended. The shared log shows which sounds and
// effects were really used.
class EnemySkillCases : public SkillStage {
 protected:
  // The loss is measured from full health, so it covers everything since the hero was staged.
  int Hurt() const { return hm->TotalHealth - hm->CurrentHealth; }
  // Frames until `done` holds, at most `seconds`.
  template <class F>
  bool Until(float seconds, F done) {
    // The condition is asked after each frame and not before the first, so one that already holds
    // still costs a frame.
    for (int f = 0; f < FramesFor(seconds); ++f) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }
  std::vector<wg::GameObject*> Named(const std::string& name) const {
    std::vector<wg::GameObject*> out;
    scene_->ForEachObject([&](wg::GameObject* g) {
      // Objects already marked as destroyed are left out, so an effect stops counting even if the
      // scene still lists it.
      if (g->name == name && !g->IsDestroyed()) out.push_back(g);
      return true;
    });
    return out;
  }
};

// --- Verdil --------------------------------------------------------------------------------

TEST_F(EnemySkillCases, VerdilOutOfReachEndsAtOnceWithoutASecondCall) {
  Stage("Verdil", true, 9.0f);  // its reach is 4.5
  ed->StartAttacks(3);
  ASSERT_TRUE(RunToEnd(1));
  EXPECT_EQ(ea->Count, 0);
  EXPECT_FALSE(hm->IsLockHit);
  EXPECT_EQ(Hurt(), 0);
}

TEST_F(EnemySkillCases, VerdilGrabsHitsAndPullsTheHeroToItsFrontThenLetsGo) {
  Stage("Verdil", true, 1.0f);
  ed->StartAttacks(3);
  ASSERT_TRUE(Until(2, [&] { return ea->IsGrabbing(); }));
  EXPECT_TRUE(hm->IsLockHit);
  // Attack 3 hits with row 3, and the exact amount rules out a second blow up to this moment.
  EXPECT_EQ(Hurt(), ed->Damages[3]);
  ASSERT_TRUE(Until(3, [&] { return !ea->IsGrabbing(); }));
  EXPECT_FALSE(hm->IsLockHit);
  EXPECT_EQ(ea->Count, 0);
  // The pull ends at a fixed offset from the enemy, wherever the hero was caught.
  EXPECT_FLOAT_EQ(hero->transform().Position().x, enemyObject->transform().Position().x + EnemyAttacks::kPullAhead);
  EXPECT_TRUE(RunToEnd(2));
}

TEST_F(EnemySkillCases, VerdilThatMissesLetsGoWithoutPulling) {
  Stage("Verdil", true, 1.0f);
  ed->StartAttacks(3);
  // Count is 1 after the skill's first call, while the grab is still to come, and that gap is used
  // to move the hero away.
  ASSERT_TRUE(Until(1, [&] { return ea->Count == 1; }));
  hero->transform().SetPosition({30, 0.86f});  // gone before the grab
  ASSERT_TRUE(RunToEnd(2));
  EXPECT_FALSE(hm->IsLockHit);
  EXPECT_EQ(ea->Count, 0);
  EXPECT_NEAR(hero->transform().Position().x, 30, 1e-3f);
}

enum class Cut { Dies, SwitchedOff, Destroyed, HeroDies };
struct CutCase {
  const char* name;
  Cut cut;
};

class VerdilCutShort : public EnemySkillCases, public ::testing::WithParamInterface<CutCase> {};

// The hold never outlives the grab: whatever ends it, the hero is free and stays where he is.
TEST_P(VerdilCutShort, TheHeroIsReleasedAndThePullStops) {
  // At 4.0 the hero is inside the reach of 4.5, yet far enough away for the pull to be still under
  // way when it is cut.
  Stage("Verdil", true, 4.0f);
  ed->StartAttacks(3);
  // The grab can begin before the pull does, so the animation speed has to be 1 as well.
  ASSERT_TRUE(Until(3, [&] { return ea->IsGrabbing() && anim->speed == 1; })) << "the pull begins";
  Frames(2);
  switch (GetParam().cut) {
    case Cut::Dies: eh->TakeDamage(1 << 20, 0, 100); break;
    case Cut::SwitchedOff: enemyObject->SetActive(false); break;
    case Cut::Destroyed: scene_->Destroy(enemyObject); break;
    case Cut::HeroDies: hm->TakeDamage(1 << 20, 0, 3, false); break;
  }
  Frames(2);
  // The position is noted two frames after the cut, when the pull must already have stopped, and
  // compared 30 frames later.
  const float x = hero->transform().Position().x;
  Frames(30);
  EXPECT_FALSE(hm->IsLockHit);
  EXPECT_NEAR(hero->transform().Position().x, x, 1e-3f) << "no more pulling";
  // The enemy's own fields are read in this case only; after Cut::Destroyed the component behind
  // ea is gone.
  if (GetParam().cut == Cut::SwitchedOff) {
    EXPECT_EQ(ea->Count, 0);
    EXPECT_FALSE(ea->IsGrabbing());
  }
}

INSTANTIATE_TEST_SUITE_P(Grab, VerdilCutShort,
                         ::testing::Values(CutCase{"EnemyDies", Cut::Dies}, CutCase{"EnemySwitchedOff", Cut::SwitchedOff},
                                           CutCase{"EnemyDestroyed", Cut::Destroyed},
                                           CutCase{"HeroDies", Cut::HeroDies}),
                         [](const ::testing::TestParamInfo<CutCase>& i) { return std::string(i.param.name); });

TEST_F(EnemySkillCases, ALevelLeftMidGrabGoesQuietly) {
  Stage("Verdil", true, 4.0f);
  ed->StartAttacks(3);
  ASSERT_TRUE(Until(3, [&] { return ea->IsGrabbing(); }));
  // This removes the hero and the enemy together during the hold, so neither may rely on the other
  // while the scene is taken down.
  scene_->Clear();
  Frames(3);
  EXPECT_TRUE(scene_->Roots().empty());
}

// --- Vatlings ------------------------------------------------------------------------------

TEST_F(EnemySkillCases, VatlingsRidesTheHeroThenBlowsUpOnHim) {
  Stage("Vatlings");
  // The damage is copied now, because the enemy and its tables are gone by the time it is
  // compared.
  const int blast = ed->Damages[1];  // row 1: its attack 1
  ed->StartAttacks(1);
  ASSERT_TRUE(Until(1, [&] { return enemyObject->Parent() == hero; }));
  EXPECT_TRUE(enemy->BreakToAll);
  EXPECT_EQ(enemyObject->Find("HealthBar"), nullptr);
  // The test for alive comes first, so enemyObject is not touched once the enemy has blown up.
  ASSERT_TRUE(Until(2, [&] { return !alive() || enemyObject->transform().localPosition == Vec2{0, 0}; }));
  ASSERT_TRUE(Until(2, [&] { return !alive(); })) << "it blows up";
  EXPECT_EQ(Hurt(), blast);
  auto fx = Named("Trung don 3(Clone)");  // its row's effect: an explosion on the hero
  ASSERT_FALSE(fx.empty());
  EXPECT_EQ(fx.back()->Parent(), hero);
}

// --- pauses, volleys, mirrored fans ----------------------------------------------------------------

TEST_F(EnemySkillCases, MorvathStrikeWaitsOutAPauseBeforeItLetsTheEnemyGo) {
  Stage("Morvath");
  ed->StartAttacks(4);
  ASSERT_TRUE(Until(1, [&] { return !Named("Morvath Skill(Clone)").empty(); }));
  Library::IsPause = true;
  // The pause holds the enemy but not the strike: within two seconds the effect is gone, while the
  // animation stands still and the attack stays open.
  Frames(FramesFor(2));
  EXPECT_TRUE(Named("Morvath Skill(Clone)").empty()) << "the strike played out";
  EXPECT_FLOAT_EQ(anim->speed, 0) << "held while paused";
  EXPECT_NE(ed->CurrentAttack, 0);
  Library::IsPause = false;
  EXPECT_TRUE(RunToEnd(2));
}

TEST_F(EnemySkillCases, AFanFromAnEnemyFacingLeftFliesLeftAndKeepsItsAngles) {
  Stage("KrylGolden", true, -8.0f);
  enemyObject->transform().localScale = {-1, 1};
  hero->transform().localScale = {1, 1};
  ed->StartAttacks(5);
  std::vector<wg::Handle<wg::GameObject>> shots;
  ASSERT_TRUE(Until(1, [&] { return Named("Dan tim(Clone)").size() == 3; }));
  // Handles are kept so that the loop below can tell whether a shot still exists before reading
  // it.
  for (wg::GameObject* g : Named("Dan tim(Clone)")) shots.emplace_back(g);
  Frames(1);  // they start: each takes its direction from its "Target"
  // A shot turned by 30 degrees has a sine of 0.5, so its x is -sqrt(1 - 0.25), about -0.866, with
  // the minus sign for flying left. Shots and angles are paired by their order in the scene.
  const float sines[] = {0.5f, 0, -0.5f};  // turned 30, 0 and -30, mirrored with the enemy
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(shots[i]) << i;
    const Vec2 d = shots[i]->GetComponent<Bullet4>()->Direction;
    EXPECT_NEAR(d.x, -std::sqrt(1 - sines[i] * sines[i]), 1e-3f) << i;
    EXPECT_NEAR(d.y, sines[i], 1e-3f) << i;
    EXPECT_EQ(shots[i]->Parent(), nullptr);
  }
}

TEST_F(EnemySkillCases, SwitchedOffMidVolleyItForgetsTheVolleyAndFiresAFullOneLater) {
  Stage("Anubor");
  ed->StartAttacks(5);
  ASSERT_TRUE(Until(1, [&] { return ea->Count == 1; }));
  enemy->SetEnabled(true);  // its controller resets the pose when switched off
  enemyObject->SetActive(false);
  // No frame has run since the object was switched off, so the reset has to happen within
  // SetActive itself.
  EXPECT_EQ(ea->Count, 0);
  EXPECT_FALSE(ea->temp);
  EXPECT_TRUE(ea->EffectClones.empty());
  Frames(1);
  EXPECT_TRUE(Named("Temp").empty());
  enemyObject->SetActive(true);
  // The behaviour is turned off again so that it cannot start an attack of its own during the
  // second volley.
  enemy->SetEnabled(false);
  Frames(2);
  // Emptying the log leaves only the second volley's sounds in it, so three entries mean a full
  // one.
  log.clear();
  ed->StartAttacks(5);
  ASSERT_TRUE(RunToEnd(3));
  EXPECT_EQ(std::count(log.begin(), log.end(), "sound 19"), 3) << "three calls again";
  EXPECT_EQ(ea->Count, 0);
}

// --- cut short ---------------------------------------------------------------------------------------

TEST_F(EnemySkillCases, AnEnemyKilledMidSkillFiresNothingMore) {
  Stage("Synthra");
  ed->StartAttacks(4);
  ASSERT_TRUE(Until(1, [&] { return !Named("Vang xoay 1(Clone)").empty(); }));
  eh->TakeDamage(1 << 20, 0, 100);  // while the disc spins up
  Frames(FramesFor(1));
  // The whole log is searched, so a second disc that came and went within that second would still
  // be found.
  for (const std::string& entry : log) EXPECT_EQ(entry.rfind("Vang xoay 2", 0), std::string::npos) << entry;
  EXPECT_TRUE(Named("Vang xoay 1(Clone)").empty());
}

TEST_F(EnemySkillCases, KestraxWhoseChargeIsGoneStopsWaitingAndMovesOn) {
  Stage("Kestrax");
  ed->StartAttacks(3);
  ASSERT_TRUE(Until(1, [&] { return !Named("Green Skill Fx(Clone)").empty(); }));
  scene_->Destroy(Named("Green Skill Fx(Clone)")[0]);
  Frames(2);
  // Speed 1 and IsKnock true are the resting values; an enemy still waiting for the lost charge
  // would not have them back.
  EXPECT_FLOAT_EQ(anim->speed, 1);
  EXPECT_TRUE(eh->IsKnock);
  EXPECT_TRUE(RunToEnd(2));
  EXPECT_TRUE(Named("Green Skill(Clone)").empty()) << "nothing to fire from";
}

TEST_F(EnemySkillCases, AKnockingBlowBeforeTheSkillFiresEndsItCleanly) {
  Stage("Husk");
  ed->StartAttacks(3);
  Frames(2);
  // The blow can end the skill only while IsKnock is true, so it has to land in these first
  // frames, before the skill holds firm.
  ASSERT_TRUE(eh->IsKnock);
  eh->TakeDamage(10, 2, 100);
  EXPECT_EQ(ed->CurrentAttack, 0);
  // A reaction takes up to 0.6 s and is followed by 0.3 s without moving, so 1.5 s reaches past
  // both and would show a replay.
  Frames(FramesFor(1.5f));
  EXPECT_TRUE(log.empty()) << "the skill does not replay after the hit";
  EXPECT_FALSE(anim->IsInState("Skill1"));
  EXPECT_FLOAT_EQ(anim->speed, 1);
}

TEST_F(EnemySkillCases, ABlowWhileTheSkillHoldsFirmCostsHealthButDoesNotStopIt) {
  Stage("Husk");
  ed->StartAttacks(3);
  // The same blow as in the test before is used, but only after IsKnock has gone false, and now
  // the skill survives it.
  ASSERT_TRUE(Until(1, [&] { return !eh->IsKnock; }));
  const int before = eh->CurrentHealth;
  eh->TakeDamage(10, 2, 100);
  EXPECT_EQ(eh->CurrentHealth, before - 10);
  EXPECT_EQ(ed->CurrentAttack, 3);
  EXPECT_TRUE(RunToEnd(3));
}

TEST_F(EnemySkillCases, WithoutAHeroTheStrikesOnHimAreNotSpawnedAndTheAttackStillEnds) {
  Stage("Gorm", false);
  ed->StartAttacks(4);
  EXPECT_TRUE(RunToEnd(3));
  // This is checked after the attack has run its full course, so a late strike would be noticed
  // too.
  EXPECT_TRUE(Named("Leg Gorm(Clone)").empty());
}

TEST_F(EnemySkillCases, ASkillCallWithoutItsPartnersOrForAnUnlistedAttackDoesNothing) {
  Stage("Torvald");
  ed->StartAttacks(5);  // Torvald has no attack 5
  ea->InstanceAttacks();
  Frames(10);
  EXPECT_TRUE(log.empty());
  wg::GameObject* bare = scene_->CreateObject("Bare");
  // This component stands alone on its object, so each call below has to cope without an enemy, a
  // health or a damage component beside it.
  auto* lone = bare->AddComponent<EnemyAttacks>();
  Frames(1);
  lone->InstanceAttacks();
  lone->DestroyEffectClones();
  lone->BreakSkill();
  EXPECT_EQ(lone->Instances({1, 0}, "No such effect", {}, true, 4), nullptr);
}

// --- readable hits ------------------------------------------------------------------------------------

TEST_F(EnemySkillCases, EveryHitFlashesTheEnemyRedForAMoment) {
  Stage("Husk");
  auto* sr = enemyObject->GetComponent<wg::SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  eh->IsKnock = false;  // even a hit that does not knock it back
  eh->TakeDamage(10, 0, 100);
  EXPECT_EQ(sr->color, EnemyHealth::kFlashTint);
  Frames(FramesFor(EnemyHealth::kFlashTime) + 1);
  EXPECT_EQ(sr->color, wg::Color::White());
  eh->TakeDamage(10, 0, 100);
  // The object is switched off in the same frame as the hit, so no later frame can restore the
  // colour; switching off has to do it.
  enemyObject->SetActive(false);
  EXPECT_EQ(sr->color, wg::Color::White()) << "not left tinted when switched off";
}

}  // namespace
