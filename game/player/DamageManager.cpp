/*
 * Carries out the blow of the hero's latest attack. Damages casts a ray the way the hero faces,
 * bursts birds and passes other targets to HandledDamage, which rolls the damage, applies it with
 * a knock-back and spawns the hit effect. The numbers stay in Config, which hands over pointers
 * through SetTables at each change of form, and Row gives the one index shared by all tables. A
 * missing table or row makes the blow do nothing.
 */
#include "game/player/DamageManager.h"

#include <cmath>
#include <string>

#include "engine/physics/Physics2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "game/core/AttackIndex.h"
#include "game/core/SoundBank.h"
#include "game/core/SoundManager.h"
#include "game/enemies/EnemyHealth.h"
#include "game/level/Effects.h"
#include "game/player/Controller.h"

namespace wg {

WG_REGISTER_COMPONENT(DamageManager);

namespace {

// Entry r of a table, or false when the table is missing or too short.
template <class T>
bool At(const std::vector<T>* table, int r, T& out) {
  // On failure out is left untouched, so a caller's initial value serves as the default. Negative
  // rows are refused before the cast to size_t would turn them into huge ones.
  if (!table || r < 0 || r >= static_cast<int>(table->size())) return false;
  out = (*table)[static_cast<size_t>(r)];
  return true;
}

}  // namespace

void DamageManager::Fields(wg::FieldList& f) {
  f("IndexSoundAttacks", IndexSoundAttacks);
  f("EnemmyMask", EnemmyMask);
}

void DamageManager::Operations(wg::OperationTable& t) {
  t("Damages", [this] { Damages(); });
}

void DamageManager::Start() {
  ctl = GetComponent<Controller>();
  right = gameObject()->Find("Right");
  sm = SoundManager::InScene(scene());
  // Overwrites whatever was loaded into the field of the same name.
  EnemmyMask = static_cast<int>(wg::Layers::GetMask({"Enemy", "Bird"}));
}

void DamageManager::SetTables(Config* owner, const CombatTables& tables) {
  owner_ = owner;
  tables_ = tables;
}

// The pointers lead into the owner's own vectors, so each accessor returns null once there is no
// owner.
const std::vector<int>* DamageManager::MinusHealths() const { return owner_ ? tables_.MinusHealths : nullptr; }
const std::vector<float>* DamageManager::Distances() const { return owner_ ? tables_.Distances : nullptr; }
const std::vector<float>* DamageManager::Knocks() const { return owner_ ? tables_.Knocks : nullptr; }
const std::vector<std::string>* DamageManager::_Effects() const { return owner_ ? tables_._Effects : nullptr; }
const std::vector<int>* DamageManager::Singletons() const { return owner_ ? tables_.Singletons : nullptr; }
const std::vector<int>* DamageManager::RandomEffectPoints() const {
  return owner_ ? tables_.RandomEffectPoints : nullptr;
}

// Attack index 1 is row 0. Without a controller the result is -1, which At refuses.
int DamageManager::Row() const { return ctl ? ctl->CurrentDefAttack - 1 : -1; }

// Controller::Moves sets this scale to 1 or -1, so it serves as the sign of both the ray and the
// knock-back.
float DamageManager::Facing() const { return transform().localScale.x; }

// --- the blow ----------------------------------------------------------------------

void DamageManager::Damages(bool SetParentFX) {
  const int r = Row();
  float distance = 0;
  // Before the first attack, after defending or after a revival the row is outside the
  // tables: such a blow hits nothing.
  if (!At(Distances(), r, distance)) return;
  const wg::Vec2 origin = right ? right->transform().Position() : transform().Position();
  const wg::Vec2 direction{1.0f * Facing(), 0};
  std::vector<wg::RaycastHit2D> hits =
      wg::Physics2D::RaycastAll(origin, direction, distance, static_cast<uint32_t>(EnemmyMask));
  if (hits.empty()) return;
  // Played once per blow, however many targets the ray met.
  PlayImpact();
  int single = 0;
  // The result can be ignored: a missing entry leaves 0, and the blow goes through every target.
  At(Singletons(), r, single);
  for (const wg::RaycastHit2D& hit : hits) {
    wg::GameObject* target = hit.gameObject;
    if (!target) continue;
    if (target->name.find("Bird") != std::string::npos) {
      // Birds burst instead of taking damage, and never end a single-target blow.
      if (wg::Component* bird = target->GetComponentByName("Bird")) bird->CallOperation("OnDestroyThis", wg::OpArg::Int(0));
      continue;
    }
    // Only a target that really took damage ends a single-target blow; one without EnemyHealth
    // does not use it up.
    if (HandledDamage(SetParentFX, target) && single) return;
  }
}

void DamageManager::PlayImpact() {
  if (!ctl || HeroAttack::IsSpecial(ctl->CurrentAttack)) return;
  const wg::Vec2 s = IndexSoundAttacks;
  int clip;
  // Both 0 picks a random impact, both -1 means silence. Otherwise x is the clip for Combo1 and y
  // the one for other attacks: with {3, 5} they play 3 and 5.
  if (s.x == 0 && s.y == 0) clip = wg::Random::Range(SoundClip::Impact1, SoundClip::kEndImpacts);
  else if (s.x == -1 && s.y == -1) return;
  else clip = static_cast<int>(ctl->CurrentAttack == HeroAttack::Combo1 ? s.x : s.y);
  if (sm) sm->PlaySound(clip, SoundSource::Impact, true, false);
}

bool DamageManager::HandledDamage(bool SetParentFX, wg::GameObject* enemy) {
  if (!enemy) return false;
  const int r = Row();
  EnemyHealth* health = enemy->GetComponent<EnemyHealth>();
  if (!health) return false;
  int base = 0;
  float knock = 0;
  // Both entries are checked before any damage is dealt, so an incomplete row has no partial
  // effect. GetDamage reads the base value again by itself.
  if (!At(MinusHealths(), r, base) || !At(Knocks(), r, knock)) return false;
  const std::array<int, 2> roll = GetDamage();
  health->TakeDamage(roll[0], knock * Facing(), roll[1]);
  SpawnHitEffect(r, SetParentFX, enemy);
  return true;
}

void DamageManager::SpawnHitEffect(int r, bool SetParentFX, wg::GameObject* enemy) {
  std::string name;
  // The effect is optional; by now the damage has been dealt.
  if (!At(_Effects(), r, name) || name.empty()) return;
  int scatter = 0;
  At(RandomEffectPoints(), r, scatter);
  wg::Vec2 offset{0, 0};
  if (scatter) {
    const wg::Vec3 p = wg::Random::InsideUnitSphere();
    // The point lies in a unit sphere, so the effect lands within 0.6 of the enemy's position.
    offset = {p.x * 0.6f, p.y * 0.6f};
  }
  Effects* fx = Effects::Instance.Get();
  const wg::GameObject* t = fx ? fx->GetEffectByName(name) : nullptr;
  if (!t) return;
  wg::GameObject* effect = scene()->Instantiate(*t, enemy->transform().Position() + offset);
  // A parented effect follows the enemy; otherwise it stays where the blow landed.
  if (SetParentFX) effect->SetParent(enemy, true);
}

std::array<int, 2> DamageManager::GetDamage() {
  int percent = wg::Random::Range(80, 121);
  // The 150 replaces the first roll instead of multiplying it. With a base of 50, a roll of 80
  // deals 40 and this one 75.
  if (wg::Random::Range(0, 8) == 0) percent = 150;
  int base = 0;
  At(MinusHealths(), Row(), base);
  const float damage = static_cast<float>(percent) * (static_cast<float>(base) / 100.0f);
  return {wg::TruncToInt(damage), percent};
}

}  // namespace wg
