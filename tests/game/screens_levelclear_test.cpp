// The level-clear panel: stars from the hearts left, the best rating kept, the next level
// unlocked, the kill and coin counters paced by the panel's animation, the gift, and the
// way on to the next level, a replay or the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/SceneManager.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Library.h"
#include "game/menus/Alert.h"
#include "game/player/HealthManager.h"
#include "game/screens/Information.h"
#include "game/screens/LevelClear.h"
#include "game/screens/SceneFlow.h"
#include "tests/support/Common.h"

using namespace wg;

namespace {

using wg::test::kDt;
// Checks what clearing a level does: the rating, the saved record, the unlocked level, the
// counters and the scene that follows. Showing the panel and running one frame settles the result;
// the tests then call OpenStars and Handles themselves, in the place of the panel's animation.
// Where no panel is needed, a bare LevelClear is given its level name and SetStarAndLevel is
// called directly, which has to come before OnNext because it works out the next level. Kill and
// coin totals, saved preferences and the pending scene load are shared state outside the fixture.
constexpr const char* kEarned = "star_on";

// Holds the scene, the panel's parts and every log line written while the test runs. The panel
// pointers are null until Build is called.
class LevelClearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wg::PreferenceStore::Instance().OpenInMemory();
    // The sink captures this fixture, so it must not outlive it; the old one is kept for TearDown
    // to put back.
    oldSink_ = wg::SetLogSink([this](wg::LogLevel, const std::string& m) { log_.push_back(m); });
  }
  void TearDown() override { wg::SetLogSink(oldSink_); }

  // The HUD with its inactive panel, the hero with `hearts`, in the scene `level`.
  void Build(const std::string& level, int hearts) {
    scene_.SetName(level);
    wg::GameObject* hero = scene_.CreateObject("Hero");
    hero->tag = "Player";
    hm_ = hero->AddComponent<HealthManager>();
    // Set before the panel is shown, because the rating is taken from the hearts when the panel
    // starts.
    hm_->TotalHeart = hearts;
    wg::GameObject* hud = scene_.CreateObject("Information");
    info_ = hud->AddComponent<Information>();
    panel_ = scene_.CreateObject("Level Clear", hud);
    panel_->SetActive(false);
    kills_ = scene_.CreateObject("TotalKill", panel_)->AddComponent<wg::Text>();
    bonus_ = scene_.CreateObject("Bonus", panel_)->AddComponent<wg::Text>();
    gift_ = scene_.CreateObject("Gift", panel_);
    gift_->SetActive(false);
    for (const char* name : {"Star1", "Star2", "Star3"}) {
      wg::GameObject* slot = scene_.CreateObject(name, panel_);
      // Every slot starts with the earned picture, so an unearned slot passes only if the panel
      // really replaces it.
      slot->AddComponent<wg::Image>()->frame = kEarned;
      wg::GameObject* fx = scene_.CreateObject("Fx Star", slot);
      fx->SetActive(false);
      slots_.push_back(slot->GetComponent<wg::Image>());
      fx_.push_back(fx);
    }
    anim_ = panel_->AddComponent<wg::Animator>();
    lc_ = panel_->AddComponent<LevelClear>();
    // The middle and side slots have different empty pictures; distinct names here reveal a mix-up
    // between them.
    lc_->Star_0_0 = "star_off_middle";
    lc_->Star_1_1 = "star_off_side";
    // The hero and the HUD get their start on this frame. The panel is inactive, so its own start
    // waits for Show.
    scene_.Frame(kDt);
  }
  void Show() {
    panel_->SetActive(true);
    scene_.Frame(kDt);  // its start: the result is settled
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene_.Frame(kDt);
  }

  wg::Scene scene_;
  HealthManager* hm_ = nullptr;
  Information* info_ = nullptr;
  wg::GameObject *panel_ = nullptr, *gift_ = nullptr;
  wg::Text *kills_ = nullptr, *bonus_ = nullptr;
  std::vector<wg::Image*> slots_;
  std::vector<wg::GameObject*> fx_;
  wg::Animator* anim_ = nullptr;
  LevelClear* lc_ = nullptr;
  wg::LogSink oldSink_;
  std::vector<std::string> log_;
};

// Hearts left, stars expected, and the picture of each slot from Star1 to Star3.
struct StarsCase {
  int hearts;
  int stars;
  std::vector<std::string> slots;
};

// GoogleTest finds this overload by argument type and prints the hearts in a failure instead of
// raw bytes.
void PrintTo(const StarsCase& c, std::ostream* os) { *os << c.hearts << " hearts"; }

class StarsFromHearts : public LevelClearTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(StarsFromHearts, EarnedSlotsKeepTheirStarAndSparkle) {
  const StarsCase& c = GetParam();
  Build("Level4", c.hearts);
  Show();
  EXPECT_TRUE(lc_->OnShow);
  EXPECT_EQ(lc_->Namelevel, "Level4");
  EXPECT_EQ(lc_->CurrentStar, c.stars);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(slots_[i]->frame, c.slots[i]) << "slot " << i + 1;
  // With -1 the call only reads the record; a rating passed there would be written.
  EXPECT_EQ(Library::LevelStar("Level4", -1), c.stars);
  // The animation opens the slots in order: only earned ones sparkle.
  for (int i = 0; i < 3; ++i) {
    // Each call moves on one slot, even when that slot is not earned. With 2 stars the third call
    // must leave the third sparkle off.
    lc_->OpenStars();
    EXPECT_EQ(fx_[i]->ActiveSelf(), i < c.stars) << "slot " << i + 1;
  }
  // This matters most with three stars, where the last sparkle was on just before.
  lc_->CloseStars();
  EXPECT_FALSE(fx_[2]->ActiveSelf());
}

const char* kSide = "star_off_side";
const char* kMiddle = "star_off_middle";
// Stars are the hearts held between 0 and 3, so 5 hearts give 3 stars and -1 gives none. Slots
// fill from the first, which is why one star leaves a middle and a side picture empty.
INSTANTIATE_TEST_SUITE_P(Hearts, StarsFromHearts,
                         ::testing::Values(StarsCase{0, 0, {kSide, kMiddle, kSide}},
                                           StarsCase{1, 1, {kEarned, kMiddle, kSide}},
                                           StarsCase{2, 2, {kEarned, kEarned, kSide}},
                                           StarsCase{3, 3, {kEarned, kEarned, kEarned}},
                                           StarsCase{5, 3, {kEarned, kEarned, kEarned}},
                                           // Hearts below zero (a death under a panel) still rate no stars.
                                           StarsCase{-1, 0, {kSide, kMiddle, kSide}}),
                         [](const auto& info) {
                           // A test name cannot contain a minus sign, so -1 becomes Minus1Hearts.
                           const int h = info.param.hearts;
                           return (h < 0 ? "Minus" + std::to_string(-h) : std::to_string(h)) + "Hearts";
                         });

// The higher of the old record and the new rating is kept: 3 stars followed by a run with 1 heart
// stay 3, while 1 star followed by 3 hearts becomes 3.
TEST_F(LevelClearTest, TheRecordIsOnlyRaised) {
  struct Row {
    int old, hearts, kept;
  };
  for (const Row& r : {Row{0, 2, 2}, Row{3, 1, 3}, Row{2, 2, 2}, Row{1, 3, 3}}) {
    SCOPED_TRACE(testing::Message() << r.old << " then " << r.hearts);
    wg::PreferenceStore::Instance().OpenInMemory();
    Library::LevelStar("Level1", r.old);
    LevelClear lc;
    lc.Namelevel = "Level1";
    wg::Scene scene;
    wg::GameObject* hero = scene.CreateObject("Hero");
    auto* hm = hero->AddComponent<HealthManager>();
    hm->TotalHeart = r.hearts;
    // This panel is in no scene and gets no start, so the level name and the hero are handed over
    // by hand before the call.
    lc.hm = wg::Handle<HealthManager>(hm);
    lc.SetStarAndLevel();
    EXPECT_EQ(Library::LevelStar("Level1", -1), r.kept);
  }
}

// The saved level before and after, the level just cleared, the number of the next one, and
// whether a conversion failure is logged.
struct UnlockCase {
  const char* saved;
  const char* cleared;
  const char* savedAfter;
  int next;
  bool logged;
};

void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.saved << " saved, " << c.cleared << " cleared"; }

class Unlocking : public LevelClearTest, public ::testing::WithParamInterface<UnlockCase> {};

// The saved level moves only when the cleared level is the saved one. The next level always
// follows from the one played: clearing Level3 with Level5 saved leads to 4 and leaves Level5
// saved. A played name without a number gives 0.
TEST_P(Unlocking, OnlyTheHighestLevelOpensTheNextOne) {
  const UnlockCase& c = GetParam();
  Library::CurrentLevel(c.saved);
  LevelClear lc;
  lc.Namelevel = c.cleared;
  lc.SetStarAndLevel();
  EXPECT_EQ(Library::CurrentLevel(), c.savedAfter);
  EXPECT_EQ(lc.IndexNextLevel, c.next);
  const bool logged = std::find(log_.begin(), log_.end(), "don't convert string to int.") != log_.end();
  EXPECT_EQ(logged, c.logged);
}

INSTANTIATE_TEST_SUITE_P(Levels, Unlocking,
                         ::testing::Values(UnlockCase{"Level5", "Level5", "Level6", 6, false},
                                           UnlockCase{"Level5", "Level3", "Level5", 4, false},
                                           UnlockCase{"Level32", "Level32", "Level33", 33, false},
                                           UnlockCase{"Level1", "Level1", "Level2", 2, false},
                                           // An unreadable saved level still leads on from the level played.
                                           UnlockCase{"Levelx", "Level7", "Levelx", 8, true},
                                           UnlockCase{"Level3", "Bonus", "Level3", 0, true}),
                         [](const auto& info) {
                           std::string n = std::string(info.param.saved) + "_" + info.param.cleared;
                           // The cast is needed because isalnum is undefined for negative values,
                           // which a plain char may hold.
                           std::erase_if(
                               n, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)) && ch != '_'; });
                           return n;
                         });

// Spaces around the name and the number are accepted, and so is a sign. No digits, trailing
// letters or a number too large for an int give no value at all, not a partial or wrapped one.
TEST_F(LevelClearTest, LevelNumbersAreReadStrictly) {
  EXPECT_EQ(SceneFlow::LevelNumberOf("Level12"), 12);
  EXPECT_EQ(SceneFlow::LevelNumberOf(" Level 3 "), 3);
  EXPECT_EQ(SceneFlow::LevelNumberOf("Level-2"), -2);
  EXPECT_EQ(SceneFlow::LevelNumberOf("Level"), std::nullopt);
  EXPECT_EQ(SceneFlow::LevelNumberOf("Level1x"), std::nullopt);
  EXPECT_EQ(SceneFlow::LevelNumberOf("Level99999999999"), std::nullopt);
}

// How one total is counted: the number of steps, the amount added by each, and the frames between
// two texts.
struct CountCase {
  int value;
  int steps;
  int increment;
  int framesApart;                 // at 60 frames a second
  std::vector<std::string> shown;  // first texts; the last one is the exact total
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.value; }

class Counters : public LevelClearTest, public ::testing::WithParamInterface<CountCase> {};

// The first Handles counts the kills with the panel's animation held still; the texts step
// at (21 - steps) / 100 s and end on the exact total.
TEST_P(Counters, CountUpInStepsAndEndOnTheTotal) {
  const CountCase& c = GetParam();
  // The pace is checked alone first, so a wrong step count is not mistaken for a timing error
  // below.
  const auto pace = LevelClear::CountFor(c.value);
  EXPECT_EQ(pace.steps, c.steps);
  EXPECT_EQ(pace.increment, c.increment);
  Build("Level1", 3);
  Show();
  Library::Totalkill = c.value;
  lc_->Handles();
  if (c.value == 0) {  // nothing to count: the total at once, the animation goes on
    EXPECT_EQ(kills_->text, c.shown[0]);
    EXPECT_EQ(anim_->speed, 1);
    return;
  }
  // The animation is held at speed 0 while the counter runs; its return to 1 is the sign that ends
  // the loop below.
  EXPECT_EQ(anim_->speed, 0);
  std::vector<std::string> texts;
  std::vector<int> at;
  std::string last = kills_->text;
  // The frame number is stored with each change of text, so both the wording and the rhythm can be
  // checked. The limit of 400 ends the loop if the animation is never released.
  for (int f = 1; f < 400 && anim_->speed == 0; ++f) {
    Frames(1);
    if (kills_->text != last) {
      texts.push_back(last = kills_->text);
      at.push_back(f);
    }
  }
  EXPECT_EQ(anim_->speed, 1);
  ASSERT_GE(texts.size(), c.shown.size());
  for (size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(texts[i], c.shown[i]);
  // Steps alone may fall short: for 100 kills, fifteen steps of 6 make only 90, yet the last text
  // must read 100.
  EXPECT_EQ(texts.back(), "Total Kill : " + Information::TwoDigits(c.value));
  // Started between frames here, so the first wait begins with the next frame.
  EXPECT_EQ(at.front(), c.framesApart + 1);
  // The gap before the final text is left out, so only the regular steps are held to the pace.
  for (size_t i = 1; i + 1 < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], c.framesApart);
}

INSTANTIATE_TEST_SUITE_P(Kills, Counters,
                         ::testing::Values(CountCase{0, 0, 1, 0, {"Total Kill : 00"}},
                                           CountCase{1, 1, 1, 12, {"Total Kill : 01"}},
                                           CountCase{9, 9, 1, 8, {"Total Kill : 01", "Total Kill : 02"}},
                                           CountCase{15, 15, 1, 4, {"Total Kill : 01"}},
                                           CountCase{100, 15, 6, 4, {"Total Kill : 06", "Total Kill : 12"}}),
                         [](const auto& info) { return std::to_string(info.param.value) + "Kills"; });

TEST_F(LevelClearTest, TheSecondHandlesCountsTheBonusAndOffersTheGift) {
  Build("Level1", 3);
  Show();
  Library::Totalkill = 2;
  Library::TotalCoins = 100;
  lc_->Handles();
  // Two kills at 0.19 s a step take about 24 frames, so the first count is over well before the
  // second call.
  Frames(60);
  EXPECT_EQ(kills_->text, "Total Kill : 02");
  EXPECT_FALSE(gift_->ActiveSelf());
  EXPECT_FALSE(info_->isLevelClear);
  lc_->Handles();
  // The gift and the flag are set by the call itself, before the bonus has begun to count.
  EXPECT_TRUE(gift_->ActiveSelf());
  EXPECT_TRUE(info_->isLevelClear);
  // A bonus of 100 takes fifteen steps of 4 frames, about 60 in all, so 100 frames are enough to
  // finish.
  Frames(100);
  EXPECT_EQ(bonus_->text, "Bonus : 100");
  EXPECT_EQ(anim_->speed, 1);
  // A third call counts nothing again.
  bonus_->text = "-";
  lc_->Handles();
  EXPECT_EQ(anim_->speed, 1);
  Frames(30);
  EXPECT_EQ(bonus_->text, "-");
}

TEST_F(LevelClearTest, TheSeventhGemOpensItAndTheHeroCannotBeHurtAnyMore) {
  Build("Level1", 2);
  for (int i = 0; i < 7; ++i) info_->PlusWishGem();
  // The seventh gem activates the panel; this frame gives it the start that settles the result and
  // locks the hero.
  Frames(1);
  EXPECT_TRUE(panel_->ActiveSelf());
  EXPECT_TRUE(lc_->OnShow);
  EXPECT_EQ(Library::CurrentLevel(), "Level2");
  EXPECT_TRUE(hm_->OnLockLevelClear);
  // An ultimate that ends now reopens the special-attack lock; the clear's lock stays.
  hm_->OnLockHealth = false;
  hm_->CurrentHealth = 500;
  // Without the clear's own lock this hit would leave 300 health.
  hm_->TakeDamage(200, 0, 3, false);
  EXPECT_EQ(hm_->CurrentHealth, 500);
  hm_->TakeDamage();  // a kill zone
  EXPECT_EQ(hm_->CurrentHealth, 500);
  EXPECT_FALSE(hm_->IsDead);
  EXPECT_EQ(hm_->TotalHeart, 2);
}

struct NextCase {
  const char* level;
  const char* loads;
};

TEST_F(LevelClearTest, NextReplayAndMenuLeaveForTheirScenes) {
  // Only "Main Scene", Level1 and Level5 exist here; every other level is missing.
  static bool known = false;
  // The builder stays registered after this test, so it reads a static and captures nothing. Once
  // the flag is false again it offers no scene to later tests.
  wg::SceneManager::AddBuilder([](const std::string& name, auto&) {
    return known && (name == "Main Scene" || name == "Level1" || name == "Level5");
  });
  known = true;
  // A destructor clears the flag even when the ASSERT in the loop leaves the test early.
  struct Forget {
    ~Forget() { known = false; }
  } forget;
  // Level4 leads to a level that exists. Level33 and Level7 do not exist, so Level32 and Level6
  // fall back to the main menu.
  const NextCase next[] = {{"Level4", "Level5"}, {"Level32", "Main Scene"}, {"Level6", "Main Scene"}};
  for (const NextCase& c : next) {
    SCOPED_TRACE(c.level);
    wg::SceneManager::Reset();
    LevelClear lc;
    lc.Namelevel = c.level;
    lc.SetStarAndLevel();
    lc.OnNext();
    ASSERT_TRUE(wg::SceneManager::HasPendingLoad());
    wg::Scene target;
    // OnNext only requests the load; the update carries it out and gives the scene its name.
    wg::SceneManager::Update(target);
    EXPECT_EQ(target.Name(), c.loads);
  }
  // An unreadable level name never leads to "Level0".
  LevelClear odd;
  odd.Namelevel = "Bonus";
  odd.SetStarAndLevel();
  odd.OnNext();
  wg::Scene target;
  wg::SceneManager::Update(target);
  EXPECT_EQ(target.Name(), "Main Scene");

  LevelClear lc;
  lc.Namelevel = "Level1";
  // A replay needs only the level name, so SetStarAndLevel is not called first.
  lc.OnReload();
  wg::SceneManager::Update(target);
  EXPECT_EQ(target.Name(), "Level1");
  lc.OnMainScene();
  wg::SceneManager::Update(target);
  EXPECT_EQ(target.Name(), "Main Scene");
}

// With neither the next level nor the main menu there, "next" stays and says why.
TEST_F(LevelClearTest, NextWithNowhereToGoSaysSoOnTheAlertLine) {
  wg::GameObject* line = scene_.CreateObject("Alert");
  line->AddComponent<wg::Text>();
  line->AddComponent<Alert>();
  LevelClear lc;
  // Level31 would be next, but no scene is offered here, so no load may be left pending and the
  // alert line must carry the message.
  lc.Namelevel = "Level30";
  lc.SetStarAndLevel();
  lc.OnNext();
  EXPECT_FALSE(wg::SceneManager::HasPendingLoad());
  EXPECT_EQ(line->GetComponent<wg::Text>()->text, SceneFlow::kNotAvailable);
}

}  // namespace
