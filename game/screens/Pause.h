#pragma once
// Pauses the level from the back key (Escape, the gamepad's back or start button, or the
// pause button among the touch controls): time stops, the controls hide and the pause
// menu shows. The back key does nothing while the level-clear panel, the lose screen or
// the settings panel is up.
#include "engine/runtime/Component.h"

namespace wg {

class LevelClear;

class Pause : public wg::Component {
  WG_COMPONENT(Pause)
 public:
  wg::Handle<LevelClear> lc;
  wg::Handle<wg::GameObject> TouchOverlay;
  wg::Handle<wg::GameObject> PauseMenu;
  wg::Handle<wg::GameObject> LoseMenu;
  wg::Handle<wg::GameObject> settings;
  bool IsPause = false;
  wg::SequenceHandle _HideMenu;  // the pause menu shrinking away

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;
  void Update() override;

  void OnPause();

 private:
  bool PanelUp() const;
};

}  // namespace wg
