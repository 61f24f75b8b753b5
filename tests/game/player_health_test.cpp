// The hero's health: which hits knock back, the defend rule, the slide and the recovery,
// death and its heart, the revival (once per death) and the extra heart, the HUD bar and
// the heart mask, and the healing glow.
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/player_combat_harness.h"

using namespace wg;

using combat_test::CombatWorld;
using combat_test::SeedWhere;
using wg::Key;
using wg::Random;

namespace {

// Hits the hero through direct TakeDamage calls and reads the outcome from its health, animator
// state, velocity and facing. The arguments are the damage, the signed knock speed, the attack
// index and the camp fire flag; the overload without arguments is the kill zone. Where a hit rolls
// dice, SeedWhere must come right before it, with a lambda that draws in the same order as
// TakeDamage. Time is counted in frames of a sixtieth of a second, so the 0.2 s slide is 12 frames
// and the 0.4 s reaction 24.
class Health : public CombatWorld {
 protected:
  // Leaves U held when it returns, which the recovery test depends on. A CurrentAttack of -2 marks
  // the defence. A failed ASSERT here leaves this helper, not the test that called it.
  void Defend() {
    Hold(Key::U, true);
    Frames(2);
    ASSERT_TRUE(ctl_->IsDefend);
    ASSERT_EQ(ctl_->CurrentAttack, -2);
  }
  float Vx() const { return rgb_->velocity().x; }
  // The sign of the horizontal scale: 1 looks right, -1 looks left.
  float Facing() const { return hero_->transform().localScale.x; }
  wg::GameObject* LevelText() const { return hero_->Find("Level/Text"); }
};

// Draws that TakeDamage makes, in order: the light-hit roll (melee only, without armour),
// then the defence roll (defending, knocking hits only).
TEST_F(Health, WhichHitsKnockBackAndWhatTheyCost) {
  // One hit and its outcome. Reacting and sliding are separate: a defended skill slides the hero
  // while it keeps its defence, at 100 of the 300 damage.
  struct Row {
    const char* what;
    int index;
    bool armour, defending;
    int lightRoll;    // -1: not drawn
    int defenceRoll;  // -1: not drawn; 0 breaks the defence
    int lost;         // of a 300 hit
    bool reacts, slides;
  } rows[] = {
      {"melee, two cases in three: light", 1, false, false, 2, -1, 300, false, false},
      {"melee, one case in three: knocks", 2, false, false, 0, -1, 300, true, true},
      {"skill: always knocks", 3, false, false, -1, -1, 300, true, true},
      {"armour: light even for a skill", 4, true, false, -1, -1, 300, false, false},
      {"armour: no roll for melee either", 1, true, false, -1, -1, 300, false, false},
      {"defended skill: a third, slides, no reaction", 3, false, true, -1, 3, 100, false, true},
      {"defence broken: full damage and the reaction", 3, false, true, -1, 0, 300, true, true},
      {"defended melee, light case: full damage, nothing else", 1, false, true, 1, -1, 300, false, false},
      {"defended melee, knocking case: a third", 2, false, true, 0, 2, 100, false, true},
      {"a grab knocks like a skill", 10, false, false, -1, -1, 300, true, true},
  };
  // A new stage for each row, so health, reaction and slide do not carry over from the row before.
  for (const Row& r : rows) {
    scene_.reset();
    scene_ = std::make_unique<wg::Scene>();
    Stage();
    if (r.defending) Defend();
    hm_->BreakKnock = r.armour;
    // Fixes the range of the defence roll at 0 to 4, the same range the lambda below draws from.
    hm_->RandomBreakDefent = 5;
    // Picks a seed whose first draws suit the row. It comes after Defend, whose frames could use
    // up draws, and directly before the hit. A row that expects no draw accepts whatever seed is
    // tried first.
    SeedWhere([&] {
      if (r.lightRoll >= 0 && Random::Range(0, 3) != r.lightRoll) return false;
      // Here it matters just whether the draw is 0, so a row with 3 is satisfied by 1, 2, 3 or 4.
      if (r.defenceRoll >= 0 && (Random::Range(0, 5) == 0) != (r.defenceRoll == 0)) return false;
      return true;
    });
    hm_->TakeDamage(300, 6, r.index, false);
    EXPECT_EQ(hm_->TotalHealth - hm_->CurrentHealth, r.lost) << r.what;
    EXPECT_EQ(hm_->IsHit, r.reacts) << r.what;
    EXPECT_EQ(State() == "hit", r.reacts) << r.what << ": state " << State();
    // Read without running a frame: TakeDamage sets the velocity itself.
    EXPECT_EQ(Vx(), r.slides ? 6.0f : 0.0f) << r.what;
    EXPECT_EQ(Facing(), r.slides ? -1.0f : 1.0f) << r.what << ": a knocking hit turns the hero to the attacker";
    // DefHealth keeps the size of the hit as it came in, 300 even where the defence let through
    // 100.
    EXPECT_EQ(hm_->DefHealth, 300) << r.what;
    EXPECT_EQ(hm_->IsBreakDefent, r.defenceRoll == 0) << r.what;
  }
}

// A positive knock pushes to the right, so the attacker stands on the left and the hero turns to
// -1. A knock of 0 gives no direction and leaves the facing as it was.
TEST_F(Health, AKnockTurnsTheHeroTowardTheAttackerUnlessItIsZero) {
  Stage();
  struct Row {
    float before, knock, after;
  } rows[] = {{1, 5, -1}, {-1, -5, 1}, {1, -5, 1}, {-1, 0, -1}, {1, 0, 1}};
  for (const Row& r : rows) {
    hero_->transform().localScale = {r.before, 1};
    // Index 3 is a skill, which knocks without a roll, so no seed is needed.
    hm_->TakeDamage(1, r.knock, 3, false);
    EXPECT_EQ(Facing(), r.after) << r.before << " knocked by " << r.knock;
    // Longer than the 24 frames of the reaction, so the next row hits a hero that has recovered.
    Frames(40);
  }
}

TEST_F(Health, TheSlideLastsAFifthOfASecondAndTheReactionTwoFifths) {
  Stage();
  InFrame([&] { hm_->TakeDamage(50, -7, 3, false); });
  ASSERT_TRUE(hm_->IsHit);
  // Eleven frames are about 0.183 s, just short of the slide's end; the twelfth reaches 0.2 s. The
  // reaction is checked the same way around frame 24.
  Frames(11);
  EXPECT_EQ(Vx(), -7.0f) << "still sliding";
  Frames(1);
  EXPECT_EQ(Vx(), 0.0f) << "0.2 s";
  Frames(11);
  EXPECT_TRUE(hm_->IsHit);
  Frames(1);
  EXPECT_FALSE(hm_->IsHit) << "0.4 s";
  EXPECT_EQ(State(), "Idle");
}

TEST_F(Health, RecoveryGoesBackToTheDefenceIfItWasBrokenWhileHeld) {
  Stage();
  Defend();
  // A skill makes no light-hit roll, so the defence roll is the first draw, and 0 breaks the
  // defence.
  SeedWhere([] { return Random::Range(0, 5) == 0; });
  hm_->TakeDamage(90, 4, 5, false);
  ASSERT_TRUE(hm_->IsBreakDefent);
  ASSERT_EQ(State(), "hit");
  // One frame past the 0.4 s reaction. U is still down from Defend, so the hero returns to
  // "Defend" and not to "Idle".
  Frames(25);
  EXPECT_FALSE(hm_->IsHit);
  EXPECT_FALSE(hm_->IsBreakDefent);
  EXPECT_EQ(State(), "Defend");
}

// A skill that lands during a special knocks no swing off, but its recovery still runs; a
// swing begun before the recovery is over must not be cut off by it, or it never reaches the
// end call of its clip and the hero stays frozen in it.
TEST_F(Health, ARecoveryLeavesASwingBegunAfterTheHitAlone) {
  Stage();
  ctl_->StartAttacks(3);
  ASSERT_EQ(ctl_->CurrentAttack, 3);
  hm_->TakeDamage(40, 3, 3, false);
  ASSERT_FALSE(hm_->IsHit) << "a special goes on through the hit";
  // Ends the special by hand, leaving the recovery of the hit still pending.
  ctl_->EndAttacks();
  // Twenty of the 24 frames pass before the tap, so the recovery falls due a few frames into the
  // new swing.
  Frames(20);  // the recovery ends 0.4 s after the hit, in the swing
  Tap(Key::J);
  ASSERT_EQ(ctl_->CurrentAttack, 1);
  Frames(60);
  EXPECT_EQ(ctl_->CurrentAttack, 0) << "the swing reached its clip's end; state " << State();
  Hold(Key::D, true);
  Frames(3);
  EXPECT_EQ(Vx(), 10.0f) << "the hero moves again";
}

TEST_F(Health, AKnockingHitDuringASwingEndsTheSwing) {
  Stage();
  Tap(Key::J);
  ASSERT_EQ(ctl_->CurrentAttack, 1);
  // Index 1 is melee, which knocks just when its first roll is 0.
  SeedWhere([] { return Random::Range(0, 3) == 0; });
  hm_->TakeDamage(40, 3, 1, false);
  EXPECT_EQ(ctl_->CurrentAttack, 0) << "the swing never reaches its clip's end";
  EXPECT_EQ(State(), "hit");
  Frames(40);
  Hold(Key::D, true);
  Frames(3);
  EXPECT_EQ(Vx(), 10.0f) << "the hero moves again after the reaction";
}

TEST_F(Health, AKillingHitNeitherSlidesNorWaits) {
  Stage();
  // With 100 health left, a hit of 500 must stop at 0 and not run on to -400.
  hm_->CurrentHealth = 100;
  hm_->TakeDamage(500, 9, 3, false);
  EXPECT_TRUE(hm_->IsDead);
  EXPECT_EQ(hm_->CurrentHealth, 0);
  EXPECT_EQ(Vx(), 0.0f);
  // The slide and the reaction are waits that act later; a dead hero must have neither pending.
  EXPECT_FALSE(hm_->IsRunning(hm_->_WaitKnock));
  EXPECT_FALSE(hm_->IsRunning(hm_->_WaitHit));
}

TEST_F(Health, InvulnerableOrDeadTheHeroIgnoresHitsButKillZonesStillKill) {
  Stage();
  hm_->OnLockHealth = true;
  hm_->TakeDamage(300, 5, 3, false);
  EXPECT_EQ(hm_->CurrentHealth, hm_->TotalHealth);
  EXPECT_EQ(Vx(), 0.0f);
  // The overload without arguments skips the OnLockHealth test that stopped the hit above.
  hm_->TakeDamage();
  EXPECT_TRUE(hm_->IsDead) << "a kill zone ignores invulnerability";
  EXPECT_EQ(hm_->TotalHeart, 2);
  EXPECT_EQ(life_->transform().localScale.x, 0.0f) << "the bar empties at once";

  // The corpse lies in the zone: every further touch is ignored, and so is a heal that
  // would re-arm the hits.
  hm_->OnLockHealth = false;
  for (int i = 0; i < 3; ++i) {
    hm_->TakeDamage();
    hm_->TakeDamage(100, 2, 3, false);
  }
  // Were this heal accepted, health would be above zero again and the next hit could spend a
  // second heart.
  hm_->PlusHealth(500);
  hm_->TakeDamage(1000, 2, 3, false);
  hm_->TakeDamage();
  hm_->ChangedHealth(2000);
  EXPECT_EQ(hm_->TotalHeart, 2) << "one death, one heart";
  EXPECT_TRUE(hm_->IsDead);
}

TEST_F(Health, DeathSpendsAHeartAndStopsEverything) {
  Stage();
  // The counters, the "KI" object and the time scale are moved off their resting values first, so
  // the checks below can see death put them back.
  ctl_->CountAttackJ = 1;
  ctl_->CountAttack_K = 2;
  hero_->Find("KI")->SetActive(true);
  wg::Time::SetTimeScale(0.5f);
  // A draw other than 0 keeps the immediate one-in-three revival call out of this test.
  SeedWhere([] { return Random::Range(0, 3) != 0; });
  hm_->TakeDamage();
  EXPECT_EQ(hm_->TotalHeart, 2);
  EXPECT_TRUE(hm_->IsDead);
  EXPECT_EQ(wg::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(hero_->Find("KI")->ActiveSelf());
  EXPECT_FALSE(hero_->GetComponent<Attacks>()->Enabled());
  EXPECT_TRUE(anim_->GetBool("Dead"));
  EXPECT_EQ(State(), "Dead");
  EXPECT_EQ(rgb_->constraints(), wg::RigidbodyConstraints2D::FreezeAll);
  EXPECT_EQ(ctl_->CountAttackJ, 0);
  EXPECT_EQ(ctl_->CountAttack_K, 0);
  EXPECT_FALSE(LevelText()->ActiveSelf());
  EXPECT_TRUE(hero_->Find("Dead")->GetComponent<wg::ParticleSystem>()->IsPlaying());
}

TEST_F(Health, WithHeartsLeftTheHeroRevivesOnceAtTheSavePoint) {
  Stage();
  // Away from where the hero stands, so that the return to the save point shows in its position.
  Library::Point = {6, 3};
  // The immediate one-in-three call and the (missing) advert's call both ask for it.
  SeedWhere([] { return Random::Range(0, 3) == 0; });
  InFrame([&] { hm_->TakeDamage(); });
  int frames = 0;
  // The cap of 200 ends the loop if no revival comes; the ASSERT after it then reports the
  // failure.
  while (hm_->IsDead && frames < 200) {
    Frames(1);
    ++frames;
  }
  ASSERT_FALSE(hm_->IsDead);
  EXPECT_EQ(frames, 90) << "revived after 0.7 + 0.8 s";
  EXPECT_EQ(hero_->transform().Position(), (wg::Vec2{6, 3}));
  EXPECT_EQ(hm_->CurrentHealth, hm_->TotalHealth);
  EXPECT_EQ(hm_->TotalHeart, 2) << "a revival gives no heart back";
  EXPECT_EQ(rgb_->constraints(), wg::RigidbodyConstraints2D::FreezeRotation);
  EXPECT_TRUE(hero_->GetComponent<Attacks>()->Enabled());
  EXPECT_TRUE(LevelText()->ActiveSelf());
  EXPECT_FALSE(anim_->GetBool("Dead"));
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(ctl_->CurrentDefAttack, 0);
  EXPECT_EQ(life_->transform().localScale.x, 1.0f);

  // No second revival of the same death pulls the hero back later.
  rgb_->SetPosition({-3, 3});
  // Asks for a revival while the hero lives. The 120 frames that follow outlast the 90 a revival
  // takes, so a late one would show as a jump back to x = 6.
  hm_->CallbackRevival();
  Frames(120);
  EXPECT_NEAR(hero_->transform().Position().x, -3, 1e-3f);
  EXPECT_FALSE(hm_->IsDead);
}

TEST_F(Health, TheLastHeartOpensTheLoseMenuAndAnExtraHeartRevivesAtOnce) {
  Stage("Asc Kairo", true);
  hm_->TotalHeart = 1;
  Library::Point = {2, 2};
  hm_->TakeDamage(5000, 3, 3, false);
  EXPECT_EQ(hm_->TotalHeart, 0);
  EXPECT_TRUE(loseMenu_->ActiveSelf());
  // More than twice the 90 frames a revival takes.
  Frames(200);
  EXPECT_TRUE(hm_->IsDead) << "no revival without hearts";
  // Revives inside the call, since no frame runs before the checks below. The heart text needs
  // frames to catch up and shows two digits.
  hm_->PlusHeart();
  EXPECT_EQ(hm_->TotalHeart, 1);
  EXPECT_FALSE(hm_->IsDead);
  EXPECT_EQ(hm_->CurrentHealth, hm_->TotalHealth);
  EXPECT_EQ(hero_->transform().Position(), (wg::Vec2{2, 2}));
  Frames(2);
  EXPECT_EQ(hearts_->text, "01");
  // The new life dies like the first.
  hm_->TakeDamage();
  // Dying again shows that the guard against a second death was lifted by the revival.
  EXPECT_TRUE(hm_->IsDead);
  EXPECT_EQ(hm_->TotalHeart, 0);
}

TEST_F(Health, TheBarMovesByTheSizeOfTheChangeEachFrame) {
  Stage("Asc Kairo", true);
  ASSERT_EQ(life_->transform().localScale.x, 1.0f);
  // No knock, so just the health changes. The total is 1000: losing 100 sets the target at 0.9,
  // and steps of 0.01 get there in ten frames.
  hm_->TakeDamage(100, 0, 3, false);
  Frames(1);
  EXPECT_NEAR(life_->transform().localScale.x, 0.99f, 1e-5f) << "a hit of 100 drains 0.01 a frame";
  EXPECT_EQ(thealth_->CurrentStateName(), "Changed");
  EXPECT_TRUE(hm_->IsAnimText);
  EXPECT_NEAR(mask_->transform().localScale.y, 0.1f, 1e-6f) << "the heart mask shows the health lost";
  Frames(9);
  EXPECT_NEAR(life_->transform().localScale.x, 0.9f, 1e-5f);
  Frames(2);
  // Exact, unlike the check before it: once there, the bar is set to the target, which drops the
  // rounding of ten small steps.
  EXPECT_EQ(life_->transform().localScale.x, 0.9f);
  EXPECT_EQ(thealth_->CurrentStateName(), "Idle");
  EXPECT_FALSE(hm_->IsAnimText);

  // The camp fire drains at the speed of a 100 hit whatever its damage.
  hm_->TakeDamage(400, 0, 3, true);
  Frames(1);
  EXPECT_NEAR(life_->transform().localScale.x, 0.89f, 1e-5f);
  Frames(60);
  EXPECT_NEAR(life_->transform().localScale.x, 0.5f, 1e-5f);

  // A heal of 1000 refills at 0.1 a frame, capped at the total.
  hm_->PlusHealth(1000);
  EXPECT_EQ(hm_->CurrentHealth, hm_->TotalHealth);
  Frames(1);
  EXPECT_NEAR(life_->transform().localScale.x, 0.6f, 1e-5f);
  Frames(5);
  EXPECT_EQ(life_->transform().localScale.x, 1.0f);
  EXPECT_NEAR(mask_->transform().localScale.y, 0.0f, 1e-6f);
}

TEST_F(Health, AHealGlowsForAboutASecond) {
  Stage();
  auto* glow = hero_->Find("Buff HP")->GetComponent<wg::ParticleSystem>();
  hm_->CurrentHealth = 200;
  InFrame([&] { hm_->PlusHealth(300); });
  EXPECT_EQ(hm_->CurrentHealth, 500);
  EXPECT_EQ(hm_->DefHealth, 300);
  EXPECT_TRUE(glow->IsPlaying());
  // The glow lasts 0.8 s, which is 48 frames; it is checked one frame before the end and at it.
  Frames(47);
  EXPECT_TRUE(glow->IsPlaying());
  Frames(1);
  EXPECT_FALSE(glow->IsPlaying()) << "0.2 + 0.6 s";
}

TEST_F(Health, WithoutHudSoundsOrEffectsTheHeroStillFightsDiesAndRevives) {
  // Built from Ground and Hero in place of Stage, which leaves the HUD out; the effect children
  // are destroyed next.
  Ground(-40, 40, 0);
  Hero("Asc Miraxo");
  for (const char* part : {"Buff HP", "Revival", "Dead", "Xet"}) scene_->Destroy(hero_->Find(part));
  Frames(20);
  Tap(Key::J);
  EXPECT_EQ(ctl_->CurrentAttack, 1);
  ASSERT_TRUE(UntilAttackEnds());
  hm_->PlusHealth(10);
  // Switched on before the death so that the revival has something to resume.
  pm_->UseMaxPower(true);
  hm_->TakeDamage(300, 5, 3, false);
  hm_->TakeDamage();
  EXPECT_TRUE(hm_->IsDead);
  Frames(120);
  EXPECT_FALSE(hm_->IsDead);
  EXPECT_TRUE(pm_->IsMaxPower) << "resumed after the revival";
  hm_->TotalHeart = 1;
  hm_->TakeDamage();
  Frames(120);
  EXPECT_TRUE(hm_->IsDead) << "no hearts and no lose menu to show: it stays down";
}

TEST_F(Health, AGrabHoldsTheHeroUntilItIsReleased) {
  Stage();
  // Set before the hit, because the slide and the recovery are both withheld while it holds. Index
  // 10 is a grab.
  hm_->IsLockHit = true;
  hm_->TakeDamage(20, 8, 10, false);
  EXPECT_EQ(Vx(), 0.0f) << "no knock-back while held";
  Frames(40);
  EXPECT_TRUE(hm_->IsHit) << "no recovery while held";
  // The recovery starts from the release, not from the hit: 25 frames cover its 24.
  hm_->BreakLockHit();
  Frames(25);
  EXPECT_FALSE(hm_->IsHit);
}

}  // namespace
