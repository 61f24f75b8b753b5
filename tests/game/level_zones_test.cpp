// Activation zones: one-shot zones, remote triggers, re-opening zones, two-way gates and
// the gate manager.
#include <string>

#include "game/level/BigOptimization.h"
#include "game/level/CallOp.h"
#include "game/level/OpenObjs.h"
#include "game/level/Optimization.h"
#include "game/level/OptimizationManager.h"
#include "tests/game/level_world_fixture.h"

using namespace wg;

namespace {

using wg::Vec2;

// Checks the zones that switch groups of objects as the hero moves through the level. The gate's
// choice of side is tested first as a plain function of two positions, with no scene. The later
// tests place zones in a level, move the hero at once with PutHero and step two frames so that the
// trigger events arrive. The manager is driven by direct calls, without a hero or a frame.
struct GateCase {
  const char* name;
  bool Tren, Duoi, Trai, Phai;
  Vec2 hero;  // the gate is at (0, 0)
  bool matched, wanted;
};

// Wanted states: above on, below off, left off, right on.
class GateTable : public ::testing::TestWithParam<GateCase> {};

// The rules are tried in the order above, below, left, right, and a rule counts only if its flag
// is set. The wanted states are fixed here, so the answer tells which rule won: at (-1, 1) both
// above and left hold, and true can only come from above.
TEST_P(GateTable, TheFirstRuleInUseThatHoldsWins) {
  const GateCase& c = GetParam();
  BigOptimization gate;
  gate.Tren = c.Tren, gate.Duoi = c.Duoi, gate.Trai = c.Trai, gate.Phai = c.Phai;
  gate.Tren1 = true, gate.Duoi1 = false, gate.Trai1 = false, gate.Phai1 = true;
  const BigOptimization::Side s = gate.SideOf(c.hero, {0, 0});
  EXPECT_EQ(s.matched, c.matched);
  EXPECT_EQ(s.wanted, c.wanted);
}

// The comparisons are strict, so a hero level with the gate is neither above nor below it: (-1, 0)
// passes over both and matches left. At (0, 0) nothing holds, and matched is false even with all
// four rules in use.
INSTANTIATE_TEST_SUITE_P(
    Cases, GateTable,
    ::testing::Values(GateCase{"LeftOfASideGate", false, false, true, true, {-1, 0}, true, false},
                      GateCase{"RightOfASideGate", false, false, true, true, {1, 0}, true, true},
                      GateCase{"OnTheVerticalCentreLine", false, false, true, true, {0, 3}, false, false},
                      GateCase{"AboveBeatsLeft", true, false, true, true, {-1, 1}, true, true},
                      GateCase{"OnTheHorizontalLineFallsToLeft", true, true, true, true, {-1, 0}, true, false},
                      GateCase{"BelowBeatsRight", false, true, true, true, {1, -1}, true, false},
                      GateCase{"AboveWithOnlyBelowInUse", false, true, false, false, {0, 1}, false, false},
                      GateCase{"ExactlyOnTheCentre", true, true, true, true, {0, 0}, false, false},
                      GateCase{"NoRuleInUse", false, false, false, false, {5, 5}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

class ZoneTest : public level_test::LevelWorld {};

// The gate box is 6 wide, so it spans x from -3 to 3 and the centre line at 0 lies inside it.
// Crossing that line changes the group, while leaving the box keeps the last state.
TEST_F(ZoneTest, WalkingThroughASideGateSwitchesItsGroupOnAndOffAgain) {
  Hero({-5, 0.85f});
  wg::GameObject* group = Object("Group", {20, 0});
  group->SetActive(false);
  auto* gate = Zone<BigOptimization>("Gate", {0, 0.85f}, {6, 4});
  gate->BaiQuai = group;
  gate->Trai = gate->Phai = true;
  gate->Phai1 = true;
  Frames(1);
  // The path goes in from the left, over the centre, out to 6, then all the way back. The group
  // comes on at 0.5, stays on outside at 6, and goes off again at -0.5.
  const float xs[] = {-2, -0.5f, 0.5f, 2, 6, 2, -0.5f, -6};
  const bool on[] = {false, false, true, true, true, true, false, false};
  for (size_t i = 0; i < std::size(xs); ++i) {
    PutHero({xs[i], 0.85f});
    Frames(2);
    EXPECT_EQ(group->ActiveSelf(), on[i]) << "hero at " << xs[i];
  }
}

TEST_F(ZoneTest, OneShotZonesFireOnceAndRemoveThemselves) {
  Hero({-10, 0.85f});
  wg::GameObject* a = Object("A", {30, 0});
  wg::GameObject* b = Object("B", {30, 0});
  a->SetActive(false);
  b->SetActive(false);
  auto* zone = Zone<Optimization>("Zone", {0, 0.85f});
  // The empty entry has to be skipped without keeping A from being switched on.
  zone->Objs = {a, nullptr};
  // Touching this remote fires the far zone at x = 50, which the hero never enters. Both are used
  // up by that one touch.
  auto* remote = Zone<CallOp>("Remote", {-5, 0.85f});
  wg::GameObject* far = Object("Far", {50, 0});
  auto* farZone = Zone<Optimization>("Far zone", {50, 0});
  farZone->Objs = {b};
  remote->otz = farZone;
  Zone<CallOp>("Lone remote", {5, 0.85f});  // no zone to call: it only goes
  Frames(1);
  PutHero({-5, 0.85f});
  Frames(2);
  EXPECT_TRUE(b->ActiveSelf());
  EXPECT_TRUE(Named("Remote").empty());
  EXPECT_TRUE(Named("Far zone").empty());
  PutHero({0, 0.85f});
  Frames(2);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_TRUE(Named("Zone").empty());
  PutHero({5, 0.85f});
  Frames(2);
  EXPECT_TRUE(Named("Lone remote").empty());
  // This object shares the far zone's position but is in no list, so the zone must remove only
  // itself.
  EXPECT_FALSE(far->IsDestroyed());
}

TEST_F(ZoneTest, AReopeningZoneSwitchesItsObjectsOnEachVisitUntilAllAreGone) {
  Hero({-10, 0.85f});
  wg::GameObject* a = Object("A", {30, 0});
  wg::GameObject* b = Object("B", {30, 0});
  auto* zone = Zone<OpenObjs>("Reopen", {0, 0.85f});
  zone->Objs = {a, b};
  Frames(1);
  // Two visits are needed to tell this zone from a one-shot one. The hero goes back to -10 each
  // time, as only a new entry switches the objects on again.
  for (int visit = 0; visit < 2; ++visit) {
    a->SetActive(false);  // something else switched it off
    PutHero({0, 0.85f});
    Frames(2);
    EXPECT_TRUE(a->ActiveSelf()) << "visit " << visit;
    PutHero({-10, 0.85f});
    Frames(2);
  }
  // With both objects gone the zone has nothing left to open, but it finds that out only on the
  // next entry. That is why it is still there after the frame below.
  scene().Destroy(a);
  scene().Destroy(b);
  Frames(1);
  EXPECT_FALSE(Named("Reopen").empty()) << "waits for the hero";
  PutHero({0, 0.85f});
  Frames(2);
  EXPECT_TRUE(Named("Reopen").empty());
}

TEST_F(ZoneTest, TheManagerKeepsOneGateGroupOnAndAStrangerSwitchesAllOff) {
  wg::GameObject* groups[3];
  auto* om = Object("Manager", {0, 0})->AddComponent<OptimizationManager>();
  // No frame has run yet, so the shared instance has to be set as soon as the component is added.
  EXPECT_EQ(OptimizationManager::Instance.Get(), om);
  for (int i = 0; i < 3; ++i) {
    groups[i] = Object("Group", {0, 0});
    auto* gate = Zone<BigOptimization>("Gate", {10.0f * i, 0});
    gate->BaiQuai = groups[i];
    om->BigOptimizations.emplace_back(gate->gameObject());
  }
  om->BigOptimizations.emplace_back(nullptr);  // a gate that is gone is skipped
  om->CallBigOptimization(om->BigOptimizations[1].Get());
  EXPECT_FALSE(groups[0]->ActiveSelf());
  EXPECT_TRUE(groups[1]->ActiveSelf());
  EXPECT_FALSE(groups[2]->ActiveSelf());
  // A group is not one of the listed gates, so no entry matches and each group is switched off,
  // the one that was on included.
  om->CallBigOptimization(groups[0]);
  for (auto* g : groups) EXPECT_FALSE(g->ActiveSelf());
}

}  // namespace
