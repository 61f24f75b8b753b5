/*
 * Flips a level between running and frozen. Start looks the panels up by name, Update turns the
 * back key into a call of OnPause while no other panel is up, and OnPause sets everything from the
 * one flag IsPause.
 */
#include "game/screens/Pause.h"

#include "engine/input/Input.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "game/screens/LevelClear.h"
#include "game/screens/PanelMotion.h"

namespace wg {

WG_REGISTER_COMPONENT(Pause);

void Pause::Fields(wg::FieldList& f) {
  f("lc", lc);
  f("TouchOverlay", TouchOverlay);
  f("PauseMenu", PauseMenu);
  f("LoseMenu", LoseMenu);
  f("settings", settings);
  f("IsPause", IsPause);
}

void Pause::Operations(wg::OperationTable& t) {
  t("OnPause", [this] { OnPause(); });
}

void Pause::Start() {
  wg::GameObject* go = gameObject();
  if (wg::Scene* s = scene()) TouchOverlay = s->Find("Touch Overlay");
  PauseMenu = go->Find("Pause Menu");
  LoseMenu = go->Find("Lose Menu");
  settings = go->Find("Settings");
  wg::GameObject* clear = go->Find("Level Clear");
  lc = wg::Handle<LevelClear>(clear ? clear->GetComponent<LevelClear>() : nullptr);
}

bool Pause::PanelUp() const {
  // A handle to nothing counts as a closed panel, so a missing one never blocks the key.
  auto up = [](const wg::Handle<wg::GameObject>& g) { return g && g->ActiveSelf(); };
  return (lc && lc->OnShow) || up(LoseMenu) || up(settings);
}

// Runs every frame, paused or not: the same key resumes.
void Pause::Update() {
  if (wg::Input::GetKeyDown(wg::Key::Back) && !PanelUp()) OnPause();
}

void Pause::OnPause() {
  // No PanelUp check here: the settings panel's OnCancel calls this while it is still up, and the
  // flip from true to false resumes play.
  IsPause = !IsPause;
  wg::Time::SetTimeScale(IsPause ? 0.0f : 1.0f);
  if (TouchOverlay) TouchOverlay->SetActive(!IsPause);
  if (IsPause) PanelMotion::Show(*this, PauseMenu.Get(), _HideMenu);
  else PanelMotion::Hide(*this, PauseMenu.Get(), _HideMenu);
}

}  // namespace wg
