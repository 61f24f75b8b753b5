#pragma once
// Enemy kinds.
#include <iterator>
#include <optional>
#include <string_view>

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

namespace enemys_detail {
// Index i holds the name of value i + 1.
inline constexpr std::string_view kNames[] = {
    "Husk",  "Morvath", "Synthra", "Vatlings", "Gorm",    "KrylGolden", "Torvald",
    "Seskar", "Anubor", "Plexo",   "Verdil",   "Kestrax", "Kairoa",     "Pumbrak",
};
inline constexpr int kCount = static_cast<int>(std::size(kNames));
}  // namespace enemys_detail

// The value's name as written in templates; "" for a value outside the enum.
constexpr const char* ToString(Enemys e) {
  int i = static_cast<int>(e) - 1;
  return i >= 0 && i < enemys_detail::kCount ? enemys_detail::kNames[i].data() : "";
}

// The value with this exact (case-sensitive) name, if any.
constexpr std::optional<Enemys> EnemysFromName(std::string_view name) {
  for (int i = 0; i < enemys_detail::kCount; ++i)
    if (enemys_detail::kNames[i] == name) return static_cast<Enemys>(i + 1);
  return std::nullopt;
}
