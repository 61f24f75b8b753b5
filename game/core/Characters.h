#pragma once
// Hero forms. Every hero object carries two: its base form and its transformed form.
#include <iterator>
#include <optional>
#include <string_view>

namespace wg {

enum class Characters : int {
  BaseKairo = 1,
  AscKairo = 2,
  Rysen = 3,
  AscRysen = 4,
  Tobin = 5,
  AscTobin = 6,
  AscReltar = 7,
  AscbReltar = 8,
  Harrow = 9,
  AscHarrow = 10,
  AscgKairo = 11,
  AscbKairo = 12,
  Asc4Zephon = 13,
  AscZephon = 14,
  Asc3Miraxo = 15,
  AscMiraxo = 16,
};

namespace characters_detail {
// Index i holds the name of value i + 1.
inline constexpr std::string_view kNames[] = {
    "BaseKairo", "AscKairo",   "Rysen",     "AscRysen",  "Tobin",      "AscTobin",
    "AscReltar", "AscbReltar", "Harrow",    "AscHarrow", "AscgKairo",  "AscbKairo",
    "Asc4Zephon", "AscZephon", "Asc3Miraxo", "AscMiraxo",
};
inline constexpr int kCount = static_cast<int>(std::size(kNames));
}  // namespace characters_detail

// The value's name as written in templates; "" for a value outside the enum.
constexpr const char* ToString(Characters c) {
  int i = static_cast<int>(c) - 1;
  return i >= 0 && i < characters_detail::kCount ? characters_detail::kNames[i].data() : "";
}

// The value with this exact (case-sensitive) name, if any.
constexpr std::optional<Characters> CharactersFromName(std::string_view name) {
  for (int i = 0; i < characters_detail::kCount; ++i)
    if (characters_detail::kNames[i] == name) return static_cast<Characters>(i + 1);
  return std::nullopt;
}

}  // namespace wg
