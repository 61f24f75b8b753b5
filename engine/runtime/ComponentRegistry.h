#pragma once
// Name-to-factory registry: level data and templates build components by type name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wg {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static bool Register(const std::string& name, Factory factory);
  static std::unique_ptr<Component> Create(const std::string& name);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
};

}  // namespace wg
