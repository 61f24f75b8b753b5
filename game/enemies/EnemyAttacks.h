#pragma once
// The visible part of an enemy's skills. When a skill clip reaches its firing moment it
// calls "InstanceAttacks", which plays the choreography that the enemy kinds data
// (EnemyKinds) names for this kind and attack: sounds, freezing and resuming the pose,
// effects and projectiles spawned from the effect cache and wired to this enemy's
// EnemyDamage, waits, and the end of the attack. It keeps the effects it spawned so they
// vanish with the enemy.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "game/core/Enemys.h"
#include "game/core/SoundBank.h"

namespace wg {

class Animator;
class AudioSource;
class CapsuleCollider2D;
class Rigidbody2D;
class Enemy;
class EnemyDamage;
class EnemyHealth;
class HealthManager;
class SoundManager;

// Script codes of Instances: which damage component the spawned effect carries.
namespace skill_script {
constexpr int kRelay = 1;     // EnemySkills, attached to the enemy
constexpr int kBeam = 2;      // Bullet2, attached to the enemy
constexpr int kOnHero = 3;    // Bullet3, attached to the hero
constexpr int kShot = 4;      // Bullet4, a free projectile
// The code of a script's name as the enemy kinds data writes it ("relay", "beam", "onHero", "shot").
std::optional<int> FromName(std::string_view name);
}  // namespace skill_script

// What a skill row of the enemy kinds data must give the choreography it names.
namespace skill_param {
constexpr unsigned kSound = 1, kPoint = 2, kEffect = 4, kScript = 8;
}  // namespace skill_param

struct EnemySkill;

class EnemyAttacks : public wg::Component {
  WG_COMPONENT(EnemyAttacks)
 public:
  static constexpr float kPullStep = 0.5f;     // Verdil pull, per poll
  static constexpr float kPullAhead = 0.8f;    // where the Verdil pulls the hero to
  static constexpr float kRideStep = 0.35f;    // Vatlings approach, per poll
  static constexpr int kVerdilReachRow = 3;
  static constexpr int kBlastClip = SoundClip::Explosion, kBlastSource = SoundSource::Explosion;

  // Collaborators, found at start.
  wg::Handle<HealthManager> hm;
  wg::Handle<EnemyDamage> ed;
  wg::Handle<EnemyHealth> eh;
  wg::Handle<wg::Animator> anim;
  wg::Handle<SoundManager> sm;
  wg::Handle<wg::AudioSource> Audio;
  wg::Handle<Enemy> enemy;
  wg::Handle<wg::Rigidbody2D> rgb;
  wg::Handle<wg::CapsuleCollider2D> cc2D;
  wg::Handle<wg::GameObject> player;

  // State.
  int Count = 0;  // calls of a multi-step skill so far; 0 between skills
  std::vector<wg::Handle<wg::GameObject>> EffectClones;
  wg::Handle<wg::GameObject> temp;  // firing anchor of a multi-volley skill
  Enemys EnemyName = Enemys::Husk;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void InstanceAttacks();
  wg::GameObject* Instances(wg::Vec2 point, const std::string& name, wg::Vec3 New_rotation, bool UsedSkillScript,
                            int Script);
  void PlayAudio(int Index);
  void AddEffectClones(wg::GameObject* effect);
  void DestroyEffectClones();
  // A knocking blow landed during a skill: the skill stops here and the attack ends.
  void BreakSkill();
  // Stops every running choreography: lets go of a grabbed hero, forgets a volley.
  void StopSkill();
  // True while this enemy's grab holds the hero.
  bool IsGrabbing() const { return grabbing_; }
  // The skill_param bits the named choreography needs; none for a name it does not play.
  static std::optional<unsigned> PlayNeeds(std::string_view play);

 private:
  void FindCollaborators();
  // The choreography the kinds data names for this kind and attack; none for a pair without one.
  std::optional<wg::Sequence> _InstanceAttacks(Enemys kind, int attack);
  struct Play {
    unsigned needs;
    wg::Sequence (*start)(EnemyAttacks&, const EnemySkill&);
  };
  static const std::map<std::string, Play, std::less<>>& Plays();
  void Wire(wg::GameObject& copy, int Script) const;
  void ReleaseGrab();
  void Freeze();
  void Resume();
  void SetKnock(bool on);
  void End();
  void Remove(wg::GameObject* go);
  wg::GameObject* Shot(wg::Vec2 point, const char* name, float degrees = 0);
  bool HeroGone() const;

  wg::Sequence Watched(int sound, wg::Vec2 point, std::string name, int script);
  wg::Sequence ShotThenEnd(int sound, wg::Vec2 point, std::string name);
  wg::Sequence Morvath4();
  wg::Sequence Morvath5();
  wg::Sequence Synthra4();
  wg::Sequence Vatlings1();
  wg::Sequence Gorm3();
  wg::Sequence Gorm4();
  wg::Sequence KrylGolden3();
  wg::Sequence KrylGolden4();
  wg::Sequence KrylGolden5();
  wg::Sequence Anubor3();
  wg::Sequence Anubor4();
  wg::Sequence Anubor5();
  wg::Sequence Plexo3();
  wg::Sequence Verdil3();
  wg::Sequence Grab();
  wg::Sequence Kestrax3();
  wg::Sequence Kairoa3();
  wg::Sequence RideHero();
  void BlowUp();

  bool found_ = false;
  bool grabbing_ = false;
};

}  // namespace wg
