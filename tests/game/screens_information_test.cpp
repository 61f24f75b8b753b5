// The level HUD: the rolling coin balance and its save, wish gems up to the level clear,
// hearts and the lost part of the current heart, the lose panel and the touch controls,
// and the HUD template the level frame uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Templates.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/Library.h"
#include "game/player/HealthManager.h"
#include "game/screens/Information.h"
#include "tests/support/Common.h"

using namespace wg;

namespace fs = std::filesystem;

namespace {

using wg::test::kDt;
using wg::test::kRepoAssets;

// Checks the level HUD in two ways: small hand-built scenes pin down how Information behaves, then
// the real template is loaded to prove its parts, visibility and animation states. A gain of coins
// goes to the saved balance at once, while the number on screen catches up frame by frame, so the
// tests read both sides. Gems and hearts have no such delay and are checked straight after the
// call. The preference store, the coin balance and the time scale are shared by the whole process,
// so a test must set or restore them itself. Within a scene the named parts are created before the
// component that looks them up.
wg::Text* AddText(wg::Scene& s, wg::GameObject* parent, const char* group) {
  wg::GameObject* g = s.CreateObject(group, parent);
  return s.CreateObject("Text", g)->AddComponent<wg::Text>();
}

// Holds one scene and pointers into it. The pointers stay null until Build runs, so a test that
// builds its own scene must not touch them.
class InformationTest : public ::testing::Test {
 protected:
  // A new in-memory store gives each test an empty balance; without it, coins saved by one test
  // would show up in the next.
  void SetUp() override { wg::PreferenceStore::Instance().OpenInMemory(); }
  void TearDown() override {}

  // The HUD's named parts, the touch controls and a hero; the HUD component comes last,
  // as a level load gives it its creation call once every object exists.
  void Build(bool withHero = true) {
    overlay_ = scene_.CreateObject("Touch Overlay");
    if (withHero) {
      wg::GameObject* hero = scene_.CreateObject("Asc Kairo(Clone)");
      hero->tag = "Player";
      hm_ = hero->AddComponent<HealthManager>();
    }
    hud_ = scene_.CreateObject("Information");
    coins_ = AddText(scene_, hud_, "Coins");
    balls_ = AddText(scene_, hud_, "Balls");
    hearts_ = AddText(scene_, hud_, "Hearts");
    // Hearts is found again because AddText returns the inner Text, not the group. The nesting has
    // to give the path Hearts/Sprites/Mask, with Lost below the mask so that it inherits the
    // mask's scale.
    wg::GameObject* sprites = scene_.CreateObject("Sprites", hud_->Find("Hearts"));
    mask_ = scene_.CreateObject("Mask", sprites);
    lost_ = scene_.CreateObject("Lost", mask_);
    lose_ = scene_.CreateObject("Lose Menu", hud_);
    // Both panels start hidden, so when one is active later, the HUD must have opened it.
    lose_->SetActive(false);
    clear_ = scene_.CreateObject("Level Clear", hud_);
    clear_->SetActive(false);
    info_ = hud_->AddComponent<Information>();
    scene_.Frame(kDt);  // start pass: the hero is found
  }

  wg::Scene scene_;
  wg::GameObject *overlay_ = nullptr, *hud_ = nullptr, *mask_ = nullptr, *lost_ = nullptr;
  wg::GameObject *lose_ = nullptr, *clear_ = nullptr;
  wg::Text *coins_ = nullptr, *balls_ = nullptr, *hearts_ = nullptr;
  HealthManager* hm_ = nullptr;
  Information* info_ = nullptr;
};

// A number and its text: short numbers are padded to two digits, longer ones are never cut.
struct DigitsCase {
  int value;
  const char* shown;
};

TEST_F(InformationTest, CountersShowAtLeastTwoDigits) {
  const DigitsCase cases[] = {{0, "00"}, {5, "05"}, {42, "42"}, {123, "123"}, {1005, "1005"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Information::TwoDigits(c.value), c.shown);
    wg::Scene scene;
    // The balance is saved before the component is added, because the component reads it at
    // creation. No frame runs in this loop, so the texts come from the creation call and the
    // direct calls alone.
    Library::Coins(c.value);
    wg::GameObject* hud = scene.CreateObject("Information");
    wg::Text* coins = AddText(scene, hud, "Coins");
    wg::Text* balls = AddText(scene, hud, "Balls");
    wg::Text* hearts = AddText(scene, hud, "Hearts");
    auto* info = hud->AddComponent<Information>();
    EXPECT_EQ(coins->text, c.shown);  // the saved balance, shown at creation
    EXPECT_EQ(balls->text, "00");
    // Starting one below the target lets a single gem land on it: 41 becomes 42, and the zero case
    // starts at -1.
    info->TotalWishGem = c.value - 1;
    info->PlusWishGem();
    EXPECT_EQ(balls->text, c.shown);
    // This HUD has no mask, so the call also shows that the heart count is written without one.
    info->ChangedHearts(c.value, 0);
    EXPECT_EQ(hearts->text, c.shown);
  }
}

struct Gain {
  int afterFrames;  // frames rolled before this gain
  int value;
};

// One roll: the gains in order, then the step and the number of frames expected after the last of
// them.
struct RollCase {
  const char* what;
  std::vector<Gain> gains;
  int step;        // TempCount after the last gain
  int lastFrames;  // frames from the last gain until the display settles
  bool paused = false;
};

// The step is a fifteenth of the latest gain, rounded down, and at least 1. A gain of 700 gives
// 46: fifteen steps make 690 and a sixteenth adds the last 10. In the fourth case three frames
// have rolled 138 of the 700 when 5 more arrive; the step falls to 1, so the remaining 567 coins
// take 567 frames.
TEST_F(InformationTest, CoinsRollTowardsTheSavedBalanceWhichChangesAtOnce) {
  const RollCase cases[] = {
      {"below 15 rolls one a frame", {{0, 14}}, 1, 14},
      {"15 rolls in 15 frames", {{0, 15}}, 1, 15},
      {"700 steps by 46 and ends with a short step", {{0, 700}}, 46, 16},
      {"a small gain after a big one steps by one", {{0, 700}, {3, 5}}, 1, 705 - 3 * 46},
      {"it rolls while the game is paused", {{0, 30}}, 2, 15, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wg::PreferenceStore::Instance().OpenInMemory();
    // Saved before the HUD is created, so the display starts at 100 too and only the gains have to
    // roll.
    Library::Coins(100);
    wg::Scene scene;
    wg::GameObject* hud = scene.CreateObject("Information");
    wg::Text* coins = AddText(scene, hud, "Coins");
    auto* info = hud->AddComponent<Information>();
    scene.Frame(kDt);
    // Scale 0 is the paused game. The roll must count frames, not scaled time, to finish in the
    // same 15 frames.
    wg::Time::SetTimeScale(c.paused ? 0 : 1);
    int saved = 100;
    for (const Gain& g : c.gains) {
      for (int i = 0; i < g.afterFrames; ++i) scene.Frame(kDt);
      info->PlusCoins(g.value);
      saved += g.value;
      EXPECT_EQ(Library::Coins(), saved);  // saved before the display moves
      EXPECT_EQ(info->DefCoins, saved);
    }
    EXPECT_EQ(info->TempCount, c.step);
    int frames = 0;
    // The limit of 2000 frames turns a roll that never settles into a failed frame count, not an
    // endless loop.
    while (info->CurrentCoins != saved && frames < 2000) {
      const int before = info->CurrentCoins;
      scene.Frame(kDt);
      ++frames;
      // Each frame must move the number up by no more than one step and never past the balance,
      // and the text must follow in the same frame.
      EXPECT_GT(info->CurrentCoins, before);
      EXPECT_LE(info->CurrentCoins - before, c.step);
      EXPECT_LE(info->CurrentCoins, saved);
      EXPECT_EQ(coins->text, Information::TwoDigits(info->CurrentCoins));
    }
    EXPECT_EQ(frames, c.lastFrames);
    // One more frame after settling shows that the roll stops at the balance.
    scene.Frame(kDt);
    EXPECT_EQ(info->CurrentCoins, saved);
    // The time scale is global, so the paused case has to put it back before anything else runs.
    wg::Time::SetTimeScale(1);
  }
}

TEST_F(InformationTest, TheSeventhGemClearsTheLevelOnce) {
  Build();
  // Six gems are one short of the clear, so the panel, the touch controls and the hero's lock must
  // all be unchanged here.
  for (int i = 1; i <= 6; ++i) info_->PlusWishGem();
  EXPECT_EQ(balls_->text, "06");
  EXPECT_FALSE(clear_->ActiveSelf());
  EXPECT_TRUE(overlay_->ActiveSelf());
  EXPECT_FALSE(hm_->OnLockHealth);

  info_->PlusWishGem();
  EXPECT_EQ(info_->TotalWishGem, 7);
  EXPECT_EQ(balls_->text, "07");
  EXPECT_TRUE(clear_->ActiveSelf());
  EXPECT_FALSE(overlay_->ActiveSelf());
  EXPECT_TRUE(hm_->OnLockHealth);  // the hero takes no more damage

  // The panel and the controls put back by hand: an eighth gem only counts.
  clear_->SetActive(false);
  overlay_->SetActive(true);
  info_->PlusWishGem();
  EXPECT_EQ(balls_->text, "08");
  EXPECT_FALSE(clear_->ActiveSelf());
  EXPECT_TRUE(overlay_->ActiveSelf());
}

// The share of the heart that is lost, and the scale expected on the greyed heart inside the mask.
struct HeartsCase {
  int total;
  float lost;
  const char* shown;
  float innerScale;  // the greyed heart keeps its shape under the mask
};

// The mask's height is the lost share and the inner heart is scaled by its inverse, so the two
// cancel: 0.25 times 4 is 1. With nothing lost there is no inverse to take, and the inner scale
// stays 1.
TEST_F(InformationTest, HeartsShowTheCountAndTheLostPartOfTheCurrentHeart) {
  Build();
  const HeartsCase cases[] = {
      {3, 0.0f, "03", 1.0f}, {2, 0.25f, "02", 4.0f}, {1, 0.5f, "01", 2.0f}, {0, 1.0f, "00", 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    info_->ChangedHearts(c.total, c.lost);
    EXPECT_EQ(hearts_->text, c.shown);
    EXPECT_FLOAT_EQ(mask_->transform().localScale.x, 1);
    EXPECT_FLOAT_EQ(mask_->transform().localScale.y, c.lost);
    EXPECT_FLOAT_EQ(lost_->transform().localScale.y, c.innerScale);
  }
}

// The hearts are compared with the hero's own count, so the test holds whatever number a new hero
// starts with.
TEST_F(InformationTest, TheHeroIsFoundAtStartAndItsHeartsShown) {
  Build();
  ASSERT_TRUE(info_->hm);
  EXPECT_EQ(info_->hm.Get(), hm_);
  EXPECT_EQ(hearts_->text, Information::TwoDigits(hm_->TotalHeart));
}

TEST_F(InformationTest, TheLoseMenuHidesTheTouchControlsWhileItIsUp) {
  Build();
  info_->ShowLoseMenu(true);
  EXPECT_TRUE(lose_->ActiveSelf());
  EXPECT_FALSE(overlay_->ActiveSelf());
  info_->ShowLoseMenu(true);  // the revival may ask more than once
  EXPECT_TRUE(lose_->ActiveSelf());
  info_->ShowLoseMenu(false);
  EXPECT_FALSE(lose_->ActiveSelf());
  EXPECT_TRUE(overlay_->ActiveSelf());
}

TEST_F(InformationTest, OtherObjectsReachItByOperationName) {
  Build();
  Library::Coins(10);
  // Build created the HUD while the balance was still empty, so its two counters are set to 10 by
  // hand to agree with the store. The gain of 30 then gives a step of 30 / 15 = 2.
  info_->DefCoins = info_->CurrentCoins = 10;
  EXPECT_TRUE(hud_->SendOperation("PlusCoins", wg::OpArg::Int(30)));
  EXPECT_EQ(Library::Coins(), 40);
  EXPECT_EQ(info_->TempCount, 2);
  EXPECT_TRUE(hud_->SendOperation("PlusWishGem"));
  EXPECT_EQ(info_->TotalWishGem, 1);
  // The operation takes an integer where the method takes a bool: 1 shows the panel and 0 hides
  // it.
  EXPECT_TRUE(hud_->SendOperation("ShowLoseMenu", wg::OpArg::Int(1)));
  EXPECT_TRUE(lose_->ActiveSelf());
  EXPECT_TRUE(hud_->SendOperation("ShowLoseMenu", wg::OpArg::Int(0)));
  EXPECT_FALSE(lose_->ActiveSelf());
}

// Eight gems go past the seventh, so the level clear is reached with no panel, controls or hero.
// The 20 coins roll one a frame and settle within the 30 frames, though there is no text to show
// them.
TEST_F(InformationTest, MissingPartsAndNoHeroDoNothing) {
  wg::GameObject* hud = scene_.CreateObject("Information");
  auto* info = hud->AddComponent<Information>();
  scene_.Frame(kDt);
  EXPECT_FALSE(info->hm);
  info->PlusCoins(20);
  for (int i = 0; i < 8; ++i) info->PlusWishGem();
  info->ChangedHearts(2, 0.5f);
  info->ShowLoseMenu(true);
  info->ShowLoseMenu(false);
  info->ShowLevelClear();
  for (int i = 0; i < 30; ++i) scene_.Frame(kDt);
  EXPECT_EQ(info->TotalWishGem, 8);
  EXPECT_EQ(info->CurrentCoins, 20);
  EXPECT_EQ(Library::Coins(), 20);
}

// --- the HUD template of the level frame ------------------------------------------------

class HudTemplateTest : public InformationTest {
 protected:
  void SetUp() override {
    InformationTest::SetUp();
    // This test needs only the template, so the generated art is pointed at a folder name that
    // stands for none.
    wg::AssetPaths::SetRoots(kRepoAssets, "no-generated");
    ASSERT_TRUE(wg::PhysicsSettings::Load());  // the layer names
  }
  void TearDown() override { InformationTest::TearDown(); }
};

// The overlay lies outside the template and must exist before the HUD is instantiated: its handle
// is checked below without a frame in between.
TEST_F(HudTemplateTest, HasEveryPartTheGameFindsByName) {
  const wg::GameObject* t = wg::Templates::Load("HUD/Information");
  ASSERT_NE(t, nullptr);
  scene_.CreateObject("Touch Overlay");
  wg::GameObject* hud = scene_.Instantiate(*t);
  ASSERT_NE(hud->GetComponent<wg::Canvas>(), nullptr);
  auto* info = hud->GetComponent<Information>();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->TCoins && info->TBalls && info->THearts && info->HeartMask && info->LoseMenu);
  EXPECT_TRUE(info->TouchOverlay);
  const char* shown[] = {"HealthBar/Life",  "HealthBar/Thealth", "PowerBar/TPower",     "PowerBar/power1",
                         "PowerBar/power2", "Hearts/Text",       "Hearts/Sprites/Mask", "Coins/Text",
                         "Balls/Text",      "Balls/Sprites",     "Portrait/Hero"};
  for (const char* path : shown) {
    SCOPED_TRACE(path);
    wg::GameObject* g = hud->Find(path);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->ActiveInHierarchy());
    EXPECT_NE(g->GetComponent<wg::UIRect>(), nullptr);
  }
  // Visibility is judged through the parents, so Gift counts as hidden here because Level Clear
  // is, whatever its own flag says.
  const char* hidden[] = {"Lose Menu", "Level Clear", "Level Clear/Gift", "Settings", "Pause Menu"};
  for (const char* path : hidden) {
    SCOPED_TRACE(path);
    wg::GameObject* g = hud->Find(path);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->ActiveInHierarchy());
  }
  // The bars fill from their left end.
  for (const char* bar : {"HealthBar/Life", "PowerBar/power1", "PowerBar/power2"}) {
    SCOPED_TRACE(bar);
    EXPECT_FLOAT_EQ(hud->Find(bar)->GetComponent<wg::UIRect>()->pivot.x, 0);
  }
}

TEST_F(HudTemplateTest, TheAnimatedLabelsHaveTheirStates) {
  const wg::GameObject* t = wg::Templates::Load("HUD/Information");
  ASSERT_NE(t, nullptr);
  wg::GameObject* hud = scene_.Instantiate(*t);
  for (const char* path : {"HealthBar/Thealth", "PowerBar/TPower", "Balls"}) {
    SCOPED_TRACE(path);
    auto* anim = hud->Find(path)->GetComponent<wg::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->HasState("Changed"));
    EXPECT_TRUE(anim->HasState("Idle"));
  }
  // The wish-gem counter bounces once and settles.
  auto* balls = hud->Find("Balls")->GetComponent<wg::Animator>();
  // Five frames in, the label must be visibly larger. After 40 more it must be back in Idle at
  // exactly scale 1, with no further call from the test.
  balls->Play("Changed");
  for (int i = 0; i < 5; ++i) scene_.Frame(kDt);
  EXPECT_GT(hud->Find("Balls")->transform().localScale.x, 1.01f);
  for (int i = 0; i < 40; ++i) scene_.Frame(kDt);
  EXPECT_TRUE(balls->IsInState("Idle"));
  EXPECT_FLOAT_EQ(hud->Find("Balls")->transform().localScale.x, 1);
}

TEST_F(HudTemplateTest, TheLostPartOfTheHeartCoversItFromTheTop) {
  const wg::GameObject* t = wg::Templates::Load("HUD/Information");
  ASSERT_NE(t, nullptr);
  wg::GameObject* hud = scene_.Instantiate(*t);
  wg::GameObject* mask = hud->Find("Hearts/Sprites/Mask");
  // A pivot of 1 holds the mask's top edge in place, so a height scale of 0.25 covers the top
  // quarter of the heart.
  EXPECT_FLOAT_EQ(mask->GetComponent<wg::UIRect>()->pivot.y, 1);
  ASSERT_NE(mask->Child(0), nullptr);
  EXPECT_NE(mask->Child(0)->GetComponent<wg::Image>(), nullptr);
}

}  // namespace
