/*
 * Keeps one process-wide table from type name to factory, filled by Register and read by the other
 * calls.
 */
#include "engine/runtime/ComponentRegistry.h"

#include <map>

#include "engine/runtime/Component.h"

namespace wg {
namespace {
std::map<std::string, ComponentRegistry::Factory>& Table() {
  // Built on first use, so static initialisers in other source files can register in whatever
  // order they run.
  static std::map<std::string, ComponentRegistry::Factory> table;
  return table;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& name, Factory factory) {
  // The first registration of a name wins; a repeat changes nothing and returns false.
  return Table().emplace(name, std::move(factory)).second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& name) { return Table().count(name) != 0; }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (auto& [n, f] : Table()) names.push_back(n);
  return names;
}

}  // namespace wg
