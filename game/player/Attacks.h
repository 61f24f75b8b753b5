#pragma once
// The hero's special attacks 3, 4 and 5. Their choreographies are not written yet: for now
// the attack clips end these attacks themselves and land their blows through
// DamageManager like the combo. What exists is what the rest of the hero relies on: the
// form identity, the running-choreography handle and the spawned-object list that a death
// clears, and the clip calls the attack clips already carry.
#include <vector>

#include "engine/runtime/Component.h"
#include "game/core/Characters.h"

class Attacks : public wg::Component {
  WG_COMPONENT(Attacks)
 public:
  Characters character = Characters::AscKairo;  // set by Config.ChangedPlayer
  wg::SequenceHandle __Actions;
  std::vector<wg::Handle<wg::GameObject>> objs;  // removed if the hero dies
  bool isContinue = false;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;

  void Actions();
  void StopActions();
  void InstanceEffects();
  void ClearObjs();
  // Key-pose marker of the clips. Ignored until the choreographies that wait for the
  // pose (and resume the animation) exist: freezing now would hold the hero for good.
  void SetSpeedAnimator(float speed);
  void SetContinue() { isContinue = true; }
  bool GetContinue();
};
