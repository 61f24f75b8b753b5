#pragma once
// The hero's power ("KI"): the two-half HUD bar, the charge while the charge button is
// held, the switch between base and transformed form by power level, and the 30 s
// max-power mode of the red seed (stronger blows, cheaper specials, a lightning aura).
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "game/player/HeroForm.h"

namespace wg {

class Animator;
class AudioSource;
class SpriteRenderer;
class Controller;
class Config;
class HealthManager;

class PowerManager : public wg::Component {
  WG_COMPONENT(PowerManager)
 public:
  // Collaborators, found at start; any of them may be missing.
  wg::Handle<Controller> ctl;
  wg::Handle<Config> config;
  wg::Handle<wg::Animator> anim;        // HUD "PowerBar/TPower"
  wg::Handle<wg::Animator> animSprite;  // the hero's
  wg::Handle<wg::SpriteRenderer> sr;    // child "Sprites"
  wg::SequenceHandle _StopMaxPower, _PlaySoundMaxPower;
  wg::Handle<wg::AudioSource> AudioXet;
  wg::Handle<HealthManager> hm;
  wg::Handle<wg::GameObject> PowerBar1, PowerBar2;  // HUD "PowerBar/power1", "PowerBar/power2"
  wg::Handle<wg::GameObject> xet;                   // child "Xet"

  // Tuning.
  std::string Default = "Default";  // sprite materials of the two modes
  std::string MaxPower = "Glow";
  int TotalPower = 1000;
  std::vector<int> MinusPowers{0, 0, 150, 250, 400};  // cost of attack k at k - 1

  // State.
  int CurrentPower = 0;
  int DefPower = 0;
  int DefPlayer = HeroForm::Transformed;  // the form now applied
  int CountTimeMaxPower = 0;
  bool IsPlus = false;
  bool IsAnimText = false;
  bool IsMaxPower = false;
  bool IsPauseMaxPower = false;

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void Update() override;

  bool MinusPower(int Minus);
  void PlusPower(int Plus);
  void ChangedPower();
  void UseMaxPower(bool Set);
  void CaculateMaxPower(bool Set);
  void UpdateVolumeXet();
  void UpdatePower();
  void ChangedPlayer();
  void CheckMaxPower();

  wg::Sequence StopMaxPower();
  wg::Sequence PlaySoundMaxPower();

 private:
  void FindCollaborators();
  void MoveHalf(wg::GameObject* moving, wg::GameObject* other, float target, wg::Vec2 otherScale);
  void SettleLabel();
};

}  // namespace wg
