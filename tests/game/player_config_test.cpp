// The hero's forms and combat tables: level scaling of the damage, the level label, the
// form switch that keeps the running state, and the effects each hero preloads.
#include <string>
#include <vector>

#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "tests/game/player_combat_harness.h"

using namespace wg;

using combat_test::CombatWorld;
using wg::Key;

namespace {

// Uses the combat level of the base fixture, so these tests are skipped when no generated art is
// found. Settings that creation reads, such as the saved level, must be stored before Hero() or
// Stage() is called.
class ConfigTest : public CombatWorld {
 protected:
  // A lone Config, for the arithmetic.
  Config* BareConfig(int level) {
    // The level is assigned after the component is added, so it replaces whatever creation gave
    // it. No frame has to run, since the tests call the methods directly.
    auto* c = scene_->CreateObject("Lone")->AddComponent<Config>();
    c->CurrentLevel = level;
    return c;
  }
  std::vector<wg::Outline*> Outlines() const {
    // The order matters to callers: the label carries at least two outlines, and the first two are
    // compared by index.
    return hero_->Find("Level/Text")->GetComponents<wg::Outline>();
  }
  std::string Label() const { return hero_->Find("Level/Text")->GetComponent<wg::Text>()->text; }
};

TEST_F(ConfigTest, EachLevelAboveOneAddsFivePercentWithTheFractionDropped) {
  // The bonus is damage / 100 * 5 * (level - 1), truncated before it is added. 37 at level 2 gains
  // 1.85, so 1, giving 38; 10 at level 2 gains 0.5, so nothing; 250 at level 10 gains 112.5,
  // giving 362.
  struct Row {
    int damage, level, expected;
  } rows[] = {
      {100, 1, 100}, {37, 1, 37},   {10, 2, 10},   {10, 3, 11},  {37, 2, 38},
      {100, 3, 110}, {250, 10, 362}, {33, 4, 37}, {0, 7, 0},    {999, 11, 1498},
  };
  for (const Row& r : rows) {
    Config* c = BareConfig(r.level);
    EXPECT_EQ(c->CalculateDamages({r.damage}), std::vector<int>{r.expected}) << r.damage << " at level " << r.level;
  }
}

TEST_F(ConfigTest, CreationScalesOnlyTheDamageTablesByTheSavedLevelOfThePlainName) {
  const wg::GameObject* t = wg::Templates::Load("Asc Kairo");
  ASSERT_NE(t, nullptr);
  const Config* tc = t->GetComponent<Config>();
  // Saved before the hero exists, because the level is read and the tables are scaled during
  // creation.
  Library::LevelCharacter("Asc Kairo", 10);
  Hero();
  ASSERT_EQ(hero_->name, "Asc Kairo(Clone)");
  EXPECT_EQ(config_->CurrentLevel, 10) << "the level is saved under the name without \"(Clone)\"";
  for (size_t i = 0; i < tc->MinusHealths2.size(); ++i) {
    const int d = tc->MinusHealths2[i];
    // Level 10 is nine levels above the first, hence 45 percent. Each entry is truncated by
    // itself, and the unscaled template supplies the base value.
    EXPECT_EQ(config_->MinusHealths2[i], d + static_cast<int>(d / 100.0f * 45.0f)) << i;
    EXPECT_EQ(config_->MinusHealths1[i], tc->MinusHealths1[i] + static_cast<int>(tc->MinusHealths1[i] / 100.0f * 45.0f));
  }
  EXPECT_EQ(config_->Distances2, tc->Distances2);
  EXPECT_EQ(config_->Knocks1, tc->Knocks1);
  EXPECT_EQ(tc->MinusHealths2, t->GetComponent<Config>()->MinusHealths2) << "the template keeps its values";
}

TEST_F(ConfigTest, LabelTextAndBothOutlinesFollowTheLevel) {
  // The colour changes at levels 3, 7 and 10, and the rows sit on both sides of each change. Level
  // 11 falls outside the bands and gets the first colour again. Hiding the level empties the text
  // but still colours the outlines.
  struct Row {
    bool show;
    int level;
    const char* text;
    const char* colour;
  } rows[] = {
      {true, 1, "Lv.1", "#002CFFFF"},  {true, 2, "Lv.2", "#002CFFFF"},   {true, 3, "Lv.3", "#DC00FFFF"},
      {true, 6, "Lv.6", "#DC00FFFF"},  {true, 7, "Lv.7", "#FF4F00FF"},   {true, 9, "Lv.9", "#FF4F00FF"},
      {true, 10, "Lv.10", "#FF0000FF"}, {true, 11, "Lv.11", "#002CFFFF"}, {false, 1, "", "#002CFFFF"},
      {false, 7, "", "#FF4F00FF"},     {false, 10, "", "#FF0000FF"},
  };
  for (const Row& r : rows) {
    Library::ShowLevel(r.show);
    Library::LevelCharacter("Asc Tobin", r.level);
    Hero("Asc Tobin");
    const std::string what = std::string(r.show ? "shown" : "hidden") + " level " + std::to_string(r.level);
    EXPECT_EQ(Label(), r.text) << what;
    std::vector<wg::Outline*> outlines = Outlines();
    ASSERT_GE(outlines.size(), 2u);
    EXPECT_EQ(outlines[0]->effectColor, Library::HexToColor(r.colour)) << what;
    EXPECT_EQ(outlines[1]->effectColor, Library::HexToColor(r.colour)) << what;
    // All rows share one scene, so without this the heroes of the earlier rows would stay in it
    // beside the new one.
    scene_->Destroy(hero_);
    Frames(1);
  }
}

TEST_F(ConfigTest, CreationResetsTheLevelTalliesAndInstallsFormTwoSharingItsArrays) {
  // These values are static and survive from level to level, so they are filled with leftovers
  // here to show that creating a hero clears them.
  Library::TotalCoins = 55;
  Library::Totalkill = 4;
  Library::IsPause = true;  // left over from a level quit in the middle of an ultimate
  Library::Wishgem->emplace_back(scene_->CreateObject("Gem"));
  Hero("Asc Rysen");
  EXPECT_EQ(Library::TotalCoins, 0);
  EXPECT_EQ(Library::Totalkill, 0);
  EXPECT_TRUE(Library::Wishgem->empty());
  EXPECT_FALSE(Library::IsPause);
  EXPECT_EQ(config_->CurrentIndex, 2);
  EXPECT_EQ(hero_->GetComponent<Attacks>()->character, Characters::AscRysen);
  EXPECT_EQ(anim_->controller, "Heroes/AscRysen");
  // Comparing addresses shows that the damage manager points into the Config. Later edits to a
  // table, like the 4321 below, therefore reach it without another form switch.
  ASSERT_EQ(dm_->MinusHealths(), &config_->MinusHealths2) << "the arrays themselves, not copies";
  EXPECT_EQ(dm_->Distances(), &config_->Distances2);
  EXPECT_EQ(dm_->Knocks(), &config_->Knocks2);
  EXPECT_EQ(dm_->_Effects(), &config_->_Effects2);
  EXPECT_EQ(dm_->Singletons(), &config_->Singletons2);
  EXPECT_EQ(dm_->RandomEffectPoints(), &config_->RandomEffectPoints2);
  config_->MinusHealths2[0] = 4321;
  EXPECT_EQ(dm_->MinusHealths()->at(0), 4321);
  // Switching form redirects the pointers to the other set of arrays and changes the attack
  // character along with them.
  config_->ChangedPlayer(1);
  EXPECT_EQ(dm_->MinusHealths(), &config_->MinusHealths1);
  EXPECT_EQ(hero_->GetComponent<Attacks>()->character, Characters::Rysen);
}

TEST_F(ConfigTest, AFormSwitchKeepsTheRunningStateInTheOtherController) {
  Stage("Asc Harrow");
  // The key stays down across the switch, so the walk has a reason to continue in the new
  // controller.
  Hold(Key::A, true);
  Frames(6);
  ASSERT_EQ(State(), "Walk");
  config_->ChangedPlayer(1);
  EXPECT_EQ(anim_->controller, "Heroes/Harrow");
  EXPECT_EQ(config_->CurrentAnimation, wg::Animator::StringToHash("Walk"));
  // Read before another frame runs, so this is the value the switch itself set, negative because
  // the hero is walking left.
  EXPECT_EQ(anim_->GetFloat("Speed"), -9.5f) << "signed for one frame";
  EXPECT_TRUE(anim_->GetBool("IsGround"));
  Frames(3);
  EXPECT_EQ(State(), "Walk") << "still walking, in the base form's controller";
  Hold(Key::A, false);
  Frames(2);

  // An index other than 1 or 2 only records the state.
  Frames(10);
  ASSERT_EQ(State(), "Idle");
  // The controller and CurrentIndex stay with form 1, yet CurrentAnimation moves from the earlier
  // Walk to Idle, which shows that the state is recorded before the index is considered.
  config_->ChangedPlayer(7);
  EXPECT_EQ(config_->CurrentIndex, 1);
  EXPECT_EQ(anim_->controller, "Heroes/Harrow");
  EXPECT_EQ(config_->CurrentAnimation, wg::Animator::StringToHash("Idle"));
}

TEST_F(ConfigTest, SwitchingFormWhileChargingShowsTheOtherFormsAura) {
  Stage("Asc Zephon");
  wg::GameObject* ki = hero_->Find("KI");
  wg::GameObject* ki01 = hero_->Find("KI01");
  Hold(Key::I, true);
  Frames(2);
  // While the charge key is held, CurrentAttack is -1 instead of the 0 that means no attack.
  ASSERT_EQ(ctl_->CurrentAttack, -1);
  EXPECT_FALSE(ki->ActiveSelf());
  EXPECT_TRUE(ki01->ActiveSelf()) << "form 2 charges with its own aura";
  config_->ChangedPlayer(1);
  // No frame runs between the switch and this check, so ChangedPlayer has to swap the auras
  // itself.
  EXPECT_TRUE(ki->ActiveSelf());
  EXPECT_FALSE(ki01->ActiveSelf());
  Frames(2);
  EXPECT_EQ(State(), "Charge");
  Hold(Key::I, false);
  Frames(2);
  EXPECT_FALSE(ki->ActiveSelf());
  EXPECT_FALSE(ki01->ActiveSelf());
}

TEST_F(ConfigTest, TheSecondFormPicksThePreloadList) {
  Config* c = BareConfig(1);
  // The expected list is compared by address, so SkillList must return the member itself. Two
  // forms can share one list, as the first two rows do, and a form without a list gives null.
  struct Row {
    Characters form;
    const std::vector<std::string>* list;
  } rows[] = {
      {Characters::AscKairo, &c->ascKairo},    {Characters::AscbKairo, &c->ascKairo},
      {Characters::AscRysen, &c->ascRysen},    {Characters::AscTobin, &c->ascTobin},
      {Characters::AscbReltar, &c->ascbReltar}, {Characters::AscHarrow, &c->ascHarrow},
      {Characters::Asc3Miraxo, &c->ascMiraxo}, {Characters::Asc4Zephon, nullptr},
      {Characters::AscMiraxo, nullptr},        {Characters::BaseKairo, nullptr},
  };
  for (const Row& r : rows) {
    c->Character2 = r.form;
    EXPECT_EQ(c->SkillList(), r.list) << ToString(r.form);
  }
  EXPECT_EQ(c->ascKairo.size(), 10u);
  EXPECT_EQ(c->ascTobin.size(), 12u);
  EXPECT_EQ(c->ascRysen.size(), 11u);
  EXPECT_EQ(c->ascHarrow.size(), 8u);
  EXPECT_EQ(c->ascbReltar.size(), 4u);
  EXPECT_EQ(c->ascMiraxo.size(), 3u);
  EXPECT_EQ(c->EnemySkills.size(), 6u);
}

TEST_F(ConfigTest, StartPreloadsEveryHitEffectOnceAndSkipsUnknownNames) {
  Stage("Asc Kairo");
  const Effects* fx = Effects::Instance.Get();
  ASSERT_NE(fx, nullptr);
  // Null entries are left out here, so the size comparison at the end also requires the cache to
  // hold none.
  std::vector<std::string> cached;
  for (const auto& h : fx->_Effects)
    if (h) cached.push_back(h->name);
  for (const char* name : {"Trung don 1", "Trung don 2", "Trung don 3"})
    EXPECT_EQ(std::count(cached.begin(), cached.end(), name), 1) << name;
  // Stage() has already run the hero's first frames and with them the preload, so this second call
  // meets a full cache and must recognise what is there.
  config_->LoadSkills();
  EXPECT_EQ(fx->_Effects.size(), cached.size()) << "loading again adds nothing";
}

}  // namespace
