#pragma once
// The lose screen ("Lose Menu"), up when the hero has no heart left: one revival for a
// rewarded advert per level load, a restart of the level, or quitting the game.
#include "engine/runtime/Component.h"

namespace wg {

class HealthManager;
class Ads;

class Lose : public wg::Component {
  WG_COMPONENT(Lose)
 public:
  wg::Handle<Ads> ads;  // on the main camera
  wg::Handle<HealthManager> hm;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;

  void OnContinueGame();
  void OnRevivalPlayer();
  void OnResumeGame();
  void OnExitGame();

 private:
  void FindCollaborators();
  bool found_ = false;
};

}  // namespace wg
