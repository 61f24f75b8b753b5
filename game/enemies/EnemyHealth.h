#pragma once
// An enemy's hit points and what a hit does to it: the damage pop-up, the health bar over
// its head, the knock-back slide with its short "hit" reaction, and at zero health the
// death with its coin reward, kill count and the wish gem it may carry. Sits on every
// enemy next to Enemy and EnemyDamage; the dragon carries it without an Enemy.
#include "engine/runtime/Component.h"

namespace wg {

class Animator;
class CapsuleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
class Enemy;
class EnemyAttacks;
class Information;
class TakeHP;

class EnemyHealth : public wg::Component {
  WG_COMPONENT(EnemyHealth)
 public:
  // Collaborators, found at start; any may be missing. `tn` (a carried gem) is looked up
  // by type name so an enemy works before that component exists.
  wg::Handle<wg::Rigidbody2D> rgb;
  wg::Handle<wg::Animator> anim;
  wg::Handle<EnemyAttacks> ea;
  wg::SequenceHandle cHit;
  wg::SequenceHandle _StopKnock;
  wg::Handle<Enemy> enemy;
  wg::Handle<TakeHP> th;
  wg::Handle<wg::CapsuleCollider2D> cc2D;
  wg::Handle<Information> information;
  wg::Handle<wg::Component> tn;
  wg::Handle<wg::GameObject> HealthBar;  // "HealthBar/Bar"

  // Tuning.
  int TotalHealth = 1000;
  int MinCoins = 0;  // reward bounds before the x3 factor
  int MaxCoins = 0;

  // State.
  int CurrentHealth = 0;
  bool IsHit = false;   // in the hit reaction
  bool IsKnock = true;  // hits knock back and interrupt; skills clear it for a while
  bool IsDead = false;  // set once at zero health, never cleared

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // One hit: `Damage` hit points, `Knock` the signed horizontal knock-back speed (positive
  // pushes to +x), `Percent` the damage roll (80..120, 150 for a critical, 100 for areas).
  void TakeDamage(int Damage, float Knock, int Percent);
  // The death reward: the "Plus Coins" effect and 3 x [MinCoins, MaxCoins) coins.
  void PlusCoins();
  void UpdateHealthBar();
  // End of the "Dead" clip: drops a carried wish gem, then removes the enemy. Runs once.
  void OnDestroyThis();
  // Fell into a pit or out of the map: the same death as at zero health.
  void Fall();
  // Where it last stood on the ground (at first, where it was placed): out of any pit.
  wg::Vec2 LastGrounded() const { return lastGrounded_; }

  wg::Sequence WaitHit();
  wg::Sequence StopKnock();

  static constexpr float kFlashTime = 0.1f;
  static constexpr wg::Color kFlashTint{1, 0.4f, 0.4f, 1};

 private:
  void FindCollaborators();
  void Die();
  void KnockBack(float Knock);
  // A short red tint on the sprite, so every hit reads, knocked back or not.
  void Flash();
  wg::Sequence HitFlash();
  wg::SequenceHandle flash_;
  wg::Color spriteColor_ = wg::Color::White();
  bool collaboratorsFound_ = false;
  bool removed_ = false;
  wg::Vec2 lastGrounded_{0, 0};
};

}  // namespace wg
