// The attack buttons and the blows: combo and K-series sequences, button priority, power
// costs, the hit ray through birds and enemies, the damage roll, knock-back by facing,
// impact sounds and hit effects, and rows outside the tables.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/game/player_combat_harness.h"

using namespace wg;

using combat_test::CombatWorld;
using combat_test::SeedWhere;
using wg::Key;

namespace {

// Two ways of striking are used here. Strike() presses a button and lets frames run, while other
// tests set CurrentDefAttack and CurrentAttack by hand and call Damages() on dm_ directly.
// CurrentDefAttack is one higher than the index of the config_ row it selects, so attack 2 reads
// Distances2[1].
class Melee : public CombatWorld {
 protected:
  // Presses `k` and lets the attack it starts play to its end.
  int Strike(Key k) {
    // Full power before the press keeps an earlier attack's cost from refusing this one and
    // breaking a series.
    pm_->CurrentPower = pm_->TotalPower;
    Tap(k);
    const int started = ctl_->CurrentDefAttack;
    EXPECT_TRUE(UntilAttackEnds()) << "the attack ends by itself";
    Frames(1);
    // Some specials end in the air: the next button counts once the hero stands again.
    for (int i = 0; i < 240 && !(ctl_->IsGround && rgb_->velocity().y == 0); ++i) Frames(1);
    return started;
  }
  // The component is dereferenced unchecked, so `e` must carry an EnemyHealth; an object like the
  // crate below would crash here.
  int Health(wg::GameObject* e) const { return e->GetComponent<EnemyHealth>()->CurrentHealth; }
};

TEST_F(Melee, JAlternatesTheComboAndKGivesAFourOnEveryThirdPress) {
  Stage();
  std::vector<int> j, k;
  for (int i = 0; i < 8; ++i) j.push_back(Strike(Key::J));
  EXPECT_EQ(j, (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}));
  for (int i = 0; i < 6; ++i) k.push_back(Strike(Key::K));
  EXPECT_EQ(k, (std::vector<int>{3, 3, 4, 3, 3, 4}));
  // The counters have no timer: a pause does not restart the series.
  Strike(Key::K);
  Frames(120);
  // The press before the pause was the first of a new series, so this is the second. A series
  // restarted by the pause would also give 3 here; only the 4 on the next line tells the two cases
  // apart.
  EXPECT_EQ(Strike(Key::K), 3);
  EXPECT_EQ(Strike(Key::K), 4);
}

TEST_F(Melee, OnlyTheFirstButtonOfAFrameCountsInTheOrderJIKLU) {
  Stage();
  struct Row {
    std::vector<Key> keys;
    int attack;
  } rows[] = {
      {{Key::K, Key::J}, 1}, {{Key::U, Key::I}, -1}, {{Key::L, Key::K}, 3},
      {{Key::U, Key::L}, 5}, {{Key::U}, -2},
  };
  for (const Row& r : rows) {
    // All keys of a row go down before the one frame runs, so the controller sees them together.
    // The expected winner is listed last in each row, which rules out that the first key pressed
    // wins.
    for (Key key : r.keys) Hold(key, true);
    Frames(1);
    EXPECT_EQ(ctl_->CurrentAttack, r.attack);
    for (Key key : r.keys) Hold(key, false);
    Frames(1);
    UntilAttackEnds();
    // Each row starts from full power, so a missing attack can only come from the button order.
    pm_->CurrentPower = pm_->TotalPower;
    Frames(2);
  }
  EXPECT_EQ(ctl_->CountAttackJ, 1) << "the K of the first frame never counted";
  // The single count comes from the row with L and K. Had the K of the first row counted too, this
  // would be 2.
  EXPECT_EQ(ctl_->CountAttack_K, 1);
}

TEST_F(Melee, NothingStartsInTheAir) {
  Stage();
  Hold(Key::Space, true);
  Frames(1);
  Hold(Key::Space, false);
  Frames(3);
  ASSERT_FALSE(ctl_->IsGround);
  Tap(Key::J);
  EXPECT_EQ(ctl_->CurrentAttack, 0);
  // A press in the air leaves the combo where it was, unlike an unpaid press on the ground, which
  // moves it on.
  EXPECT_EQ(ctl_->CountAttackJ, 0);
}

TEST_F(Melee, AnUnpaidAttackDoesNotStartButStillCountsAndSounds) {
  Stage();
  // The first two entries are the costs of attacks 1 and 2. A power of 4 is one short of 5 and is
  // refused; a power of exactly 5 pays and leaves 0.
  pm_->MinusPowers = {5, 5, 150, 250, 400};
  pm_->CurrentPower = 4;
  Tap(Key::J);
  EXPECT_EQ(ctl_->CurrentAttack, 0);
  EXPECT_EQ(ctl_->CountAttackJ, 1);
  EXPECT_EQ(pm_->CurrentPower, 4);
  EXPECT_EQ(Played(1), std::vector<int>{1}) << "the swing plays even when refused";
  pm_->CurrentPower = 5;
  Tap(Key::J);
  EXPECT_EQ(ctl_->CurrentAttack, 2) << "the combo went on to its second swing";
  EXPECT_EQ(pm_->CurrentPower, 0);
  EXPECT_EQ(pm_->DefPower, 5);
}

TEST_F(Melee, SwingSoundsComeFromTheControllerOrClipOne) {
  struct Row {
    // The fallback to clip 1 applies only when both fields are -1. With 22 and -1 the first swing
    // plays 22 and the second is silent.
    int s1, s2;
    std::vector<int> expected;  // clips of two swings on source 1
  } rows[] = {{-1, -1, {1, 1}}, {20, 21, {20, 21}}, {22, -1, {22}}};
  for (const Row& r : rows) {
    // Dropping the old scene first matters: a plain assignment would build the new scene while the
    // old one still lived. The fresh hero also starts its combo at swing 1, which the expected
    // order relies on.
    scene_.reset();
    scene_ = std::make_unique<wg::Scene>();
    Stage();
    ctl_->SoundAttack1 = r.s1;
    ctl_->SoundAttack2 = r.s2;
    Strike(Key::J);
    Strike(Key::J);
    EXPECT_EQ(Played(1), r.expected) << r.s1 << "/" << r.s2;
  }
}

TEST_F(Melee, ChargingDoesNotPickTheTableRowButDefendingDoes) {
  Stage();
  // This leaves a known 1 in CurrentDefAttack, so that the checks below can tell a kept row from a
  // changed one.
  Strike(Key::J);
  ASSERT_EQ(ctl_->CurrentDefAttack, 1);
  Hold(Key::I, true);
  Frames(2);
  EXPECT_EQ(ctl_->CurrentAttack, -1);
  EXPECT_EQ(ctl_->CurrentDefAttack, 1);
  Hold(Key::I, false);
  Frames(2);
  Hold(Key::U, true);
  Frames(2);
  EXPECT_EQ(ctl_->CurrentAttack, -2);
  EXPECT_EQ(ctl_->CurrentDefAttack, -2);
  EXPECT_TRUE(ctl_->IsDefend);
  // Set by hand while defending, so that its clearing on release can be seen.
  hm_->BreakKnock = true;
  Hold(Key::U, false);
  Frames(2);
  EXPECT_EQ(ctl_->CurrentAttack, 0);
  EXPECT_FALSE(hm_->BreakKnock) << "ending an attack takes the armour off";
}

TEST_F(Melee, ARayThroughABirdAndTwoEnemiesHitsTheBirdAndTheFirstEnemyOnly) {
  Stage();
  ctl_->CurrentDefAttack = ctl_->CurrentAttack = 1;
  ASSERT_TRUE(config_->Singletons2[0]);
  // A reach of 3 covers the bird and both enemies, so an enemy left unhurt was spared by the rule
  // and not by distance.
  config_->Distances2[0] = 3;
  wg::GameObject* bird = BirdAt(0.9f);
  wg::GameObject* first = EnemyAt(1.6f);
  wg::GameObject* second = EnemyAt(2.3f);
  Frames(1);
  auto* birdPart = bird->GetComponent<combat_test::BirdStandIn>();
  dm_->Damages();
  EXPECT_EQ(birdPart->destroyed, 1);
  EXPECT_FALSE(birdPart->lastArg) << "the melee bursts birds without hurting the hero";
  EXPECT_LT(Health(first), 100000);
  EXPECT_EQ(Health(second), 100000) << "a single-target row stops at the first enemy";

  // Without the single-target mark the ray goes through both.
  config_->Singletons2[0] = 0;
  // The first enemy is already hurt by the earlier blow, so comparing with 100000 again would
  // prove nothing about this one.
  const int before = Health(first);
  dm_->Damages();
  EXPECT_LT(Health(first), before);
  EXPECT_LT(Health(second), 100000);
}

TEST_F(Melee, AnObjectWithoutEnemyHealthNeitherTakesNorStopsTheBlow) {
  Stage();
  ctl_->CurrentDefAttack = ctl_->CurrentAttack = 2;
  config_->Distances2[1] = 3;
  wg::GameObject* crate = scene_->CreateObject("Crate");
  crate->layer = wg::Layers::NameToLayer("Enemy");
  // The crate stands on the enemies' layer between the hero and the enemy, so the ray meets it
  // first.
  crate->transform().localPosition = {1.0f, 0.9f};
  crate->AddComponent<wg::BoxCollider2D>()->SetSize({0.4f, 1});
  wg::GameObject* enemy = EnemyAt(2);
  Frames(1);
  EXPECT_FALSE(dm_->HandledDamage(true, crate));
  dm_->Damages();
  EXPECT_LT(Health(enemy), 100000);
}

TEST_F(Melee, TheRollIsEightyToOneHundredTwentyPercentOrACriticalOneHundredFifty) {
  Stage();
  ctl_->CurrentDefAttack = 1;
  // With a base of 100 the damage equals the percentage, so both results can be compared directly.
  config_->MinusHealths2[0] = 100;
  std::set<int> seen;
  int criticals = 0;
  wg::Random::InitState(12345);
  for (int i = 0; i < 4000; ++i) {
    const std::array<int, 2> roll = dm_->GetDamage();
    // 150 lies outside the ordinary 80 to 120 range, so the percentage alone identifies a
    // critical.
    if (roll[1] == 150) {
      ++criticals;
      EXPECT_EQ(roll[0], 150);
      continue;
    }
    EXPECT_GE(roll[1], 80);
    EXPECT_LE(roll[1], 120);
    EXPECT_EQ(roll[0], roll[1]);
    seen.insert(roll[1]);
  }
  EXPECT_EQ(seen.size(), 41u) << "every percent from 80 to 120 turns up";
  // One in eight of 4000 rolls is 500; the tolerance accepts about 420 to 580.
  EXPECT_NEAR(criticals / 4000.0, 1.0 / 8, 0.02);

  // The product is truncated: 81 % of 37 is 29.97, so 29.
  config_->MinusHealths2[0] = 37;
  // The predicate must draw in the same order as GetDamage(): first the percentage, with 121
  // excluded, then one of eight, where 0 means critical. If that order changes there, change it
  // here too.
  SeedWhere([] { return wg::Random::Range(80, 121) == 81 && wg::Random::Range(0, 8) != 0; });
  EXPECT_EQ(dm_->GetDamage(), (std::array<int, 2>{29, 81}));
  SeedWhere([] { return wg::Random::Range(80, 121) == 120 && wg::Random::Range(0, 8) == 0; });
  // 150 % of 37 is 55.5, cut to 55. The first draw of 120 would have given 44.
  EXPECT_EQ(dm_->GetDamage(), (std::array<int, 2>{55, 150})) << "a critical whatever the first draw";
}

TEST_F(Melee, KnockBackFollowsTheFacing) {
  Stage();
  ctl_->CurrentDefAttack = ctl_->CurrentAttack = 1;
  const float knock = config_->Knocks2[0];
  struct Row {
    float facing, enemyX, sign;
  } rows[] = {{1, 1.2f, 1}, {-1, -1.2f, -1}};
  for (const Row& r : rows) {
    hero_->transform().localScale = {r.facing, 1};
    wg::GameObject* e = EnemyAt(r.enemyX);
    // The two enemies stand at equal distances on opposite sides, so only the facing decides which
    // one is hit.
    wg::GameObject* behind = EnemyAt(-r.enemyX);
    Frames(1);
    dm_->Damages();
    // The velocity is read before another frame runs, so physics has not yet altered it and an
    // exact comparison works.
    EXPECT_EQ(e->GetComponent<wg::Rigidbody2D>()->velocity().x, r.sign * knock) << "facing " << r.facing;
    EXPECT_EQ(Health(behind), 100000) << "the ray points the way the hero faces";
    // Both enemies must go, since the next row places its own at the same two spots.
    scene_->Destroy(e);
    scene_->Destroy(behind);
    Frames(1);
  }
}

TEST_F(Melee, ARayThatStartsInsideAnEnemyStillHitsIt) {
  Stage();
  ctl_->CurrentDefAttack = ctl_->CurrentAttack = 1;
  // The hero's "Right" child marks where the ray starts, so the enemy's body encloses that point.
  wg::GameObject* e = EnemyAt(hero_->Find("Right")->transform().Position().x);
  Frames(1);
  dm_->Damages();
  EXPECT_LT(Health(e), 100000);
}

TEST_F(Melee, ImpactSoundsByTableAndAttack) {
  Stage();
  EnemyAt(1.2f);
  Frames(1);
  struct Row {
    // x serves attack 1 and y attack 2. Zero picks one of clips 2 to 6, a negative value is
    // silent, and a fraction is cut off, so 9.7 plays clip 9. Attack 3 makes no impact sound even
    // with zeros.
    wg::Vec2 sounds;
    int attack;
    std::vector<int> allowed;  // empty: silent
  } rows[] = {
      {{0, 0}, 1, {2, 3, 4, 5, 6}}, {{0, 0}, 2, {2, 3, 4, 5, 6}}, {{-1, -1}, 1, {}},
      {{9.7f, 12}, 1, {9}},         {{9, 12.9f}, 2, {12}},        {{0, 0}, 3, {}},
  };
  for (const Row& r : rows) {
    dm_->IndexSoundAttacks = r.sounds;
    ctl_->CurrentDefAttack = ctl_->CurrentAttack = r.attack;
    // Repeated because the zero setting picks its clip at random, and one blow could miss a wrong
    // choice.
    for (int i = 0; i < 12; ++i) {
      wg::AudioBackend::ClearLog();
      dm_->Damages();
      std::vector<int> played = Played(3);
      if (r.allowed.empty()) {
        EXPECT_TRUE(played.empty()) << r.sounds.x << "," << r.sounds.y << " attack " << r.attack;
      } else {
        ASSERT_EQ(played.size(), 1u);
        EXPECT_NE(std::find(r.allowed.begin(), r.allowed.end(), played[0]), r.allowed.end()) << played[0];
      }
    }
  }
  // A blow that finds nothing is silent.
  hero_->transform().localScale = {-1, 1};
  dm_->IndexSoundAttacks = {0, 0};
  // Attack 1 with zero sounds would be heard on a hit, so the silence can only come from the ray
  // missing the enemy behind the hero.
  ctl_->CurrentAttack = 1;
  wg::AudioBackend::ClearLog();
  dm_->Damages();
  EXPECT_TRUE(Played(3).empty());
}

TEST_F(Melee, TheHitEffectLandsOnTheEnemyScatteredAndParentedAsAsked) {
  Stage();
  wg::GameObject* e = EnemyAt(1.2f);
  Frames(1);
  auto effects = [&] {
    std::vector<wg::GameObject*> out;
    scene_->ForEachObject([&](wg::GameObject* g) {
      // A match at position 0 is a prefix test, so a suffix added to the spawned object's name
      // does not matter.
      if (g->name.rfind("Trung don", 0) == 0) out.push_back(g);
      return true;
    });
    return out;
  };
  ctl_->CurrentDefAttack = 1;
  config_->_Effects2[0] = "Trung don 1";
  config_->RandomEffectPoints2[0] = 0;
  // The first argument decides the parent: true hangs the effect on the enemy, false leaves it
  // without one.
  ASSERT_TRUE(dm_->HandledDamage(true, e));
  std::vector<wg::GameObject*> fx = effects();
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0]->Parent(), e);
  EXPECT_EQ(fx[0]->transform().Position(), e->transform().Position());
  scene_->Destroy(fx[0]);
  Frames(1);

  config_->RandomEffectPoints2[0] = 1;
  // The scatter is random, so thirty effects are checked against the radius of 0.6, and at least
  // one has to be visibly off centre.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(dm_->HandledDamage(false, e));
  fx = effects();
  ASSERT_EQ(fx.size(), 30u);
  bool moved = false;
  for (wg::GameObject* f : fx) {
    EXPECT_EQ(f->Parent(), nullptr);
    const wg::Vec2 d = f->transform().Position() - e->transform().Position();
    EXPECT_LE(d.Length(), 0.6f + 1e-4f);
    moved = moved || d.Length() > 1e-3f;
  }
  EXPECT_TRUE(moved);
  for (wg::GameObject* f : fx) scene_->Destroy(f);
  Frames(1);

  config_->_Effects2[0] = "";
  ASSERT_TRUE(dm_->HandledDamage(true, e));
  EXPECT_TRUE(effects().empty()) << "an empty name spawns nothing";
  Frames(60);
}

TEST_F(Melee, ARowOutsideTheTablesResolvesNoHit) {
  Stage();
  wg::GameObject* e = EnemyAt(1.2f);
  Frames(1);
  // Before the first attack, after a revival (0) and after defending (-2) the row is
  // outside the tables; so is an attack past a short table.
  config_->MinusHealths2.resize(2);
  for (int row : {0, -2, -1, 3, 5, 9}) {
    ctl_->CurrentDefAttack = row;
    // CurrentAttack stays at a valid 1, so the refusal comes from the row alone.
    ctl_->CurrentAttack = 1;
    dm_->Damages();
    EXPECT_FALSE(dm_->HandledDamage(false, e)) << row;
    EXPECT_EQ(dm_->GetDamage()[0], 0) << row;
  }
  EXPECT_EQ(Health(e), 100000);
}

TEST_F(Melee, ShortCostTablesAndUnknownClipsDoNothing) {
  Stage();
  // Only attack 1 has a price. K starts attack 3, whose entry is missing, and leaves 300; J then
  // pays 5 and leaves 295.
  pm_->MinusPowers = {5};
  pm_->CurrentPower = 300;
  ctl_->SoundAttack1 = 999;
  ctl_->SoundAttack2 = -1;
  Tap(Key::K);
  EXPECT_EQ(ctl_->CurrentAttack, 3) << "a cost missing from the table is no cost";
  EXPECT_EQ(pm_->CurrentPower, 300);
  ASSERT_TRUE(UntilAttackEnds());
  Frames(1);
  Tap(Key::J);
  EXPECT_EQ(ctl_->CurrentAttack, 1);
  EXPECT_EQ(pm_->CurrentPower, 295);
  EXPECT_TRUE(Played(1).empty()) << "a clip outside the bank plays nothing";
}

TEST_F(Melee, AComboLandsItsBlowsOnAnEnemyThroughTheClips) {
  // Here nothing calls Damages() by hand: the blows have to come from the attack as it plays.
  Stage("Asc Rysen");
  wg::GameObject* e = EnemyAt(1.2f);
  e->GetComponent<EnemyHealth>()->IsKnock = false;  // it stays in reach
  Frames(1);
  int last = Health(e);
  for (int swing = 0; swing < 4; ++swing) {
    Strike(Key::J);
    EXPECT_LT(Health(e), last) << "swing " << swing;
    // Moving the mark forward makes each of the four swings prove its own hit, two for each half
    // of the combo.
    last = Health(e);
  }
}

}  // namespace
