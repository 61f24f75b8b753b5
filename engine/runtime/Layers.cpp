/*
 * Maps layer names to bit positions through a table of 32 names held by the current engine
 * context.
 */
#include "engine/runtime/Layers.h"

#include <array>

#include "engine/runtime/EngineContext.h"

namespace wg {
namespace {
struct Table {
  // Only layer 0 starts with a name; the others are empty.
  std::array<std::string, Layers::kCount> names = {"Default"};
};
std::array<std::string, Layers::kCount>& Names() { return EngineContext::Current().Get<Table>().names; }
}  // namespace

void Layers::SetNames(const std::vector<std::string>& names) {
  auto& table = Names();
  // Slots past the end of the list are cleared, so no old name survives, and names beyond 32 are
  // ignored.
  for (int i = 0; i < kCount; ++i) table[i] = i < static_cast<int>(names.size()) ? names[i] : "";
}

int Layers::NameToLayer(const std::string& name) {
  // Without this, an empty name would match the first unnamed slot.
  if (name.empty()) return -1;
  auto& table = Names();
  for (int i = 0; i < kCount; ++i)
    if (table[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return layer >= 0 && layer < kCount ? Names()[layer] : std::string();
}

uint32_t Layers::GetMask(const std::vector<std::string>& names) {
  uint32_t mask = 0;
  for (auto& n : names) {
    int l = NameToLayer(n);
    // Unknown names add nothing. Names at layers 0 and 3 give 1 | 8 = 9.
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

uint32_t Layers::GetMask(std::initializer_list<std::string> names) {
  return GetMask(std::vector<std::string>(names));
}

}  // namespace wg
