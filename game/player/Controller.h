#pragma once
// The hero's per-frame driver: reads the controls, walks, jumps (also in mid-air), flies
// up and down, hovers, finds the ground, makes dust, drives the jump animations, keeps the
// level label readable and hands attack input to the combat code.
#include "engine/runtime/Component.h"
#include "game/core/AttackIndex.h"
#include "game/core/SoundBank.h"

namespace wg {

class Rigidbody2D;
class Animator;
class HealthManager;
class PowerManager;
class SoundManager;
class Config;
class MainCamera;

class Controller : public wg::Component {
  WG_COMPONENT(Controller)
 public:
  // Collaborators, found at start.
  wg::Handle<wg::Rigidbody2D> rgb;
  wg::Handle<wg::Animator> anim;
  wg::Handle<MainCamera> mc;
  wg::Handle<HealthManager> hm;
  wg::Handle<PowerManager> pm;
  wg::Handle<SoundManager> sm;
  wg::Handle<Config> config;
  wg::Handle<wg::GameObject> KI;
  wg::Handle<wg::GameObject> KI01;
  wg::Handle<wg::GameObject> Bottom;
  wg::Handle<wg::GameObject> level;

  // Tuning.
  float Speed = 10;
  float Jump = 12;
  float PointYDust = -0.88f;
  bool IsUseChangeKI = false;
  int SoundAttack1 = SoundClip::None;  // the combo's two swings; None for both: SoundClip::Swing
  int SoundAttack2 = SoundClip::None;

  // State.
  float CurrentSpeed = 0;
  int CountAttackJ = 0;
  int CountAttack_K = 0;
  int CurrentAttack = HeroAttack::None;
  int CurrentDefAttack = HeroAttack::None;  // the last attack other than None and Charge: the table row
  bool IsGround = false;
  bool IsJump = false;
  bool IsLockRgb = false;
  bool IsRgbStop = false;
  bool IsDustDrop = false;
  bool IsDefend = false;
  bool IsPlayerDrop = false;
  bool IsPlayerEndDrop = false;
  bool IsRealGround = false;
  int MaskGround = 0;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;
  void Update() override;
  // The level label turns against the hero, after every turn of the frame (the walk keys,
  // a blow's knock-back in a clip call), so it never shows mirrored.
  void LateUpdate() override;

  void LockRgb();
  void UnLockRgb(bool IsLock);
  void MoveUpAndDown(float set);
  void SetKI(bool set);
  void EndPlusKI();
  bool CheckGrounds();
  void Moves();
  void HandleJump();
  void DustDrop();
  void Dustjump();
  // Attack input; the combo, charge and defend rules live with the combat code.
  void Attacks();
  void StartAttacks(int Index);
  void EndAttacks();

 private:
  void FindCollaborators();
  void PlayState(const char* state);
  void PlayClip(int clip, int source);
  wg::Vec2 Velocity() const;
  void SetVelocity(wg::Vec2 v);
  void Rest(bool resting);
  bool OnACorner() const;
  static constexpr float kCornerRay = 0.15f;  // half the length of the look under the feet
  float gravityScale_ = 1;  // the body's own, given back whenever the hero is not resting
};

}  // namespace wg
