#pragma once
// The hero's health, hearts, knock-back and revival. Every hit the hero takes comes through
// TakeDamage; kill zones call the argument-less form. A death costs a heart; with hearts left
// the hero revives at the last save point, without them the lose menu opens.
#include "engine/runtime/Component.h"

namespace wg {

class Animator;
class Rigidbody2D;
class ParticleSystem;
class SpriteRenderer;
class Controller;
class Attacks;
class SoundManager;
class MainCamera;
class Information;
class Ads;

class HealthManager : public wg::Component {
  WG_COMPONENT(HealthManager)
 public:
  // Collaborators, found at start; any of them may be missing.
  wg::Handle<Controller> ctl;
  wg::Handle<wg::Animator> anim;
  wg::Handle<wg::Animator> animText;  // HUD "HealthBar/Thealth"
  wg::Handle<wg::Rigidbody2D> rgb;
  wg::Handle<Information> infomation;
  wg::Handle<wg::ParticleSystem> BuffHP, RevivalFX, DeadFX;
  wg::SequenceHandle _WaitKnock, _WaitHit, _WaitStopEffectBuff;
  wg::Handle<SoundManager> sm;
  wg::Handle<Ads> ads;  // on the main camera
  wg::Handle<MainCamera> mc;
  wg::Handle<Attacks> attacks;
  wg::Handle<wg::SpriteRenderer> sr;
  wg::Handle<wg::GameObject> HealthBar;  // HUD "HealthBar/Life": its x scale is the health fraction
  wg::Handle<wg::GameObject> Level;      // first child of the hero's "Level"

  // Tuning.
  int TotalHealth = 1000;
  int TotalHeart = 3;
  int RandomBreakDefent = 5;

  // State.
  int CurrentHealth = 0;
  int DefHealth = 0;
  float DefPercentMask = 1;
  bool OnLockHealth = false;
  // The level is cleared: no hit counts any more. Apart from OnLockHealth, which the
  // special attacks open and close.
  bool OnLockLevelClear = false;
  bool IsHit = false;
  bool IsDead = false;
  bool IsBreakDefent = false;
  bool BreakKnock = false;
  bool IsAnimText = false;
  bool IsLockHit = false;
  bool IsRevivalDone = false;  // this death's revival step already ran

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;
  void Update() override;

  // One hit. Knock: signed horizontal knock-back speed (+ pushes to +X); index: the attack
  // index of the hitting attack (1, 2 melee; 3+ skills and projectiles; 10 a grab).
  // IsBreakDef only makes the bar drain at the camp-fire speed.
  void TakeDamage(int Damage, float Knock, int index, bool IsBreakDef);
  // Instant death (kill zones): empties the current heart.
  void TakeDamage();
  void ChangedHealth(int Damage);
  void PlusHealth(int value);
  void PlusHeart();
  void ChangedHeart();
  void CallbackRevival();
  void OnRevivelPlayer();
  void StopKIFX();
  void RestoreDefent();
  void BreakLockHit();
  void UpdateHealthBar();

  wg::Sequence WaitKnock();
  wg::Sequence WaitHit();
  wg::Sequence WaitStopEffectBuff();
  wg::Sequence _WaitRevivalPlayer();
  wg::Sequence PlayRevivalFX();

 private:
  void FindCollaborators();
  void Die();
  void RequestRevival();
  void PlayState(const char* state);
  void SetBarScale(wg::Vec2 s);
  void ShowHearts(float mask);
};

}  // namespace wg
