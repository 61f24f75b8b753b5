#pragma once
// The hero's special attacks 3, 4 and 5. Each form has its own choreography per attack:
// it spawns effects around the hero, plays sounds, shakes, locks and zooms the camera,
// slows time, freezes the field and finally ends the attack. The attack clips drive it
// through their calls: Actions at the start, SetSpeedAnimator(0) at the key poses the
// choreography waits for (it resumes the clip itself), SetContinue at each shot frame.
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "game/core/Characters.h"
#include "game/core/SoundBank.h"

namespace wg {

class Animator;
class Rigidbody2D;
class Controller;
class MainCamera;
class HealthManager;
class SoundManager;
class FlashLight;

class Attacks : public wg::Component {
  WG_COMPONENT(Attacks)
 public:
  wg::Handle<Controller> ctl;
  wg::Handle<wg::Rigidbody2D> rgb;
  wg::Handle<wg::Animator> anim;
  wg::Handle<MainCamera> mc;
  wg::Handle<HealthManager> hm;
  wg::Handle<SoundManager> sm;
  wg::Handle<FlashLight> fl;
  wg::SequenceHandle __Actions;
  Characters character = Characters::AscKairo;  // set by Config.ChangedPlayer
  std::vector<wg::Handle<wg::GameObject>> objs;  // removed if the hero dies
  bool isContinue = false;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;
  void OnDestroy() override;

  void Actions();
  void StopActions();
  // The hero died: stops the choreography and puts back everything it changed.
  void AbortActions();
  wg::GameObject* Instances(wg::Vec2 point, const std::string& name, wg::Vec3 New_rotation);
  void InstanceEffects();
  void ClearObjs();
  void SetSpeedAnimator(float speed);
  void SetContinue() { isContinue = true; }
  bool GetContinue();
  wg::Sequence OnFlashLight(int Total, float TimeCreate);

 private:
  // A special that charges loops KiChargeLoop here, apart from the hero's own charge.
  static constexpr int kKiLoopSource = SoundSource::Special;

  // The running choreography's overlays, so its close and a death remove them.
  struct Overlays {
    wg::Handle<wg::GameObject> black, tension, fast;
  };

  void FindCollaborators();
  wg::Sequence _Actions();
  bool ForForm(Characters a, Characters b) const { return character == a || character == b; }

  // Steps of the choreographies.
  wg::GameObject* Spawn(float x, float y, const std::string& name, float rotationZ = 0);
  wg::GameObject* SpawnDetached(float x, float y, const std::string& name, float rotationZ = 0);
  wg::Handle<wg::GameObject> Screen(const std::string& name);
  void Remove(wg::Handle<wg::GameObject>& h);
  void Track(wg::GameObject* go);
  void Sound(int clip, int source, bool loop = false);
  void Shake(float amount, float time);
  void EndShake();
  void Armor(bool on);
  void AnimSpeed(float speed);
  void ShowKI(bool show);
  void TimeScale(float scale);
  void Pause(bool pause);
  void LockHealth(bool lock);
  void CameraSize(float size);
  void UnlockCamera();
  void End();
  bool Posed() const;
  static bool Gone(const wg::Handle<wg::GameObject>& h);

  void UltimateOpening();
  void UltimateRelease();
  void UltimateClose();

  // One choreography per table row.
  wg::Sequence Kairo4();
  wg::Sequence Kairo5();
  wg::Sequence Rysen4();
  wg::Sequence Rysen5();
  wg::Sequence AscRysen3();
  wg::Sequence AscRysen4();
  wg::Sequence AscRysen5();
  wg::Sequence Tobin3();
  wg::Sequence Tobin4();
  wg::Sequence Tobin5(const char* orb, float orbX, const char* beam, const char* glow);
  wg::Sequence AscTobin3();
  wg::Sequence Reltar3();
  wg::Sequence Reltar4();
  wg::Sequence Reltar5();
  wg::Sequence Harrow3();
  wg::Sequence Harrow4();
  wg::Sequence Harrow5();
  wg::Sequence Beam4(const char* beam, float x, float y, int clip);
  wg::Sequence KairoBlue5();
  wg::Sequence Zephon3();
  wg::Sequence Zephon4();
  wg::Sequence Zephon5();
  wg::Sequence Miraxo3();
  wg::Sequence Miraxo4();
  wg::Sequence Miraxo5();

  Overlays screens_;
  bool ultimate_ = false;  // the field is paused, the hero locked, the camera zoomed
};

}  // namespace wg
