#pragma once
// The settings panel reached from the pause menu: music and effect volumes, the hero's
// level label and the damage numbers. Apply saves at once; apply and cancel both close the
// panel straight back into play.
#include "engine/runtime/Component.h"

namespace wg {

class Slider;
class Toggle;
class SoundManager;
class Pause;
class Config;

class Settingingame : public wg::Component {
  WG_COMPONENT(Settingingame)
 public:
  wg::Handle<SoundManager> soundManager;
  wg::Handle<Pause> pause;
  wg::Handle<wg::Slider> sliderMS;
  wg::Handle<wg::Slider> sliderSFx;
  wg::Handle<wg::Toggle> ShowLevel;
  wg::Handle<wg::Toggle> ShowDamage;
  wg::Handle<Config> config;
  wg::SequenceHandle _Hide;  // the panel shrinking away

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void OnEnable() override;

  void OnOpen();
  void UpdateSettings();
  void ApplySettings();
  void OnCancel();

 private:
  void FindParts();
  bool found_ = false;
};

}  // namespace wg
