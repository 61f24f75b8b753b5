#pragma once
// The enemy kinds, read from assets/enemy-kinds.json: each kind's `Enemys` value and, per
// attack index, the skill its clip fires through "InstanceAttacks". A kind is data only: its
// template, controller and atlas are named after it ("Enemies/<name>", "enemy_<name>").
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/runtime/Math.h"

namespace wg {

// What one attack index plays: a choreography of EnemyAttacks, by name, and what it spawns.
struct EnemySkill {
  int attack = 0;
  std::string play;
  int sound = -1;      // clip of the scene's sound bank, for the plays that take one
  wg::Vec2 point{};    // where the effect appears, relative to the enemy (facing right)
  std::string effect;  // effect template under "Effects/"
  int script = 0;      // the damage component the effect carries (skill_script codes)
};

struct EnemyKind {
  std::string name;
  int value = 0;  // the kind's `Enemys` value, as `EnemyAttacks.EnemyName` holds it
  std::vector<EnemySkill> skills;

  const EnemySkill* Skill(int attack) const;
};

class EnemyKinds {
 public:
  static constexpr const char* kFile = "enemy-kinds.json";

  // The kinds of the current assets folders, read at first use and again when the folders
  // change. A bad file is logged once and reads as no kinds.
  static const EnemyKinds& Current();
  // Reads the file from the assets folders; throws wg::AssetError naming the file, the JSON
  // path and the fault.
  static EnemyKinds Load();
  static EnemyKinds Parse(const nlohmann::json& doc, const std::string& file);

  const std::vector<EnemyKind>& All() const { return kinds_; }
  const EnemyKind* Find(int value) const;
  const EnemyKind* Find(std::string_view name) const;

 private:
  std::vector<EnemyKind> kinds_;
};

}  // namespace wg
