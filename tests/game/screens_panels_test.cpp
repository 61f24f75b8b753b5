// The level's pause menu, lose screen and in-level settings: what the back key toggles and
// when it is ignored, the advert revival and the restart, and settings applied or cancelled.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/Platform.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/Library.h"
#include "game/core/SoundManager.h"
#include "game/player/HealthManager.h"
#include "game/screens/Information.h"
#include "game/screens/LevelClear.h"
#include "game/screens/Lose.h"
#include "game/screens/Pause.h"
#include "game/screens/Settingingame.h"
#include "tests/support/Common.h"

using namespace wg;

using wg::Input;
using wg::Key;

namespace {

using wg::test::kDt;

// Sets up a small level by hand: the HUD with its panels, a hero and a sound manager. Tests call
// the panels' handlers directly where a player would press a button, and use PressBack for the
// input path.
class PanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opened before Build, so that what the components read or save from their first frame on
    // stays in memory.
    wg::PreferenceStore::Instance().OpenInMemory();
    Build();
  }
  void TearDown() override {
  }

  // Adds Information and Pause last, when every panel under the HUD already exists with its own
  // components.
  void Build() {
    scene_.SetName("Level3");
    overlay_ = scene_.CreateObject("Touch Overlay");
    wg::GameObject* sound = scene_.CreateObject("Sound Manager");
    sfx_ = sound->AddComponent<wg::AudioSource>();
    sound->AddComponent<SoundManager>();
    wg::GameObject* hero = scene_.CreateObject("Hero");
    hero->tag = "Player";
    hm_ = hero->AddComponent<HealthManager>();
    hud_ = scene_.CreateObject("Information");
    pauseMenu_ = Panel("Pause Menu");
    lose_ = Panel("Lose Menu");
    continue_ = scene_.CreateObject("Continue", lose_);
    lamp_ = scene_.CreateObject("Lamp1", lose_);
    loseC_ = lose_->AddComponent<Lose>();
    clear_ = Panel("Level Clear");
    clear_->AddComponent<LevelClear>();
    settings_ = Panel("Settings");
    music_ = scene_.CreateObject("SliderMS", settings_)->AddComponent<wg::Slider>();
    effects_ = scene_.CreateObject("SliderSFX", settings_)->AddComponent<wg::Slider>();
    level_ = scene_.CreateObject("ShowLevel", settings_)->AddComponent<wg::Toggle>();
    damage_ = scene_.CreateObject("ShowDamage", settings_)->AddComponent<wg::Toggle>();
    set_ = settings_->AddComponent<Settingingame>();
    info_ = hud_->AddComponent<Information>();
    pause_ = hud_->AddComponent<Pause>();
    Frames(1);
  }
  wg::GameObject* Panel(const char* name) {
    wg::GameObject* g = scene_.CreateObject(name, hud_);
    g->SetActive(false);
    return g;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Has to precede the scene's frame, so a key set by the caller shows up there as a fresh
      // press.
      Input::BeginFrame();
      scene_.Frame(kDt);
    }
  }
  // Takes two frames, one with the key down and one with it up. Without the release the key would
  // still be held at the next call, and no second press would register.
  void PressBack() {
    Input::SetKey(Input::Source::Keyboard, Key::Back, true);
    Frames(1);
    Input::SetKey(Input::Source::Keyboard, Key::Back, false);
    Frames(1);
  }
  // Looks at the flag, the time scale, the menu and the overlay together. A half-finished switch,
  // such as the flag set while time still runs at 1, satisfies neither this nor Playing().
  bool Paused() const {
    return pause_->IsPause && wg::Time::TimeScale() == 0 && pauseMenu_->ActiveSelf() && !overlay_->ActiveSelf();
  }
  bool Playing() const {
    return !pause_->IsPause && wg::Time::TimeScale() == 1 && !pauseMenu_->ActiveSelf() && overlay_->ActiveSelf();
  }

  wg::Scene scene_;
  wg::GameObject *overlay_ = nullptr, *hud_ = nullptr, *pauseMenu_ = nullptr, *lose_ = nullptr;
  wg::GameObject *continue_ = nullptr, *lamp_ = nullptr, *clear_ = nullptr, *settings_ = nullptr;
  wg::AudioSource* sfx_ = nullptr;
  wg::Slider *music_ = nullptr, *effects_ = nullptr;
  wg::Toggle *level_ = nullptr, *damage_ = nullptr;
  HealthManager* hm_ = nullptr;
  Information* info_ = nullptr;
  Pause* pause_ = nullptr;
  Lose* loseC_ = nullptr;
  Settingingame* set_ = nullptr;
};

TEST_F(PanelsTest, TheBackKeyPausesAndResumes) {
  ASSERT_TRUE(Playing());
  PressBack();
  EXPECT_TRUE(Paused());
  PressBack();  // read at time scale 0 too
  EXPECT_TRUE(Playing());
  // The pause menu's resume button and the on-screen pause button call the same operation.
  EXPECT_TRUE(hud_->SendOperation("OnPause"));
  EXPECT_TRUE(Paused());
  hud_->SendOperation("OnPause");
  EXPECT_TRUE(Playing());
}

TEST_F(PanelsTest, TheBackKeyIsIgnoredWhileAnotherPanelIsUp) {
  struct Row {
    const char* what;
    std::function<void()> open;
  };
  // The rows share one scene and run in this order. Level clear has to stay last, because the
  // loop's cleanup hides only the lose screen and the settings.
  const Row rows[] = {
      {"lose screen", [&] { info_->ShowLoseMenu(true); }},
      {"settings", [&] { settings_->SetActive(true); }},
      {"level clear", [&] { info_->ShowLevelClear(); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.open();
    Frames(1);
    // Taken after the panel opens, since the panel may hide the overlay itself, as the lose screen
    // does. The back key must leave it as it was found.
    const bool overlay = overlay_->ActiveSelf();
    PressBack();
    EXPECT_FALSE(pause_->IsPause);
    EXPECT_EQ(wg::Time::TimeScale(), 1);
    EXPECT_FALSE(pauseMenu_->ActiveSelf());
    EXPECT_EQ(overlay_->ActiveSelf(), overlay);
    info_->ShowLoseMenu(false);
    settings_->SetActive(false);
  }
}

TEST_F(PanelsTest, AWatchedAdvertRevivesOnceAndTheNextDeathHasNoContinue) {
  hm_->TotalHeart = 0;
  hm_->IsDead = true;
  info_->ShowLoseMenu(true);
  Frames(1);
  ASSERT_FALSE(overlay_->ActiveSelf());
  loseC_->OnRevivalPlayer();
  EXPECT_EQ(hm_->TotalHeart, 1);
  EXPECT_FALSE(hm_->IsDead);
  EXPECT_EQ(hm_->CurrentHealth, hm_->TotalHealth);
  EXPECT_FALSE(lose_->ActiveSelf());
  EXPECT_TRUE(overlay_->ActiveSelf());
  // ActiveSelf is the object's own flag, so it tells that Continue was switched off even though
  // its parent, the lose menu, is hidden too.
  EXPECT_FALSE(continue_->ActiveSelf());
  EXPECT_FALSE(lamp_->ActiveSelf());
  info_->ShowLoseMenu(true);
  EXPECT_TRUE(lose_->ActiveSelf());
  EXPECT_FALSE(continue_->ActiveSelf());
}

TEST_F(PanelsTest, RestartReloadsTheRunningLevelDirectlyAndExitQuits) {
  // Restarts in spite of its name: it queues a load, which SceneManager::Update carries out later.
  loseC_->OnResumeGame();
  ASSERT_TRUE(wg::SceneManager::HasPendingLoad());
  // Static, so the captureless lambda can read it. The builder accepts Level3 only while this is
  // true, that is during the Update below.
  static bool known = false;
  wg::SceneManager::AddBuilder([](const std::string& n, auto&) { return known && n == "Level3"; });
  known = true;
  // The builder puts nothing into this scene, so the name checked below comes from the load that
  // was queued.
  wg::Scene target;
  wg::SceneManager::Update(target);
  known = false;
  EXPECT_EQ(target.Name(), "Level3");
  EXPECT_FALSE(wg::Platform::QuitRequested());
  loseC_->OnExitGame();
  EXPECT_TRUE(wg::Platform::QuitRequested());
}

TEST_F(PanelsTest, SettingsOpenOnTheSavedValuesAndApplySavesThemAndResumes) {
  // Saved after SetUp has built the scene, so the panel passes only if it reads the values when
  // opened and not just at its start.
  Library::Music(0.4f);
  Library::SoundFx(0.6f);
  Library::ShowLevel(false);
  PressBack();
  set_->OnOpen();
  EXPECT_TRUE(settings_->ActiveSelf());
  EXPECT_FALSE(pauseMenu_->ActiveSelf());
  EXPECT_FLOAT_EQ(music_->value, 0.4f);
  EXPECT_FLOAT_EQ(effects_->value, 0.6f);
  EXPECT_FALSE(level_->isOn);
  EXPECT_TRUE(damage_->isOn);

  music_->UserSetValue(0.9f);
  // Zero is the edge case: it must be kept as a value, not taken for an unset one.
  effects_->UserSetValue(0);
  damage_->UserSetIsOn(false);
  set_->ApplySettings();
  EXPECT_FLOAT_EQ(Library::Music(), 0.9f);
  EXPECT_FLOAT_EQ(Library::SoundFx(), 0);
  EXPECT_FLOAT_EQ(Library::SoundFxVolume(), 0);
  EXPECT_FALSE(Library::ShowDamages());
  EXPECT_FLOAT_EQ(sfx_->GetVolume(), 0);  // the bank is silent from now on
  EXPECT_FALSE(settings_->ActiveSelf());
  EXPECT_TRUE(Playing());  // straight back to play, not to the pause menu
}

TEST_F(PanelsTest, CancelKeepsTheSavedValuesAndResumes) {
  Library::Music(0.4f);
  PressBack();
  set_->OnOpen();
  music_->UserSetValue(1);
  level_->UserSetIsOn(false);
  set_->OnCancel();
  EXPECT_FLOAT_EQ(Library::Music(), 0.4f);
  // Nothing saved ShowLevel, so it still has its default although the toggle was switched off.
  EXPECT_TRUE(Library::ShowLevel());
  EXPECT_FALSE(settings_->ActiveSelf());
  EXPECT_TRUE(Playing());
  // Opened again, it shows the saved values, not the cancelled ones.
  PressBack();
  set_->OnOpen();
  EXPECT_FLOAT_EQ(music_->value, 0.4f);
  EXPECT_TRUE(level_->isOn);
}

}  // namespace
