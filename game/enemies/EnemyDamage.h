#pragma once
// An enemy's attack state and per-attack tables, and the blow against the hero: a ray in
// front of the enemy, the damage and knock-back of the current row, a punch sound and a
// hit effect. Enemy decides which attack starts; the attack clips call back here at the
// blow ("HandledDamage") and at their end ("EndAttacks").
//
// Attack indices: 0 none, 1 and 2 the melee attacks, 3 .. Damages length - 1 skills,
// Damages length the default attack. The row of an attack is its index, except the
// default attack, which uses row 0.
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "game/core/AttackIndex.h"
#include "game/core/SoundBank.h"

namespace wg {

class Animator;
class AudioSource;
class EnemyHealth;
class HealthManager;
class SoundManager;

class EnemyDamage : public wg::Component {
  WG_COMPONENT(EnemyDamage)
 public:
  static constexpr float kMeleePause = 0.6f;  // between two melee attacks
  static constexpr int kForcedKnock = 10;     // hero index that always knocks back
  static constexpr int kFirstPunchClip = SoundClip::Impact1;  // the punch sounds, to kEndPunchClip
  static constexpr int kEndPunchClip = SoundClip::kEndImpacts;

  // Collaborators, found at start.
  wg::Handle<wg::Animator> anim;
  wg::Handle<EnemyHealth> eh;
  wg::Handle<HealthManager> hm;
  wg::Handle<wg::AudioSource> Audio;
  wg::Handle<SoundManager> sm;

  // Tuning: parallel tables, one row per attack row.
  std::vector<float> Distaces;       // reach of the blow
  std::vector<float> Knocks;         // knock-back speed given to the hero (facing gives the sign)
  std::vector<std::string> _Effects;  // hit effect under "Effects/"
  std::vector<int> Damages;          // damage; its length fixes the attack indices
  bool UseSoundAttacks = true;

  // State.
  int CurrentAttack_J = EnemyAttack::None;   // melee alternation: None, Melee1 or Melee2
  int CurrentAttack = EnemyAttack::None;     // the attack running now
  int CurrentDefAttack = EnemyAttack::None;  // the last attack started: selects the row
  bool IsReadyAttack_J = true;
  bool IsPlayer = false;      // the last blow found the hero
  int PlayerMask = 0;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;
  void OnDisable() override;

  void StartAttacks(int Index);
  void EndAttacks();
  wg::Sequence WaitAttack_J();
  // The table row of the current attack.
  int GetIndex() const;
  // True when `row` is inside all four tables.
  bool HasRow(int row) const;
  void HandledDamage();
  void HandledDamage(bool SetParentFX, bool IsUseKnock);

 private:
  void FindCollaborators();
  void PlayPunch();
  bool collaboratorsFound_ = false;
};

}  // namespace wg
