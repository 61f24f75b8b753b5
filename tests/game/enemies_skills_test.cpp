// Every enemy skill, played by the real enemy and effect templates: the ordered log of the
// effects it spawns (where, how turned, attached or free) and the sounds it plays, and that
// the attack ends by itself with the enemy moving again.
#include <string>
#include <vector>

#include "tests/game/enemies_skill_stage.h"

using skill_stage::SkillStage;

namespace {

// One attack of one enemy with the complete log expected from it, in order.
struct SkillRow {
  const char* kind;
  int attack;
  std::vector<std::string> log;
};

// Gives names such as "HuskAttack3". GoogleTest wants them unique and without spaces, which holds
// as long as each pair of kind and attack has a single row.
std::string SkillRowName(const ::testing::TestParamInfo<SkillRow>& i) {
  return std::string(i.param.kind) + "Attack" + std::to_string(i.param.attack);
}

class EveryEnemySkill : public SkillStage, public ::testing::WithParamInterface<SkillRow> {};

// A shot bursting on the hero (and the Vatlings blowing up): bank source 5, clip 18.
const std::string kBurst = "sound bank 5 18";

// Three shots leave from the same point and differ only in their turn, and each of them bursts on
// the hero.
const std::vector<std::string> kAnuborVolley = {"sound 19", "Dan tim free 1.35,-0.16 turn 30",
                                                "Dan tim free 1.35,-0.16", "Dan tim free 1.35,-0.16 turn -30",
                                                kBurst, kBurst, kBurst};

// Seven entries become 21. The order also demands that the three bursts of one volley come before
// the sound of the next.
std::vector<std::string> Thrice(const std::vector<std::string>& v) {
  std::vector<std::string> out;
  for (int i = 0; i < 3; ++i) out.insert(out.end(), v.begin(), v.end());
  return out;
}

TEST_P(EveryEnemySkill, SpawnsPlaysAndEnds) {
  const SkillRow& row = GetParam();
  Stage(row.kind);
  // Started by hand, since Stage has switched the enemy's own behaviour off.
  ed->StartAttacks(row.attack);
  const bool ended = RunToEnd(6);
  EXPECT_TRUE(ended) << "the attack hangs";
  // Compares the whole list, so an extra, missing or swapped entry fails as well.
  EXPECT_EQ(log, row.log);
  // The checks below read the enemy's components, which are gone when the enemy is.
  if (!alive()) return;  // a Vatlings ends with itself
  EXPECT_FLOAT_EQ(anim->speed, 1) << "the pose moves again";
  EXPECT_TRUE(eh->IsKnock);
  // Nothing of the attack may stay behind for the next one: the counter, the flag and the "Temp"
  // child are all back to their resting state.
  EXPECT_EQ(ea->Count, 0);
  EXPECT_FALSE(ea->temp);
  EXPECT_EQ(enemyObject->Find("Temp"), nullptr);
}

// The rows cover the same pairs of enemy and attack as kClips in the effects test. Offsets after
// "hero" are in the hero's mirrored space: 0.70 lies on the side facing the enemy, at x 1.30 for a
// hero at 2. An empty list, as for Verdil, demands that no listed effect and no sound appears.
INSTANTIATE_TEST_SUITE_P(
    Skills, EveryEnemySkill,
    ::testing::Values(
        SkillRow{"Husk", 3, {"sound 11", "Tia xanh kill 3 enemy 0.18,0.00"}},
        SkillRow{"Husk", 4, {"sound 16", "Husk Skill enemy 1.40,0.08"}},
        SkillRow{"Morvath", 3, {"sound 11", "Tia xanh kill 3 enemy -0.11,0.14"}},
        SkillRow{"Morvath", 4, {"sound 17", "Morvath Skill hero 0.70,0.00"}},
        SkillRow{"Morvath", 5, {"sound 19", "Dan tim free 1.92,-0.22", kBurst}},
        SkillRow{"Synthra", 3, {"sound 11", "Tia tim skill enemy 0.35,0.38"}},
        SkillRow{"Synthra", 4, {"Vang xoay 1 enemy -0.49,0.51", "sound 19", "Vang xoay 2 free 0.74,0.08", kBurst}},
        SkillRow{"Vatlings", 1, {kBurst}},
        SkillRow{"Gorm", 3, {"Tron tim 2 enemy -0.34,0.68", "sound 19", "Dan tim free 1.06,0.00", kBurst}},
        SkillRow{"Gorm", 4, {"sound 17", "Leg Gorm hero 0.00,-1.12"}},
        SkillRow{"KrylGolden", 3, {"sound 16", "Tia vang nho enemy 0.63,0.14"}},
        SkillRow{"KrylGolden", 4, {"sound 19", "Tron tim 3_1 enemy 0.00,2.00", "Tron tim 3_2 free 1.79,0.23", kBurst}},
        SkillRow{"KrylGolden", 5, {"sound 20", "Dan tim free 1.35,0.50 turn 30", "Dan tim free 1.35,0.00",
                                   "Dan tim free 1.35,-0.50 turn -30", kBurst, kBurst, kBurst}},
        SkillRow{"Torvald", 3, {"sound 19", "Vang skill free 1.24,0.00", kBurst}},
        SkillRow{"Torvald", 4, {"sound 19", "Torvald skill free 1.00,0.21", kBurst}},
        SkillRow{"Seskar", 3, {"sound 19", "Vang xoay 2 free 1.44,-0.01", kBurst}},
        SkillRow{"Anubor", 3, {"Dan_enemy free 1.65,0.00", kBurst}},
        SkillRow{"Anubor", 4, {"Tron skill 1 enemy 0.00,1.93", "Tron skill 2 free 1.63,0.17", kBurst}},
        SkillRow{"Anubor", 5, Thrice(kAnuborVolley)},
        SkillRow{"Plexo", 3, {"Vang dai skill enemy 0.04,0.11"}},
        SkillRow{"Verdil", 3, {}},
        SkillRow{"Kestrax", 3, {"Green Skill Fx enemy 1.45,0.22", "Green Skill free 1.45,0.22", kBurst}},
        SkillRow{"Kairoa", 3, {"Green Skill 2 free 1.54,0.12", kBurst}},
        SkillRow{"Pumbrak", 3, {"sound 19", "Vang xoay 2 free 1.39,0.11", kBurst}}),
    SkillRowName);

}  // namespace
