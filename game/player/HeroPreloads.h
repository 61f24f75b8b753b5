#pragma once
// The effects each hero preloads, read from assets/hero-preloads.json: named lists of effect
// templates, and which list a hero's transformed form picks. Every hero loads "EnemySkills".
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wg {

class HeroPreloads {
 public:
  static constexpr const char* kFile = "hero-preloads.json";
  static constexpr const char* kEveryHero = "EnemySkills";

  // The lists of the current assets folders, read at first use and again when the folders
  // change. A bad file is logged once and reads as no lists.
  static const HeroPreloads& Current();
  // Throws wg::AssetError naming the file, the JSON path and the fault.
  static HeroPreloads Load();
  static HeroPreloads Parse(const nlohmann::json& doc, const std::string& file);

  // The list of this name; empty when there is none.
  const std::vector<std::string>& List(std::string_view name) const;
  // The name of the list a transformed form picks; "" for a form without one.
  std::string ListOf(std::string_view form) const;

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> lists_;
  std::map<std::string, std::string, std::less<>> forms_;
};

}  // namespace wg
