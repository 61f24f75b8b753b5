// The hero's power: paying for attacks, charging, the two-half bar, the form switch with
// its hysteresis, and max-power mode over on/off cycles, deaths and second seeds.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/player_combat_harness.h"

using namespace wg;

using combat_test::CombatWorld;
using wg::Key;

namespace {

// Drives the hero's power rules frame by frame on the combat stage, at sixty frames to the second.
// Tests set the power, form or attack directly, run frames, then read back the power object, the
// form config, the animator and the bar. Max-power expectations are not stored numbers: the
// helpers repeat the same truncating arithmetic on a copy of the tables taken before the mode
// starts, so every switch on or off must be replayed in order. The two wait helpers use ASSERT,
// which leaves the helper but not the calling test.
class Power : public CombatWorld {
 protected:
  std::string Material() const { return hero_->Find("Sprites")->GetComponent<wg::SpriteRenderer>()->material; }
  wg::GameObject* Xet() const { return hero_->Find("Xet"); }
  // One switch of the mode as the tables see it: each entry through float, x or / 1.5.
  static std::vector<int> Scaled(std::vector<int> v, bool up, size_t count) {
    // The second bound keeps an empty table harmless: Costs passes size() - 1, which wraps to a
    // huge count when the size is zero.
    for (size_t i = 0; i < count && i < v.size(); ++i)
      v[i] = static_cast<int>(up ? static_cast<float>(v[i]) * 1.5f : static_cast<float>(v[i]) / 1.5f);
    return v;
  }
  // Damage goes up by half when the mode starts and is divided when it ends; the whole table takes
  // part. For example 7 becomes 10 (from 10.5), then 6 (from 6.67).
  static std::vector<int> Damage(std::vector<int> v, bool on) { return Scaled(v, on, v.size()); }
  // Costs run the other way, so the flag is inverted: on divides, off multiplies. The last entry
  // is left out, because the final attack keeps its price.
  static std::vector<int> Costs(std::vector<int> v, bool on) { return Scaled(v, !on, v.size() - 1); }
  void Die() {
    hm_->TakeDamage();
    ASSERT_TRUE(hm_->IsDead);
  }
  // Runs until the hero is alive again (the revival takes 1.5 s).
  void UntilRevived() {
    // Two hundred frames are over three seconds, well past the 1.5 s revival, so a hero that never
    // wakes fails here instead of hanging the test.
    for (int i = 0; i < 200 && hm_->IsDead; ++i) Frames(1);
    ASSERT_FALSE(hm_->IsDead);
  }
};

TEST_F(Power, AnAttackIsPaidOnlyWhenThePowerCoversIt) {
  Stage();
  struct Row {
    int current, cost;
    bool paid;
    int after;
  } rows[] = {{500, 500, true, 0}, {500, 499, true, 1}, {500, 501, false, 500}, {0, 0, true, 0}};
  for (const Row& r : rows) {
    pm_->CurrentPower = r.current;
    // -7 is a marker no payment would write, so a refused attack that still touched DefPower shows
    // up. An exact match is affordable: 500 - 500 leaves 0 and counts as paid.
    pm_->DefPower = -7;
    EXPECT_EQ(pm_->MinusPower(r.cost), r.paid) << r.current << " - " << r.cost;
    EXPECT_EQ(pm_->CurrentPower, r.after);
    EXPECT_EQ(pm_->DefPower, r.paid ? r.cost : -7) << "a refusal changes nothing";
  }
  pm_->CurrentPower = 900;
  pm_->PlusPower(300);
  // 900 + 300 is cut to the total of 1000, yet DefPower keeps the full 300 asked for, not the 100
  // that fitted.
  EXPECT_EQ(pm_->CurrentPower, 1000);
  EXPECT_EQ(pm_->DefPower, 300);
}

TEST_F(Power, ChargingAddsEightAFrameUpToTheTotal) {
  Stage();
  pm_->CurrentPower = 500;
  pm_->IsPlus = true;
  Frames(10);
  EXPECT_EQ(pm_->CurrentPower, 580);
  EXPECT_EQ(pm_->DefPower, 100);
  // Sixty more frames would add 480 and reach 1060, so this stretch proves the cap and not just
  // the rate.
  Frames(60);
  EXPECT_EQ(pm_->CurrentPower, 1000);
  pm_->IsPlus = false;
  pm_->CurrentPower = 300;
  Frames(5);
  EXPECT_EQ(pm_->CurrentPower, 300) << "no gain once the button is up";
}

TEST_F(Power, TheTwoHalvesOfTheBar) {
  Stage();
  struct Row {
    const char* what;
    int power, def;
    float bar1, bar2;          // before
    wg::Vec2 after1, after2;   // after one frame
    const char* label;
  } rows[] = {
      {"below half moves the first half", 250, 300, 1, 0.3f, {0.9775f, 1}, {0, 0}, "Changed"},
      {"exactly half moves the second", 500, 100, 0.4f, 0.3f, {1, 1}, {0.2925f, 1}, "Changed"},
      {"above half, in place: settles", 750, 100, 0.2f, 0.5f, {0.2f, 1}, {0.5f, 1}, "Idle"},
      {"a charge toward full", 900, 100, 1, 0.7f, {1, 1}, {0.7075f, 1}, "Changed"},
  };
  // Each half covers 500 power: the first shows power / 500, the second (power - 500) / 500. The
  // step per frame grows with DefPower: a change of 300 moves the bar 0.0225 (1 to 0.9775), a
  // change of 100 moves it 0.0075 (0.3 to 0.2925). At 750 the second half already stands at its
  // target of 0.5, so the state goes to Idle.
  for (const Row& r : rows) {
    Frames(1);
    pm_->CurrentPower = r.power;
    pm_->DefPower = r.def;
    power1_->transform().localScale = {r.bar1, 1};
    power2_->transform().localScale = {r.bar2, 1};
    Frames(1);
    const wg::Vec2 s1 = power1_->transform().localScale, s2 = power2_->transform().localScale;
    EXPECT_NEAR(s1.x, r.after1.x, 1e-5f) << r.what;
    EXPECT_EQ(s1.y, r.after1.y) << r.what;
    EXPECT_NEAR(s2.x, r.after2.x, 1e-5f) << r.what;
    // The height matters too: below half, the second bar collapses to zero on both axes, while a
    // bar in use keeps a height of 1.
    EXPECT_EQ(s2.y, r.after2.y) << r.what;
    EXPECT_EQ(tpower_->CurrentStateName(), r.label) << r.what;
  }
}

TEST_F(Power, TheFormDropsAtHalfAndComesBackOnlyAtFull) {
  Stage("Asc Tobin");
  struct Row {
    int applied, power, attack, expected;
  } rows[] = {
      {1, 999, 0, 1},  {1, 1000, 0, 2}, {2, 501, 0, 2},  {2, 500, 0, 1},  {2, 0, 0, 1},
      {2, 400, 3, 2},  {2, 400, 1, 2},  {2, 400, -1, 1}, {2, 400, -2, 1}, {1, 1000, 5, 1},
      {1, 600, -1, 1}, {1, 1000, -2, 2},
  };
  // Between 500 and 1000 the form stays as it was: base at 999 stays base, the second form at 501
  // stays second. A positive attack number blocks the switch both ways, so {2, 400, 3} stays 2 and
  // {1, 1000, 5} stays 1, while negative numbers do not block.
  for (const Row& r : rows) {
    config_->ChangedPlayer(r.applied);
    // The config and DefPlayer must agree on the starting form; otherwise the row would begin from
    // a half-applied switch.
    pm_->DefPlayer = r.applied;
    pm_->CurrentPower = r.power;
    ctl_->CurrentAttack = r.attack;
    pm_->ChangedPlayer();
    const std::string what = "form " + std::to_string(r.applied) + " at " + std::to_string(r.power) +
                             " during attack " + std::to_string(r.attack);
    EXPECT_EQ(pm_->DefPlayer, r.expected) << what;
    EXPECT_EQ(config_->CurrentIndex, r.expected) << what;
    EXPECT_EQ(anim_->controller, r.expected == 1 ? "Heroes/Tobin" : "Heroes/AscTobin") << what;
  }
  ctl_->CurrentAttack = 0;
}

TEST_F(Power, SpendingBelowHalfInPlayDropsToTheBaseFormAfterTheAttack) {
  Stage("Asc Reltar");
  pm_->CurrentPower = 560;
  // 560 - 420 leaves 140, far below the 500 threshold, so the drop is already due while the attack
  // is still running.
  Tap(Key::L);  // costs 420
  ASSERT_EQ(ctl_->CurrentAttack, 5);
  EXPECT_EQ(config_->CurrentIndex, 2) << "no switch while the attack runs";
  ASSERT_TRUE(UntilAttackEnds());
  Frames(1);
  EXPECT_EQ(config_->CurrentIndex, 1);
  EXPECT_EQ(anim_->controller, "Heroes/AscReltar");
  pm_->IsPlus = true;
  // Climbing from 140 to 1000 at 8 a frame takes 108 frames, so 200 leave ample room for the
  // switch back.
  Frames(200);
  EXPECT_EQ(config_->CurrentIndex, 2) << "transformed again at full power";
}

TEST_F(Power, MaxPowerScalesTheTablesOnceForThirtySeconds) {
  Stage();
  // Copies, not references: the mode rewrites these tables in place, and the expectations need the
  // values from before.
  const std::vector<int> d1 = config_->MinusHealths1, d2 = config_->MinusHealths2, costs = pm_->MinusPowers;
  InFrame([&] { pm_->UseMaxPower(true); });
  EXPECT_TRUE(pm_->IsMaxPower);
  EXPECT_EQ(config_->MinusHealths1, Damage(d1, true));
  EXPECT_EQ(config_->MinusHealths2, Damage(d2, true));
  EXPECT_EQ(pm_->MinusPowers, Costs(costs, true));
  EXPECT_EQ(pm_->MinusPowers.back(), costs.back()) << "the last attack keeps its cost";
  EXPECT_EQ(dm_->MinusHealths()->at(0), Damage(d2, true)[0]) << "the blows see it";
  EXPECT_EQ(Material(), "Glow");
  EXPECT_TRUE(anim_->GetBool("MaxPower"));
  EXPECT_TRUE(Xet()->ActiveSelf());

  // One frame short of thirty seconds: the counter holds whole seconds and reads 29, and the very
  // next frame ends the mode.
  Frames(30 * 60 - 1);
  EXPECT_TRUE(pm_->IsMaxPower);
  EXPECT_EQ(pm_->CountTimeMaxPower, 29);
  Frames(1);
  EXPECT_FALSE(pm_->IsMaxPower) << "30 s of game time";
  // The tables are compared with a full up-and-down trip, not with the originals, since truncation
  // may lose a unit on the way.
  EXPECT_EQ(config_->MinusHealths2, Damage(Damage(d2, true), false));
  EXPECT_EQ(pm_->MinusPowers, Costs(Costs(costs, true), false));
  EXPECT_EQ(Material(), "Default");
  EXPECT_FALSE(anim_->GetBool("MaxPower"));
  EXPECT_FALSE(Xet()->ActiveSelf());
}

TEST_F(Power, TruncationDriftsByAUnitPerCycle) {
  Stage();
  // Values chosen to show the rounding. Damage 7 goes 10, 6, 9, 6 and then holds, and 1 falls to 0
  // for good. A cost of 5 goes 3, 4, 2, 3, losing one each cycle, while 250 settles between 166
  // and 249. 100 survives because 150 / 1.5 is exact.
  config_->MinusHealths1 = {7, 100, 37, 1, 999};
  pm_->MinusPowers = {5, 5, 150, 250, 400};
  struct Step {
    bool on;
    std::vector<int> damage, costs;
  } steps[] = {
      {true, {10, 150, 55, 1, 1498}, {3, 3, 100, 166, 400}},
      {false, {6, 100, 36, 0, 998}, {4, 4, 150, 249, 400}},
      {true, {9, 150, 54, 0, 1497}, {2, 2, 100, 166, 400}},
      {false, {6, 100, 36, 0, 998}, {3, 3, 150, 249, 400}},
  };
  for (const Step& s : steps) {
    pm_->UseMaxPower(s.on);
    EXPECT_EQ(config_->MinusHealths1, s.damage) << (s.on ? "on" : "off");
    EXPECT_EQ(pm_->MinusPowers, s.costs) << (s.on ? "on" : "off");
  }
}

TEST_F(Power, ASecondSeedRestartsTheCountWithoutScalingAgain) {
  Stage();
  const std::vector<int> d2 = config_->MinusHealths2, costs = pm_->MinusPowers;
  InFrame([&] { pm_->UseMaxPower(true); });
  Frames(20 * 60);
  EXPECT_EQ(pm_->CountTimeMaxPower, 20);
  InFrame([&] { pm_->UseMaxPower(true); });
  EXPECT_EQ(pm_->CountTimeMaxPower, 0);
  EXPECT_EQ(config_->MinusHealths2, Damage(d2, true)) << "still once";
  EXPECT_EQ(pm_->MinusPowers, Costs(costs, true));
  // By now 49 s have passed since the first seed. With the 59 frames and the single one below, the
  // second seed gets its own full 1800 frames.
  Frames(29 * 60);
  EXPECT_TRUE(pm_->IsMaxPower) << "the first seed's 30 s are over, the second's are not";
  Frames(59);
  EXPECT_TRUE(pm_->IsMaxPower);
  Frames(1);
  EXPECT_FALSE(pm_->IsMaxPower);
  EXPECT_EQ(config_->MinusHealths2, Damage(Damage(d2, true), false));
  EXPECT_EQ(pm_->MinusPowers, Costs(Costs(costs, true), false));
}

TEST_F(Power, ADeathSuspendsTheModeAndTheRevivalResumesItsCount) {
  Stage();
  const std::vector<int> d2 = config_->MinusHealths2;
  pm_->UseMaxPower(true);
  Frames(10 * 60);
  Die();
  // The suspension is noticed by a frame, not by the fatal blow itself, so one has to run before
  // the flags and tables are read.
  Frames(1);
  EXPECT_FALSE(pm_->IsMaxPower);
  EXPECT_TRUE(pm_->IsPauseMaxPower);
  EXPECT_EQ(config_->MinusHealths2, Damage(Damage(d2, true), false));
  EXPECT_EQ(Material(), "Default");
  UntilRevived();
  Frames(1);
  EXPECT_TRUE(pm_->IsMaxPower);
  EXPECT_FALSE(pm_->IsPauseMaxPower);
  // Suspending and resuming each rescale the tables, so by now they have gone up, down and up
  // again, with a truncation at each step.
  EXPECT_EQ(config_->MinusHealths2, Damage(Damage(Damage(d2, true), false), true));
  EXPECT_EQ(Material(), "Glow");
  // Ten seconds alive plus the 1.5 s revival give 11 whole seconds, so the count keeps running
  // while the hero is dead.
  EXPECT_GE(pm_->CountTimeMaxPower, 11) << "the seconds counted before the death stay counted";
  const int counted = pm_->CountTimeMaxPower;
  // The partial second already elapsed makes this slightly longer than what is left, so the mode
  // is surely over afterwards.
  Frames((30 - counted) * 60 + 1);
  EXPECT_FALSE(pm_->IsMaxPower);
  EXPECT_EQ(config_->MinusHealths2, Damage(Damage(Damage(Damage(d2, true), false), true), false));
}

TEST_F(Power, ACountThatEndsDuringADeathScalesDownOnlyOnce) {
  Stage("Asc Kairo", true);
  const std::vector<int> d2 = config_->MinusHealths2, costs = pm_->MinusPowers;
  hm_->TotalHeart = 1;  // the hero stays dead until an extra heart
  pm_->UseMaxPower(true);
  Frames(25 * 60);
  Die();
  // 25 + 10 s passes the thirty-second limit while the hero lies dead. The death has already
  // scaled the tables down, so the end of the count must not divide the damage a second time.
  Frames(10 * 60);
  EXPECT_FALSE(pm_->IsMaxPower);
  EXPECT_FALSE(pm_->IsPauseMaxPower) << "the mode ended while suspended: nothing to resume";
  const std::vector<int> down = Damage(Damage(d2, true), false);
  EXPECT_EQ(config_->MinusHealths2, down);
  EXPECT_EQ(pm_->MinusPowers, Costs(Costs(costs, true), false));
  hm_->PlusHeart();
  // Two seconds cover the 1.5 s revival; a leftover pause flag would switch the mode back on here.
  Frames(120);
  EXPECT_FALSE(pm_->IsMaxPower);
  EXPECT_EQ(config_->MinusHealths2, down);
}

TEST_F(Power, TheAuraFlickersAndFollowsTheEffectVolume) {
  Stage();
  auto* audio = Xet()->GetComponent<wg::AudioSource>();
  InFrame([&] { pm_->UseMaxPower(true); });
  EXPECT_TRUE(Xet()->ActiveSelf());
  EXPECT_TRUE(audio->IsPlaying());
  // 1.332 s is 79.92 frames, so the aura goes dark on the 80th; the 0.4 s gap is 24 frames, split
  // below as 23 and 1 to pin the exact edge.
  Frames(79);
  EXPECT_TRUE(Xet()->ActiveSelf());
  Frames(1);
  EXPECT_FALSE(Xet()->ActiveSelf()) << "on for 1.332 s";
  Frames(23);
  EXPECT_FALSE(Xet()->ActiveSelf());
  Frames(1);
  EXPECT_TRUE(Xet()->ActiveSelf()) << "off for 0.4 s";
  // The volume changes while the aura is already sounding, so the source has to pick it up on a
  // running frame, not just at the start.
  Library::SoundFxVolume(0.25f);
  Frames(1);
  EXPECT_EQ(audio->GetVolume(), 0.25f);
  pm_->UseMaxPower(false);
  EXPECT_FALSE(audio->IsPlaying());
  Frames(200);
  EXPECT_FALSE(Xet()->ActiveSelf()) << "the flicker stops with the mode";
}

}  // namespace
