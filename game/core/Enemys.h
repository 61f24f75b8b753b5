#pragma once
// Enemy kinds.
#include <optional>
#include <string_view>

namespace wg {

enum class Enemys : int {
  Husk = 1,
  Morvath = 2,
  Synthra = 3,
  Vatlings = 4,
  Gorm = 5,
  KrylGolden = 6,
  Torvald = 7,
  Seskar = 8,
  Anubor = 9,
  Plexo = 10,
  Verdil = 11,
  Kestrax = 12,
  Kairoa = 13,
  Pumbrak = 14,
};

// The names come from the enemy kinds data (assets/enemy-kinds.json), where a new kind
// takes the next value; the values above are the kinds the game ships with.

// The value's name as written in templates; "" for a value no kind has.
const char* ToString(Enemys e);

// The value with this exact (case-sensitive) name, if any.
std::optional<Enemys> EnemysFromName(std::string_view name);

}  // namespace wg
