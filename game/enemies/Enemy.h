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
#include "game/enemies/EnemyState.h"

namespace wg {

class Animator;
class AudioSource;
class Rigidbody2D;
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
  bool IsLRPoint = false;   // the front point touches a turn-around marker this frame
  bool IsPause = false;     // this enemy has applied the global pause
  bool BreakToAll = false;  // every behaviour off for good
  bool IsWishgem = false;   // the target is a wish gem
  int LRPoint = 0, GroundMask = 0;  // layer masks
  int LockY = 0, UnLockY = 0, DefRgb = 0;  // constraint sets

  // The named states (EnemyState.h), and the flags they answer for.
  EnemySight Sight() const { return sight_; }
  EnemyHold Hold() const { return hold_; }
  bool Waiting(EnemyWait w) const { return (waits_ & static_cast<int>(w)) != 0; }
  bool IsPlayer() const { return sight_ != EnemySight::Unaware && sight_ != EnemySight::Patrol; }
  bool IsDetectPlayer() const { return sight_ == EnemySight::InReach; }
  bool IsMoveX() const;
  bool IsMoveY() const { return sight_ == EnemySight::ChaseUpDown || sight_ == EnemySight::ChaseBoth; }
  bool IsLockRgbY() const { return HoldBeneath() != EnemyHold::Free; }
  bool IsCheckRgbY() const { return HoldBeneath() == EnemyHold::Holding; }
  bool IsPauseRgb() const { return hold_ == EnemyHold::Frozen; }
  bool IsWaitComeBack() const { return Waiting(EnemyWait::ComeBack); }
  bool IsWaitMove() const { return Waiting(EnemyWait::Move); }
  bool IsWaitUsedSkill() const { return Waiting(EnemyWait::UsedSkill); }
  bool IsWaitAttackDefault() const { return Waiting(EnemyWait::AttackDefault); }
  bool IsStoprgb() const { return motion_ == EnemyMotion::Walking; }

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

  // The transitions of the named states.
  static EnemySight SightOf(bool moveX, bool moveY);
  void FreezeHold(int constraints);
  void ThawHold();
  void StartWait(EnemyWait w) { waits_ |= static_cast<int>(w); }
  void EndWait(EnemyWait w) { waits_ &= ~static_cast<int>(w); }
  void StopWait(EnemyWait w);
  EnemyHold HoldBeneath() const { return hold_ == EnemyHold::Frozen ? beneathFreeze_ : hold_; }
  void ListStates(wg::FieldList& f);

  EnemySight sight_ = EnemySight::Unaware;
  EnemyHold hold_ = EnemyHold::Free;
  EnemyHold beneathFreeze_ = EnemyHold::Free;
  int waits_ = 0;  // EnemyWait bits
  EnemyMotion motion_ = EnemyMotion::Standing;
  // The flags as a state dump shows them, filled when one is made.
  struct Flags {
    bool IsWaitComeBack, IsWaitMove, IsPlayer, IsDetectPlayer, IsStoprgb, IsMoveX, IsMoveY, IsLockRgbY,
        IsCheckRgbY, IsWaitUsedSkill, IsPauseRgb, IsWaitAttackDefault;
  } flags_{};
  bool zoneDetached_ = false;
};

}  // namespace wg
