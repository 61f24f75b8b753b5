// The enemy kinds data: the shipped file reads, a bad one is refused with its file, JSON path
// and reason, and a kind made of data alone (tests/fixtures/enemykind) fights like any other.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Templates.h"
#include "game/core/Enemys.h"
#include "game/enemies/EnemyKinds.h"
#include "tests/game/enemies_skill_stage.h"
#include "tests/support/CaseName.h"
#include "tests/support/RunBinary.h"

using namespace wg;

namespace {

namespace fs = std::filesystem;
using skill_stage::kRepoAssets;

// Checks the enemy kinds data in three steps: the shipped file is read, broken texts are refused,
// and a kind that exists only as data is put in a scene to fight. Loading goes through the roots
// given to AssetPaths, so a test sets them before it asks for kinds. The refusal cases skip the
// roots and hand parsed JSON straight to EnemyKinds::Parse. The fighting kind needs more: its
// files are laid over the generated assets, and the caches are emptied before the stage is built.
class EnemyKindsFile : public ::testing::Test {};

TEST_F(EnemyKindsFile, TheShippedKindsReadWithTheirValuesInOrder) {
  wg::AssetPaths::SetRoots(kRepoAssets, "no-generated");
  const EnemyKinds kinds = EnemyKinds::Load();
  // The count is a lower limit, so further kinds may follow, but the first 14 rows are pinned: row
  // i has value i + 1, which makes 15 the next number for the fixture's kind.
  ASSERT_GE(kinds.All().size(), 14u) << "the kinds the game ships with come first";
  for (size_t i = 0; i < 14; ++i) EXPECT_EQ(kinds.All()[i].value, static_cast<int>(i) + 1);
  const EnemyKind* husk = kinds.Find("Husk");
  ASSERT_NE(husk, nullptr);
  // Skill takes the attack number and not a position in the list, and it returns null for an
  // attack without a skill, as attack 1 shows below.
  const EnemySkill* beam = husk->Skill(4);
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->play, "Watched");
  EXPECT_EQ(beam->sound, 16);
  EXPECT_EQ(beam->effect, "Husk Skill");
  EXPECT_EQ(beam->script, skill_script::kBeam);
  EXPECT_EQ(husk->Skill(1), nullptr) << "melee plays nothing";
  // Find also accepts a kind's value, here 4, in place of its name.
  EXPECT_NE(kinds.Find(4)->Skill(1), nullptr) << "the Vatlings ride the hero on attack 1";
}

TEST_F(EnemyKindsFile, AMissingFileIsRefusedAndReadsAsNoKinds) {
  const wg::test::ScratchDir dir;
  wg::AssetPaths::SetRoots(dir.Path(), dir / "none");
  EXPECT_THROW(EnemyKinds::Load(), wg::AssetError);
  // Load throws for the missing file, but Current answers with an empty list. Code that only wants
  // a name therefore gets an empty string and no exception.
  EXPECT_TRUE(EnemyKinds::Current().All().empty());
  EXPECT_STREQ(ToString(Enemys::Husk), "");
}

// The path depends on the fault. A missing or unknown key names the object around it, such as
// /kinds/0, or nothing at the top level; a bad value names itself, such as /kinds/0/value; a
// duplicate names the second entry, such as /kinds/1/name.
struct BadKinds {
  const char* name;
  const char* text;
  const char* where;  // the JSON path the message names
  const char* what;   // part of the reason
};

std::string BadKindName(const ::testing::TestParamInfo<BadKinds>& i) { return wg::test::NamePart(i.param.name); }

class EnemyKindsRefuse : public ::testing::TestWithParam<BadKinds> {};

TEST_P(EnemyKindsRefuse, NamesThePlaceAndTheReason) {
  const BadKinds& c = GetParam();
  try {
    // The file name passed here has to come back from the error's File().
    EnemyKinds::Parse(nlohmann::json::parse(c.text), "enemy-kinds.json");
    // This is reached only when Parse throws nothing; it records the failure and leaves the test.
    FAIL() << "accepted";
  } catch (const wg::AssetError& e) {
    EXPECT_EQ(e.File(), "enemy-kinds.json");
    EXPECT_EQ(e.Where(), c.where) << e.what();
    // Only a part of the message is compared, so the rest of its wording may change.
    EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
  }
}

// Adjacent string literals are joined, so the argument has to be a literal too. A body of
// {"value": 1} becomes {"kinds": [{"value": 1}]}, and a body with a comma between two objects
// makes two kinds.
#define KIND(body) R"({"kinds": [)" body "]}"
// A case about duplicates changes everything but the clash: NameTwice repeats A with values 1 and
// 2, and ValueTwice repeats 1 with names A and B. Only the rule under test can then refuse the
// text.
INSTANTIATE_TEST_SUITE_P(
    Data, EnemyKindsRefuse,
    ::testing::Values(
        BadKinds{"NotAnObject", "[]", "", "expected an object"}, BadKinds{"NoKinds", "{}", "", "needs \"kinds\""},
        BadKinds{"KindsNotAList", R"({"kinds": {}})", "/kinds", "expected a list"},
        BadKinds{"UnknownTopKey", R"({"kinds": [], "kind": 1})", "", "unknown key \"kind\""},
        BadKinds{"NoName", KIND(R"({"value": 1})"), "/kinds/0", "needs \"name\""},
        BadKinds{"EmptyName", KIND(R"({"name": "", "value": 1})"), "/kinds/0/name", "1 to 120"},
        BadKinds{"NameWithSlash", KIND(R"({"name": "A/B", "value": 1})"), "/kinds/0/name", "no \"/\""},
        BadKinds{"NameLeavesTheFolder", KIND(R"({"name": "..", "value": 1})"), "/kinds/0/name", "leave"},
        BadKinds{"ValueZero", KIND(R"({"name": "A", "value": 0})"), "/kinds/0/value", "from 1"},
        BadKinds{"ValueNotWhole", KIND(R"({"name": "A", "value": 1.5})"), "/kinds/0/value", "whole number"},
        BadKinds{"NameTwice", KIND(R"({"name": "A", "value": 1}, {"name": "A", "value": 2})"), "/kinds/1/name",
                 "twice"},
        BadKinds{"ValueTwice", KIND(R"({"name": "A", "value": 1}, {"name": "B", "value": 1})"), "/kinds/1/value",
                 "value 1"},
        BadKinds{"UnknownKindKey", KIND(R"({"name": "A", "value": 1, "skill": []})"), "/kinds/0",
                 "unknown key \"skill\""},
        BadKinds{"UnknownPlay", KIND(R"({"name": "A", "value": 1, "skills": [{"attack": 3, "play": "Dance"}]})"),
                 "/kinds/0/skills/0/play", "\"Dance\" is not a skill"},
        BadKinds{"AttackZero", KIND(R"({"name": "A", "value": 1, "skills": [{"attack": 0, "play": "Gorm3"}]})"),
                 "/kinds/0/skills/0/attack", "from 1"},
        BadKinds{"AttackTwice", KIND(R"({"name": "A", "value": 1, "skills": [{"attack": 3, "play": "Gorm3"},
                                                              {"attack": 3, "play": "Gorm4"}]})"),
                 "/kinds/0/skills/1/attack", "has a skill already"},
        BadKinds{"ShotWithoutEffect",
                 KIND(R"({"name": "A", "value": 1, "skills": [{"attack": 3, "play": "ShotThenEnd", "sound": 19,
                                                               "point": [1, 0]}]})"),
                 "/kinds/0/skills/0", "needs \"effect\""},
        BadKinds{"PointOfThree",
                 KIND(R"({"name": "A", "value": 1, "skills": [{"attack": 3, "play": "ShotThenEnd", "sound": 19,
                                                               "point": [1, 0, 2], "effect": "Dan tim"}]})"),
                 "/kinds/0/skills/0/point", "[x, y]"},
        BadKinds{"SoundNegative",
                 KIND(R"({"name": "A", "value": 1, "skills": [{"attack": 3, "play": "ShotThenEnd", "sound": -1,
                                                               "point": [1, 0], "effect": "Dan tim"}]})"),
                 "/kinds/0/skills/0/sound", "from 0"},
        BadKinds{"UnknownScript",
                 KIND(R"({"name": "A", "value": 1, "skills": [{"attack": 3, "play": "Watched", "sound": 1,
                                                               "point": [1, 0], "effect": "Dan tim",
                                                               "script": "laser"}]})"),
                 "/kinds/0/skills/0/script", "not a script"},
        BadKinds{"ParameterThePlayIgnores",
                 KIND(R"({"name": "A", "value": 1, "skills": [{"attack": 3, "play": "Gorm3", "sound": 4}]})"),
                 "/kinds/0/skills/0/sound", "takes no sound"}),
    BadKindName);
#undef KIND

// "Brakkus" lives in tests/fixtures/enemykind only: its kinds row, template and animation set
// are laid over the shipped assets and the generated art, and it fights the hero.
class DataOnlyKind : public skill_stage::SkillStage {
 protected:
  void SetUp() override {
    SkillStage::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be asked for here
    // before the folders are used.
    if (IsSkipped()) return;
    const fs::path fixture = fs::path(WG_TEST_FIXTURES) / "enemykind";
    const fs::path real = skill_stage::GeneratedDir();
    // The generated art and sounds are linked into the overlay, so they stand beside the fixture's
    // files. The fixture is copied afterwards and leaves in place any file that is already there.
    for (const char* folder : {"art", "sounds"}) fs::create_directory_symlink(real / folder, overlay_ / folder);
    fs::copy(fixture, overlay_.Path(), fs::copy_options::recursive | fs::copy_options::skip_existing);
    wg::AssetPaths::SetRoots(kRepoAssets, overlay_.Path());
    // Both caches can hold what was read under the earlier roots, so they are emptied after the
    // roots change and before the stage loads anything.
    wg::Templates::Clear();
    wg::AnimatorController::ClearCache();
  }
  // The asset roots point into this folder, so it has to last as long as the test does.
  wg::test::ScratchDir overlay_;
};

TEST_F(DataOnlyKind, LoadsAndFightsInAScene) {
  // The optional is dereferenced on the next line, so an unknown name must stop the test.
  ASSERT_NE(EnemysFromName("Brakkus"), std::nullopt);
  EXPECT_EQ(static_cast<int>(*EnemysFromName("Brakkus")), 15);
  EXPECT_STREQ(ToString(static_cast<Enemys>(15)), "Brakkus");

  // Out of reach but in its zone: it fires its skills at the hero.
  Stage("Brakkus", true, 4.0f);
  ASSERT_EQ(static_cast<int>(ea->EnemyName), 15);
  // The speed is kept because the melee part below needs the enemy to walk again.
  const float speed = enemy->Speed;
  enemy->Speed = 0;  // it stands where it is and shoots
  // With its behaviour on, the enemy chooses its attacks itself; this test never calls
  // StartAttacks.
  enemy->SetEnabled(true);
  const int full = hm->CurrentHealth;
  bool shot = false, ray = false;
  for (int f = 0; f < FramesFor(12) && !(shot && ray && hm->CurrentHealth < full); ++f) {
    Frames(1);
    // The whole log is searched after each frame and the flags stay set, so the two skills may
    // come in either order.
    for (const std::string& entry : log) {
      shot = shot || entry.rfind("Dan tim free 1.20,0.10", 0) == 0;
      ray = ray || entry.rfind("Tia tim skill enemy 0.40,0.20", 0) == 0;
    }
  }
  EXPECT_TRUE(shot) << "attack 3: the shot of its kinds row";
  EXPECT_TRUE(ray) << "attack 4: the ray of its kinds row";
  EXPECT_LT(hm->CurrentHealth, full) << "a skill hurt the hero";
  EXPECT_TRUE(RunToEnd(3)) << "the skill ends the attack";

  // Within reach it strikes in melee; struck hard enough it dies and leaves.
  enemy->Speed = speed;
  hero->transform().SetPosition({enemy->transform().Position().x + enemy->DistancePlayerX, 0.86f});
  int melee = 0;
  for (int f = 0; f < FramesFor(6) && melee == 0; ++f) {
    Frames(1);
    // Attacks 1 and 2 are the melee blows, while 3 and 4 are the skills seen above, so a skill
    // fired at close range does not count.
    if (ed->CurrentAttack == 1 || ed->CurrentAttack == 2) melee = ed->CurrentAttack;
  }
  EXPECT_NE(melee, 0) << "a melee blow within reach";
  // Twice the total health kills the enemy whatever it has left.
  eh->TakeDamage(eh->TotalHealth * 2, 0, 100);
  EXPECT_TRUE(eh->IsDead);
  for (int f = 0; f < FramesFor(4) && alive(); ++f) Frames(1);
  EXPECT_FALSE(alive()) << "its Dead clip removes it";
}

}  // namespace
