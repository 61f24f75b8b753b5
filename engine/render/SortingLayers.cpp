/*
 * Keeps the layer table in the engine context and turns names into draw positions. The table is
 * filled from RenderSettings on first use unless SetNames came first; a later
 * RenderSettings::Reload() leaves it as it is.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <ostream>

#include "engine/render/RenderSettings.h"
#include "engine/runtime/EngineContext.h"

namespace wg {
namespace {

struct Table {
  uint64_t generation = 1;
  std::vector<std::string> names;
  int defaultIndex = 0;
  bool set = false;
};

Table& T() { return EngineContext::Current().Get<Table>(); }

void Apply(std::vector<std::string> names) {
  Table& t = T();
  t.names = std::move(names);
  auto it = std::find(t.names.begin(), t.names.end(), "Default");
  // IndexOf needs "Default" as its fallback, so it goes in at the back when absent: {"A", "B"}
  // becomes Default, A, B, and A moves to 1.
  if (it == t.names.end()) {
    t.names.insert(t.names.begin(), "Default");
    it = t.names.begin();
  }
  t.defaultIndex = static_cast<int>(it - t.names.begin());
  t.set = true;
  // Generations stay above 0, the value a SortingLayerName holds while its place is unknown, so
  // its first Index() does the lookup.
  ++t.generation;
}

const Table& Loaded() {
  if (!T().set) Apply(RenderSettings::Get().sortingLayers);
  return T();
}

}  // namespace

void SortingLayers::SetNames(std::vector<std::string> backToFront) { Apply(std::move(backToFront)); }

const std::vector<std::string>& SortingLayers::Names() { return Loaded().names; }

int SortingLayers::IndexOf(std::string_view name) {
  const Table& t = Loaded();
  for (size_t i = 0; i < t.names.size(); ++i)
    if (t.names[i] == name) return static_cast<int>(i);
  return t.defaultIndex;
}

uint64_t SortingLayers::Generation() { return Loaded().generation; }

int SortingLayerName::Index() const {
  const uint64_t now = SortingLayers::Generation();
  if (generation_ == now) return index_;
  index_ = SortingLayers::IndexOf(name_);
  generation_ = now;
  return index_;
}

std::ostream& operator<<(std::ostream& os, const SortingLayerName& name) { return os << name.str(); }

}  // namespace wg
