#pragma once
// The behaviour of a ground or hovering enemy: it patrols between turn-around markers
// ("LRPoint"), watches the box between its zone markers "Trai", "Phai", "Tren" and "Duoi",
// chases the hero (or a dropped wish gem) inside it, faces the target and decides between
// a melee attack, a skill and its periodic default attack. EnemyDamage plays the attack
// it picks; EnemyHealth holds its hit points.
//
// The zone markers are authored as children of the enemy and moved out to its parent when
// it starts, so the zone stays where the enemy was placed and does not turn with it.
#include "engine/runtime/Component.h"

namespace wg {
class Animator;
class AudioSource;
class Rigidbody2D;
}  // namespace wg
class EnemyAttacks;
class EnemyDamage;
class EnemyHealth;
class HealthManager;

class Enemy : public wg::Component {
  WG_COMPONENT(Enemy)
 public:
  static constexpr float kProbeRadius = 0.1f;  // turn-around and ground tests
  static constexpr float kGemReach = 0.2f;     // reach while chasing a wish gem

  // Collaborators, found at start. `tn` (a carried wish gem) is a component of a type
  // defined elsewhere, looked up by name.
  wg::Handle<wg::Rigidbody2D> rgb;
  wg::Handle<wg::Animator> anim;
  wg::Handle<EnemyHealth> eh;
  wg::Handle<EnemyDamage> ed;
  wg::Handle<HealthManager> hm;
  wg::Handle<EnemyAttacks> ea;
  wg::Handle<wg::AudioSource> Audio;
  wg::Handle<wg::Component> tn;
  wg::SequenceHandle _WaitComeBack, _WaitUsedSkill, _WaitAtackDefault;
  wg::Handle<wg::GameObject> Player;     // the chase target: the hero or a wish gem
  wg::Handle<wg::GameObject> DefPlayer;  // the hero
  wg::Handle<wg::GameObject> Right, Bottom;
  wg::Handle<wg::GameObject> Trai, Phai, Tren, Duoi;
  wg::Handle<wg::GameObject> Wishgem;

  // Tuning.
  wg::Vec2 _RdAttackDefault{0.6f, 1};  // wait before a default attack, seconds
  wg::Vec2 _RdAttackSkills{1, 2};      // wait before a skill, seconds
  float Speed = 10;                     // replaced at start by a value in [MinSpeed, MaxSpeed]
  float MinSpeed = 0, MaxSpeed = 0;
  float Fly = 10;                       // vertical speed toward a target above or below
  float DistancePlayerX = 0, DistancePlayerY = 0;  // reach: inside both it stops and strikes
  bool IsAttackDefault = false;
  bool IsChaseWishGem = true;

  // State.
  float CurrentSpeed = 0, CurrentFly = 0;
  float DefDistancePlayerX = 0, DefDistancePlayerY = 0;
  float DefX = 0;  // facing applied while the target is in the zone; 0 outside
  float FixPointX = 0, FixPointY = 0;
  int DefTotalWishGem = 0;
  bool IsLRPoint = false, IsWaitComeBack = false, IsWaitMove = false;
  bool IsPlayer = false, IsDetectPlayer = false, IsStoprgb = false;
  bool IsMoveX = false, IsMoveY = false, IsLockRgbY = false, IsCheckRgbY = false;
  bool IsPause = false, IsWaitUsedSkill = false, IsPauseRgb = false, IsWaitAttackDefault = false;
  bool BreakToAll = false;  // every behaviour off for good
  bool IsWishgem = false;   // the target is a wish gem
  int LRPoint = 0, GroundMask = 0;  // layer masks
  int LockY = 0, UnLockY = 0, DefRgb = 0;  // constraint sets

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void GetObjs();
  void SetReferences();
  void SetVolumeSoundEnemy();
  void CheckVolumeSound();
  bool CheckLRPoint() const;
  bool CheckGround() const;
  void Moves();
  void ChasePlayer();
  void LockandUnLockRgbY();
  void Attacks();
  void OnWishGem();
  wg::GameObject* CheckWishGem() const;
  void UnlockChaseWishgem();
  void CancelUsedSkill();
  // Strictly inside the box between the zone markers (false without markers).
  bool InZone(wg::Vec2 p) const;

  wg::Sequence WaitAtackDefault();
  wg::Sequence WaitUsedSkill();
  // Run by EnemyHealth at the end of a hit; holds a handle, so it outlives a removed Enemy.
  static wg::Sequence WaitMove(wg::Handle<Enemy> enemy);
  wg::Sequence WaitComeBack();

 private:
  void DetachZone();
  void Stand();
  void Walk();
  void StartMelee();
  void ResetOnDisable();
  int DamagesCount() const;
  int CurrentAttack() const;
  bool zoneDetached_ = false;
};
