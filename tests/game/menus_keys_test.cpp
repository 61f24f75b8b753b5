// The main menu by keys and pads: the focus ring, rebinding the controls, and a few
// details of the shipped scene (the modal backdrop, the badge label, shared references).
#include <string>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/services/Deployment.h"
#include "engine/services/Desktop.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/Loading.h"
#include "game/core/ServerConfig.h"
#include "game/menus/Buttons.h"
#include "game/menus/CreditUI.h"
#include "game/menus/LevelSelect.h"
#include "game/menus/Rate.h"
#include "game/menus/Settings.h"
#include "game/menus/Store.h"
#include "game/menus/UI.h"
#include <SDL.h>

#include "engine/input/KeyBindings.h"
#include "engine/ui/UISystem.h"
#include "game/menus/Controls.h"
#include "game/menus/_Gb.h"
#include "game/core/MainAudio.h"
#include "game/screens/Information.h"
#include "tests/game/menus_main_scene.h"

using namespace wg;

namespace {

using menus_test::MainMenuTest;

// Drives the main menu the way a player would and checks where focus, bindings and shared state
// end up. Navigation tests send scripted keys, one frame down and one frame up, and read the
// focused control by name. Rebinding tests feed SDL events to the platform layer instead, because
// a binding needs the real key or button code. The last tests look at the scene itself: what a tap
// hits, how the badge label rests, and when shared instances empty. Each test calls Load first,
// since the pages and controls come from the loaded scene.
class KeyboardMenu : public MainMenuTest {
 protected:
  wg::Selectable* Focused() { return S().System<wg::UISystem>().Navigator().Focused(); }
  // Having no focus gives a readable placeholder, so a failed comparison prints a name instead of
  // following a null pointer.
  std::string FocusName() {
    wg::Selectable* f = Focused();
    return f ? f->gameObject()->name : "<none>";
  }
};

TEST_F(KeyboardMenu, ThePlayerReachesALevelWithKeysAlone) {
  Load();
  Press(wg::Key::S);
  EXPECT_EQ(FocusName(), "Play") << "the first key lands on the first button";
  Press(wg::Key::S);
  EXPECT_EQ(FocusName(), "Store");
  // Focus is on Store by now, so W takes it back to Play before Space presses it.
  Press(wg::Key::W);
  Press(wg::Key::Space);
  Step(60);
  ASSERT_TRUE(levels_->IsCompleteOpen);
  Press(wg::Key::S);
  EXPECT_EQ(FocusName(), "Level (1)") << "the page's first usable level";
  Press(wg::Key::D);
  EXPECT_EQ(FocusName(), "Next") << "locked levels are skipped";
  // A returns from Next to the level, and J then activates it: both Space and J work as the
  // confirm key.
  Press(wg::Key::A);
  Press(wg::Key::J);
  Step(30);
  EXPECT_EQ(Loading::Instance->TargetScene, "Level1");
}

TEST_F(KeyboardMenu, AnOpenMessageKeepsTheFocus) {
  Load();
  // Focus is put on the page first, so the test shows that the message takes it over and not just
  // that it starts there.
  Press(wg::Key::S);
  box_->Show("Hello", MsgboxButtons::OK, MsgboxStatus::Information);
  Step(20);
  Press(wg::Key::D);
  EXPECT_EQ(FocusName(), "OK");
  // OK is the only button shown, so moving down and up has nowhere to go. A focus that escaped
  // would land on a button of the menu below.
  Press(wg::Key::S);
  Press(wg::Key::W);
  EXPECT_EQ(FocusName(), "OK") << "nothing under the backdrop";
}

TEST_F(KeyboardMenu, SidewaysKeysMoveAFocusedSlider) {
  Load();
  OpenPage("Settings");
  auto* music = Obj("Settings/SliderMS")->GetComponent<wg::Slider>();
  // Focus is set directly, so the test does not depend on how many presses lead to the slider. On
  // a slider the sideways keys change the value instead of moving on.
  S().System<wg::UISystem>().Navigator().Focus(music);
  Press(wg::Key::A);
  EXPECT_NEAR(Library::Music(), 0.7f, 1e-5f);
}

class ControlsPage : public MainMenuTest {
 protected:
  void TearDown() override {
    MainMenuTest::TearDown();
  }
  // A real key press as the window reports it.
  static void KeyDown(SDL_Keycode code) {
    // The event starts zeroed and is used for both halves, so the release carries the same key
    // code as the press.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    wg::Platform::HandleEvent(e);
    e.type = SDL_KEYUP;
    wg::Platform::HandleEvent(e);
  }
};

// Follows one rebinding through the label, the live table and the stored profile, then through a
// restart, a cancelled wait and the return to the defaults.
TEST_F(ControlsPage, AnActionTakesTheNextKeyAndTheProfileKeepsIt) {
  Load();
  OpenPage("Settings");
  Btn("Settings/Open Controls")->Click();
  ASSERT_TRUE(Obj("Settings/Controls")->ActiveSelf());
  EXPECT_EQ(Text("Settings/Controls/Row J/Key/Text"), "J");
  Btn("Settings/Controls/Row J/Key")->Click();
  EXPECT_EQ(Text("Settings/Controls/Row J/Key/Text"), "press a key");
  KeyDown(SDLK_h);
  Step();
  EXPECT_EQ(Text("Settings/Controls/Row J/Key/Text"), "H");
  EXPECT_EQ(wg::KeyBindings::ForKeycode(SDLK_h), wg::Key::J);
  EXPECT_FALSE(wg::KeyBindings::ForKeycode(SDLK_j)) << "the old key is given up";
  // Only the changed action is stored, as its name and key code. SDLK_h is the character code of
  // h, so the text is "J=104".
  EXPECT_EQ(wg::PreferenceStore::Instance().GetString(Controls::kKeyboardKey), "J=" + std::to_string(SDLK_h));

  // The next run starts with it.
  wg::KeyBindings::ResetDefaults();
  // The defaults are restored before this call; otherwise the binding still in memory would pass
  // the check without the profile being read.
  Controls::LoadSaved();
  EXPECT_EQ(wg::KeyBindings::ForKeycode(SDLK_h), wg::Key::J);

  Btn("Settings/Controls/Row K/Key")->Click();
  // Escape must be used up by the wait: K keeps its key, and the press does not go on to ask the
  // program to quit.
  KeyDown(SDLK_ESCAPE);  // cancels the wait
  Step();
  EXPECT_EQ(wg::KeyBindings::ForKeycode(SDLK_k), wg::Key::K);
  EXPECT_FALSE(wg::Platform::QuitRequested());

  Btn("Settings/Controls/Defaults")->Click();
  EXPECT_EQ(wg::KeyBindings::ForKeycode(SDLK_j), wg::Key::J);
  // With the defaults back there is nothing to remember, so the stored text is empty again.
  EXPECT_EQ(wg::PreferenceStore::Instance().GetString(Controls::kKeyboardKey), "");
  Btn("Settings/Controls/Done")->Click();
  EXPECT_FALSE(Obj("Settings/Controls")->ActiveSelf());
}

TEST_F(ControlsPage, AGamepadButtonIsBoundTheSameWay) {
  Load();
  OpenPage("Settings");
  Btn("Settings/Open Controls")->Click();
  Btn("Settings/Controls/Row K/Pad")->Click();
  SDL_Event e{};
  // The press alone is enough to end the wait; no release event is sent.
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_RIGHTSTICK;
  wg::Platform::HandleEvent(e);
  Step();
  EXPECT_EQ(wg::KeyBindings::ForButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK), wg::Key::K);
  EXPECT_EQ(Text("Settings/Controls/Row K/Pad/Text"), "R3");
  EXPECT_NE(wg::PreferenceStore::Instance().GetString(Controls::kGamepadKey), "");
}

class MenuDetails : public MainMenuTest {};

TEST_F(MenuDetails, AnOpenMessageBoxCatchesTapsMeantForThePageUnderIt) {
  Load();
  OpenPage("Store");
  Library::Coins(0);
  box_->Show("Hello", MsgboxButtons::OK, MsgboxStatus::Information);
  Step(20);
  // Where the store's close button sits on the screen, outside the box's dialog.
  const wg::Vec2 close{1095, 117};
  // The same point is tested twice. The second hit, after the box has closed, proves that the
  // close button really lies there, so the first hit shows the backdrop covering it.
  const wg::GameObject* hit = S().System<wg::UISystem>().HitTest(close);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name, "Msgbox") << "the backdrop, not the store";
  box_->BtOk();
  Step(30);
  hit = S().System<wg::UISystem>().HitTest(close);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit, Obj("Store/Close"));
}

TEST_F(MenuDetails, TheBadgeLabelSlidesInAndRestsWhenHidden) {
  Load();
  auto* gb = Obj("Buttons/GB")->GetComponent<_Gb>();
  wg::Text* label = gb->text2.Get();
  ASSERT_NE(label, nullptr);
  Step(10);
  EXPECT_FLOAT_EQ(label->transform().localPosition.x, _Gb::kShownX) << "its animation calls Text22";
  // Closing turns off the two companion objects but leaves the badge itself active, so the test
  // has to switch it off by hand below.
  gb->OnClose();
  EXPECT_TRUE(Obj("Buttons/GB")->ActiveSelf());
  EXPECT_FALSE(Obj("Buttons/Xet")->ActiveSelf());
  EXPECT_FALSE(Obj("Buttons/Sparks")->ActiveSelf());
  Obj("Buttons/GB")->SetActive(false);
  // No frame runs after the switch, so the label must go back to its resting place while the
  // object is being disabled.
  EXPECT_FLOAT_EQ(label->transform().localPosition.x, _Gb::kHiddenX);
}

TEST_F(MenuDetails, SharedReferencesEmptyWithTheirScene) {
  Load();
  EXPECT_TRUE(MainAudio::Instance);
  EXPECT_TRUE(Loading::Instance);
  EXPECT_TRUE(Msgbox::Instance);
  // The new, empty scene is built first and the assignment then destroys the old one. Nothing in
  // the new scene sets the instances, so they must empty together with their objects.
  scene_ = std::make_unique<wg::Scene>();
  EXPECT_FALSE(MainAudio::Instance);
  EXPECT_FALSE(Loading::Instance);
  EXPECT_FALSE(Msgbox::Instance);
}

}  // namespace
