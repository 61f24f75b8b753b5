#pragma once
namespace wg {

// Attack indices: what Controller.CurrentAttack and EnemyDamage.CurrentAttack hold, the
// animators' "Attacks" parameter and the damage-table rows they select. Plain enums in a
// namespace so the names stay the ints that fields, state dumps and clip data carry.

// The hero's attacks, one per button.
namespace HeroAttack {
enum : int {
  Defend = -2,      // U held
  Charge = -1,      // I held: the power refills
  None = 0,         // EndAttacks
  Combo1 = 1,       // J: presses alternate 1, 2, 1, 2 ...
  Combo2 = 2,       //
  Strike = 3,       // K: the first and second press of each three
  ThirdStrike = 4,  // K: the third press
  Blast = 5,        // L
};

// One of the two melee blows of the J combo.
constexpr bool IsCombo(int attack) { return attack == Combo1 || attack == Combo2; }
// Strike, ThirdStrike and Blast, the form's special attacks.
constexpr bool IsSpecial(int attack) { return attack >= Strike; }
}  // namespace HeroAttack

// An enemy's attacks: two melee blows, then one skill per further row of its damage tables.
namespace EnemyAttack {
enum : int {
  None = 0,
  Melee1 = 1,
  Melee2 = 2,
  FirstSkill = 3,
};

constexpr bool IsMelee(int attack) { return attack == Melee1 || attack == Melee2; }
constexpr bool IsSkill(int attack) { return attack >= FirstSkill; }
}  // namespace EnemyAttack

}  // namespace wg
