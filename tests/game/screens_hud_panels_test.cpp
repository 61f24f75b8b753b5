// The level panels as the HUD template ships them: every part the code finds by name,
// every button wired to an operation that exists, the level-clear reveal opening the three
// slots and running both counters, and the reward character's template.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Templates.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Library.h"
#include "game/player/HealthManager.h"
#include "game/screens/Information.h"
#include "game/screens/Launch.h"
#include "game/screens/LevelClear.h"
#include "game/screens/Pause.h"
#include "tests/game/menus_fixture.h"
#include "tests/support/Common.h"

using namespace wg;

namespace fs = std::filesystem;

namespace {

using wg::test::kDt;
using wg::test::kRepoAssets;

class HudPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    wg::AssetPaths::SetRoots(kRepoAssets, menus_test::GeneratedDir());  // the clips read the atlases
    ASSERT_TRUE(wg::PhysicsSettings::Load());
    wg::PreferenceStore::Instance().OpenInMemory();
    scene_.SetName("Level1");
    scene_.CreateObject("Touch Overlay");
    wg::GameObject* hero = scene_.CreateObject("Hero");
    hero->tag = "Player";
    hm_ = hero->AddComponent<HealthManager>();
    const wg::GameObject* t = wg::Templates::Load("HUD/Information");
    ASSERT_NE(t, nullptr);
    hud_ = scene_.Instantiate(*t);
    scene_.Frame(kDt);
  }
  void TearDown() override {}
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene_.Frame(kDt);
  }
  wg::Scene scene_;
  HealthManager* hm_ = nullptr;
  wg::GameObject* hud_ = nullptr;
};

TEST_F(HudPanels, EveryPartTheCodeFindsIsThere) {
  const char* parts[] = {"Level Clear/TotalKill",     "Level Clear/Bonus",         "Level Clear/Gift",
                         "Level Clear/Star1/Fx Star", "Level Clear/Star2/Fx Star", "Level Clear/Star3/Fx Star",
                         "Lose Menu/Continue",        "Lose Menu/Lamp1",           "Pause Menu",
                         "Settings/SliderMS",         "Settings/SliderSFX",        "Settings/ShowLevel",
                         "Settings/ShowDamage"};
  for (const char* p : parts) EXPECT_NE(hud_->Find(p), nullptr) << p;
  auto* lc = hud_->Find("Level Clear")->GetComponent<LevelClear>();
  ASSERT_NE(lc, nullptr);
  EXPECT_FALSE(lc->Star_0_0.empty());
  EXPECT_FALSE(lc->Star_1_1.empty());
  EXPECT_NE(hud_->Find("Settings/SliderMS")->GetComponent<wg::Slider>(), nullptr);
  EXPECT_NE(hud_->Find("Settings/ShowDamage")->GetComponent<wg::Toggle>(), nullptr);
}

// A button whose operation no component of its target has would do nothing when pressed.
TEST_F(HudPanels, EveryButtonCallsAnOperationItsTargetHas) {
  int buttons = 0;
  for (wg::Button* b : hud_->GetComponentsInChildren<wg::Button>(true)) {
    ++buttons;
    const wg::UIAction& a = b->onClickAction;
    SCOPED_TRACE(b->gameObject()->Path() + " -> " + a.operation);
    wg::GameObject* target = a.target ? a.target.Get() : b->gameObject();
    ASSERT_NE(target, nullptr);
    bool found = false;
    for (const auto& c : target->Components()) {
      if (!a.component.empty() && a.component != c->TypeName()) continue;
      wg::OperationTable names;
      c->Operations(names);
      const auto& n = names.Names();
      found = found || std::find(n.begin(), n.end(), a.operation) != n.end();
    }
    EXPECT_TRUE(found);
  }
  EXPECT_GE(buttons, 12);
}

// The reveal opens the three slots in order, then runs the kill counter and the coin
// counter, which shows the gift and marks the level cleared for the advert handler.
TEST_F(HudPanels, TheRevealOpensThreeSlotsThenBothCounters) {
  Library::Totalkill = 9;
  Library::TotalCoins = 40;
  auto* info = hud_->GetComponent<Information>();
  auto* lc = hud_->Find("Level Clear")->GetComponent<LevelClear>();
  for (int i = 0; i < 7; ++i) info->PlusWishGem();
  Frames(1);
  EXPECT_EQ(lc->CurrentStar, 3);
  int opened = 0;
  for (int f = 0; f < 600 && lc->CountIndex < 2; ++f) {
    Frames(1);
    if (lc->CountFXStar != opened) {
      opened = lc->CountFXStar;
      EXPECT_EQ(lc->CountIndex, 0) << "every slot opens before the counters";
      EXPECT_TRUE(hud_->Find("Level Clear/Star" + std::to_string(opened) + "/Fx Star")->ActiveSelf());
    }
  }
  EXPECT_EQ(lc->CountFXStar, 3);
  ASSERT_EQ(lc->CountIndex, 2);
  EXPECT_EQ(hud_->Find("Level Clear/TotalKill")->GetComponent<wg::Text>()->text, "Total Kill : 09");
  EXPECT_TRUE(hud_->Find("Level Clear/Gift")->ActiveSelf());
  EXPECT_TRUE(info->isLevelClear);
  Frames(120);
  EXPECT_EQ(hud_->Find("Level Clear/Bonus")->GetComponent<wg::Text>()->text, "Bonus : 40");
  EXPECT_EQ(lc->CountIndex, 2);
}

TEST_F(HudPanels, TheRewardCharacterStandsOnTheLaunchLayerWithItsCloud) {
  const wg::GameObject* t = wg::Templates::Load("Screens/Launch");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->layer, wg::Layers::NameToLayer("Launch"));
  EXPECT_NE(t->GetComponent<Launch>(), nullptr);
  EXPECT_NE(t->Find("CloudSpeak"), nullptr);
  auto* anim = t->GetComponent<wg::Animator>();
  ASSERT_NE(anim, nullptr);
  // The controller's clips read the atlas, so without the generated art it has no states.
  if (menus_test::GeneratedDir() == "no-generated")
    GTEST_SKIP() << "no generated art (build wg_artgen_run first, or set WG_GENERATED_DIR)";
  wg::GameObject* copy = scene_.Instantiate(*t);
  EXPECT_TRUE(copy->GetComponent<wg::Animator>()->HasState("Walk"));
}

// The pause menu shrinks away in real time when the game resumes, and a pause during that
// brings it straight back.
TEST_F(HudPanels, ThePauseMenuShrinksAwayAndComesBackIfPausedAgain) {
  auto* pause = hud_->GetComponent<Pause>();
  ASSERT_NE(pause, nullptr);
  wg::GameObject* menu = hud_->Find("Pause Menu");
  pause->OnPause();
  Frames(20);
  ASSERT_TRUE(menu->ActiveSelf());
  EXPECT_FLOAT_EQ(menu->transform().localScale.x, 1) << "popped in while the game is paused";
  pause->OnPause();
  EXPECT_EQ(wg::Time::TimeScale(), 1);
  Frames(3);
  EXPECT_TRUE(menu->ActiveSelf()) << "still shrinking";
  pause->OnPause();  // paused again before it is gone
  Frames(20);
  EXPECT_TRUE(menu->ActiveSelf());
  EXPECT_FLOAT_EQ(menu->transform().localScale.x, 1);
  pause->OnPause();
  Frames(12);
  EXPECT_FALSE(menu->ActiveSelf());
}

}  // namespace
