#pragma once
// The main menu's settings page: music and effect volumes, the hero's level label, the
// damage numbers and full screen. Every change is saved at once; the volumes also take
// effect at once on the menu's audio. Values loaded into the controls tell nobody.
#include "engine/runtime/Component.h"

namespace wg {

class Buttons;
class Animator;
class Slider;
class Toggle;

class Settings : public wg::Component {
  WG_COMPONENT(Settings)
 public:
  static constexpr const char* kFullScreenKey = "FullScreen";

  wg::Handle<wg::Animator> anim;
  wg::Handle<Buttons> buttons;
  wg::Handle<wg::Slider> sliderMS, sliderSFX;
  wg::Handle<wg::Toggle> ShowLevel, ShowDamage, FullScreen;
  bool IsOpen = false;
  bool IsCompleteOpen = false;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;

  void OnOpen();
  void OnClose();
  void OnChangedMusic();
  void OnChangedSoundFx();
  void OnChangedShowLevel();
  void OnChangedShowDamage();
  void OnChangedFullScreen();
  void UpdateSettings();
  void SetbtonOpen();
  void ClosePage();
  void SetActiveButtons(bool set);

  // The saved full-screen choice (off on a fresh profile).
  static bool SavedFullScreen();
};

}  // namespace wg
