/*
 * Copies the saved settings into the sliders and toggles when the panel is enabled, and back into
 * Library on apply. ApplySettings stores the values, notifies the audio and the hero's config,
 * then ends in OnCancel, which resumes the level and hides the panel. FindParts fills the handles
 * all of this uses, and both ways of closing call it first.
 */
#include "game/screens/Settingingame.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/Library.h"
#include "game/core/Lookup.h"
#include "game/core/MainAudio.h"
#include "game/core/SoundManager.h"
#include "game/player/Config.h"
#include "game/screens/PanelMotion.h"
#include "game/screens/Pause.h"

namespace wg {

WG_REGISTER_COMPONENT(Settingingame);

void Settingingame::Fields(wg::FieldList& f) {
  f("soundManager", soundManager);
  f("pause", pause);
  f("sliderMS", sliderMS);
  f("sliderSFx", sliderSFx);
  f("ShowLevel", ShowLevel);
  f("ShowDamage", ShowDamage);
  f("config", config);
}

void Settingingame::Operations(wg::OperationTable& t) {
  t("OnOpen", [this] { OnOpen(); });
  t("UpdateSettings", [this] { UpdateSettings(); });
  t("ApplySettings", [this] { ApplySettings(); });
  t("OnCancel", [this] { OnCancel(); });
}

void Settingingame::FindParts() {
  if (found_) return;
  // Set before the lookups, so they run once: a part absent now stays null, and the null checks
  // below skip it.
  found_ = true;
  wg::GameObject* go = gameObject();
  wg::Scene* s = scene();
  soundManager = SoundManager::InScene(s);
  pause = ComponentOn<Pause>(go->Parent());
  sliderMS = ChildComponent<wg::Slider>(go, "SliderMS");
  sliderSFx = ChildComponent<wg::Slider>(go, "SliderSFX");
  ShowLevel = ChildComponent<wg::Toggle>(go, "ShowLevel");
  ShowDamage = ChildComponent<wg::Toggle>(go, "ShowDamage");
  config = ComponentOn<Config>(s ? s->FindWithTag("Player") : nullptr);
}

void Settingingame::OnEnable() {
  FindParts();
  UpdateSettings();
}

void Settingingame::OnOpen() {
  FindParts();
  // Switches off the menu object alone: IsPause stays true and time stays stopped until OnCancel.
  if (wg::GameObject* parent = gameObject()->Parent())
    if (wg::GameObject* menu = parent->Find("Pause Menu")) menu->SetActive(false);
  PanelMotion::Show(*this, gameObject(), _Hide);
}

// Values set from here tell nobody: opening the panel neither clicks nor saves.
void Settingingame::UpdateSettings() {
  if (sliderMS) sliderMS->SetValue(Library::Music());
  if (sliderSFx) sliderSFx->SetValue(Library::SoundFx());
  if (ShowLevel) ShowLevel->SetIsOn(Library::ShowLevel());
  if (ShowDamage) ShowDamage->SetIsOn(Library::ShowDamages());
}

void Settingingame::ApplySettings() {
  FindParts();
  if (sliderMS) Library::Music(sliderMS->value);
  if (sliderSFx) Library::SoundFx(sliderSFx->value);
  if (ShowLevel) Library::ShowLevel(ShowLevel->isOn);
  if (ShowDamage) Library::ShowDamages(ShowDamage->isOn);
  // Reads the stored value back, so this works without a slider too.
  Library::SoundFxVolume(Library::SoundFx());
  if (MainAudio* audio = MainAudio::Instance.Get()) {
    audio->SetMusicVolume();
    audio->SetSoundFxVolume();
  }
  if (config) config->ChangedShowLevel();
  if (soundManager) soundManager->SetVolumeSoundFx();
  OnCancel();
}

void Settingingame::OnCancel() {
  FindParts();
  if (MainAudio* audio = MainAudio::Instance.Get()) audio->SoundClick();
  // OnPause is a toggle, so this resumes only while the game is paused; it must be called once per
  // closing.
  if (pause) pause->OnPause();
  PanelMotion::Hide(*this, gameObject(), _Hide);
}

}  // namespace wg
