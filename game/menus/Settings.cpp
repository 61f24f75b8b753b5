/*
 * Copies the stored preferences into the page's controls at start, and writes a control's value
 * back when its change operation is called. Opening and closing are animations, and SetbtonOpen
 * and ClosePage keep track of them by flipping a flag on each call. Both therefore depend on being
 * called in step with the animations. When the page has closed, control goes back to the Buttons
 * panel.
 */
#include "game/menus/Settings.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/Library.h"
#include "game/core/MainAudio.h"
#include "game/menus/Buttons.h"
#include "game/menus/MenuUi.h"

namespace wg {

WG_REGISTER_COMPONENT(Settings);

void Settings::Fields(wg::FieldList& f) {
  f("IsOpen", IsOpen);
  f("IsCompleteOpen", IsCompleteOpen);
}

void Settings::Operations(wg::OperationTable& t) {
  t("OnOpen", [this] { OnOpen(); });
  t("OnClose", [this] { OnClose(); });
  t("OnChangedMusic", [this] { OnChangedMusic(); });
  t("OnChangedSoundFx", [this] { OnChangedSoundFx(); });
  t("OnChangedShowLevel", [this] { OnChangedShowLevel(); });
  t("OnChangedShowDamage", [this] { OnChangedShowDamage(); });
  t("OnChangedFullScreen", [this] { OnChangedFullScreen(); });
  t("SetbtonOpen", [this] { SetbtonOpen(); });
  t("ClosePage", [this] { ClosePage(); });
}

// Any value but 0 means full screen, and a missing key reads as 0; OnChangedFullScreen writes 1 or
// 0 under the same key.
bool Settings::SavedFullScreen() { return wg::PreferenceStore::Instance().GetInt(kFullScreenKey, 0) != 0; }

void Settings::Start() {
  wg::GameObject* go = gameObject();
  anim = GetComponent<wg::Animator>();
  // Buttons is looked up from the parent because it sits beside this page, while the controls
  // below are this page's own children.
  if (wg::GameObject* p = go->Parent()) buttons = menu::ChildComponent<Buttons>(p, "Buttons");
  sliderMS = menu::ChildComponent<wg::Slider>(go, "SliderMS");
  sliderSFX = menu::ChildComponent<wg::Slider>(go, "SliderSFX");
  ShowLevel = menu::ChildComponent<wg::Toggle>(go, "ShowLevel");
  ShowDamage = menu::ChildComponent<wg::Toggle>(go, "ShowDamage");
  FullScreen = menu::ChildComponent<wg::Toggle>(go, "FullScreen");
  // Comes last because it fills the controls through the handles found above; a control the scene
  // lacks is skipped.
  UpdateSettings();
}

void Settings::UpdateSettings() {
  if (sliderMS) sliderMS->SetValue(Library::Music());
  if (sliderSFX) sliderSFX->SetValue(Library::SoundFx());
  if (ShowLevel) ShowLevel->SetIsOn(Library::ShowLevel());
  if (ShowDamage) ShowDamage->SetIsOn(Library::ShowDamages());
  if (FullScreen) FullScreen->SetIsOn(SavedFullScreen());
}

void Settings::OnChangedMusic() {
  // The volume is stored before the audio is told, since the call to the audio passes no value.
  if (sliderMS) Library::Music(sliderMS->value);
  if (MainAudio* a = MainAudio::Instance.Get()) a->SetMusicVolume();
}

void Settings::OnChangedSoundFx() {
  if (sliderSFX) Library::SoundFx(sliderSFX->value);
  if (MainAudio* a = MainAudio::Instance.Get()) a->SetSoundFxVolume();
}

void Settings::OnChangedShowLevel() {
  menu::PlayClick();
  if (ShowLevel) Library::ShowLevel(ShowLevel->isOn);
}

void Settings::OnChangedShowDamage() {
  menu::PlayClick();
  if (ShowDamage) Library::ShowDamages(ShowDamage->isOn);
}

void Settings::OnChangedFullScreen() {
  menu::PlayClick();
  if (!FullScreen) return;
  // Stored as well as applied, so that SavedFullScreen can report the choice later.
  wg::PreferenceStore::Instance().SetInt(kFullScreenKey, FullScreen->isOn ? 1 : 0);
  wg::Application::SetFullscreen(FullScreen->isOn);
}

void Settings::OnOpen() {
  if (wg::Animator* a = anim.Get()) {
    // ClosePage disables the animator, so it has to be enabled again before "Open" can play.
    a->SetEnabled(true);
    a->Play("Open", 0);
  }
}

void Settings::OnClose() {
  menu::PlayClick();
  if (anim) anim->Play("Close", 0);
}

// Depth 2 also reaches buttons that sit one level inside a child of the page.
void Settings::SetActiveButtons(bool set) { menu::SetButtonsUsable(gameObject(), set, 2); }

void Settings::SetbtonOpen() {
  // Starting from false, the first call makes the buttons usable and the next makes them unusable
  // again. An extra call would leave them the wrong way round for the page's state.
  IsCompleteOpen = !IsCompleteOpen;
  SetActiveButtons(IsCompleteOpen);
}

void Settings::ClosePage() {
  const bool was = IsOpen;
  IsOpen = !IsOpen;
  // From a closed page the call only marks it open and returns. The next call finds it open, marks
  // it closed, stops the animator and brings the Buttons panel back.
  if (!was) return;
  if (anim) anim->SetEnabled(false);
  if (Buttons* b = buttons.Get()) b->OnOpen();
}

}  // namespace wg
