#pragma once
// Resolves every blow the hero lands: casts the hit ray from "Right" on the enemy and bird
// layers, rolls the damage from the installed form's tables, knocks enemies away from the
// hero and spawns the hit effect. Hero projectiles and skill effects land through it too.
#include <array>

#include "engine/runtime/Component.h"
#include "game/player/Config.h"

namespace wg {

class Controller;
class SoundManager;

class DamageManager : public wg::Component {
  WG_COMPONENT(DamageManager)
 public:
  wg::Handle<Controller> ctl;
  wg::Handle<SoundManager> sm;
  wg::Handle<wg::GameObject> right;  // child "Right": origin of the hit ray
  // Impact clips of attacks 1 (x) and 2 (y); (0, 0) a random clip 2..6, (-1, -1) silent.
  wg::Vec2 IndexSoundAttacks{0, 0};
  int EnemmyMask = 0;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;

  // Installs a form's tables (Config keeps owning them).
  void SetTables(Config* owner, const CombatTables& tables);

  void Damages() { Damages(true); }
  void Damages(bool SetParentFX);
  // Damages one object; false when it has no EnemyHealth (or the row is outside the tables).
  bool HandledDamage(bool SetParentFX, wg::GameObject* enemy);
  // {damage, percent}: 80..120 % of the row's base damage, 150 % one time in eight.
  std::array<int, 2> GetDamage();

  // The installed arrays; null once their owner is gone or before a form is installed.
  const std::vector<int>* MinusHealths() const;
  const std::vector<float>* Distances() const;
  const std::vector<float>* Knocks() const;
  const std::vector<std::string>* _Effects() const;
  const std::vector<int>* Singletons() const;
  const std::vector<int>* RandomEffectPoints() const;

 private:
  int Row() const;
  float Facing() const;
  void PlayImpact();
  void SpawnHitEffect(int r, bool SetParentFX, wg::GameObject* enemy);

  wg::Handle<Config> owner_;
  CombatTables tables_;
};

}  // namespace wg
