#include "game/screens/PanelMotion.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Selectable.h"

namespace wg::PanelMotion {

namespace {

constexpr const char* kIn = "In";
constexpr const char* kOut = "Out";

wg::Animator* Motion(wg::GameObject* panel, const char* state) {
  auto* anim = panel ? panel->GetComponent<wg::Animator>() : nullptr;
  return anim && anim->HasState(state) ? anim : nullptr;
}

// A panel on its way out answers nothing: a second press would open it again.
void SetUsable(wg::GameObject* panel, bool usable) {
  for (wg::Selectable* s : panel->GetComponentsInChildren<wg::Selectable>(true)) s->interactable = usable;
}

wg::Sequence SwitchOffAfterOut(wg::Handle<wg::GameObject> panel) {
  co_await wg::WaitRealtime(kOutSeconds);
  if (!panel) co_return;
  SetUsable(panel.Get(), true);
  panel->SetActive(false);  // last: the owner may sit on the panel and stop this sequence
}

}  // namespace

void Show(wg::Component& owner, wg::GameObject* panel, wg::SequenceHandle& hiding) {
  if (!panel) return;
  const bool closing = owner.IsRunning(hiding);
  if (closing) {
    owner.StopSequence(hiding);
    SetUsable(panel, true);
  }
  panel->SetActive(true);
  // Switching on replays the animator from its default state; one still on must be told.
  if (wg::Animator* anim = Motion(panel, kIn); anim && closing) anim->Play(kIn, 0);
}

void Hide(wg::Component& owner, wg::GameObject* panel, wg::SequenceHandle& hiding) {
  if (!panel || !panel->ActiveSelf() || owner.IsRunning(hiding)) return;
  wg::Animator* anim = Motion(panel, kOut);
  if (!anim || !anim->IsActiveAndEnabled()) return panel->SetActive(false);
  anim->Play(kOut, 0);
  SetUsable(panel, false);
  hiding = owner.StartSequence(SwitchOffAfterOut(wg::Handle<wg::GameObject>(panel)));
}

}  // namespace wg::PanelMotion
