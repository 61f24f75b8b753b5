/*
 * Turns the preload JSON into two maps: effect lists by name, and the list name each hero form
 * uses. Parse checks the document while filling them, and Load and Current go through the shared
 * data-file helpers. A caller gets a form's list name from ListOf and passes it to List.
 */
#include "game/player/HeroPreloads.h"

#include <nlohmann/json.hpp>

#include "game/core/Characters.h"
#include "game/core/DataCheck.h"
#include "game/core/DataFile.h"

namespace wg {

using nlohmann::json;

HeroPreloads HeroPreloads::Parse(const json& doc, const std::string& file) {
  const DataCheck check(file);
  check.Object(doc, "");
  check.OnlyKeys(doc, {"lists", "forms"}, "");
  HeroPreloads out;
  const json& lists = check.Object(check.Member(doc, "lists", ""), "/lists");
  for (auto it = lists.begin(); it != lists.end(); ++it)
    out.lists_[it.key()] = check.Names(it.value(), "/lists/" + it.key());
  if (!out.lists_.count(kEveryHero))
    check.Fail("/lists", std::string("needs \"") + kEveryHero + "\", which every hero loads");
  // Forms are read after the lists because each form must name a list that is already in lists_.
  const json& forms = check.Object(check.Member(doc, "forms", ""), "/forms");
  for (auto it = forms.begin(); it != forms.end(); ++it) {
    const std::string where = "/forms/" + it.key();
    if (!CharactersFromName(it.key())) check.Fail(where, "\"" + it.key() + "\" is not a hero form");
    const std::string list = check.Name(it.value(), where);
    if (!out.lists_.count(list)) check.Fail(where, "no list is named \"" + list + "\"");
    out.forms_[it.key()] = list;
  }
  return out;
}

HeroPreloads HeroPreloads::Load() { return LoadDataFile<HeroPreloads>(); }

const HeroPreloads& HeroPreloads::Current() { return CurrentDataFile<HeroPreloads>(); }

const std::vector<std::string>& HeroPreloads::List(std::string_view name) const {
  // Static, so the reference returned for an unknown name stays valid after the call.
  static const std::vector<std::string> kNone;
  const auto it = lists_.find(name);
  return it == lists_.end() ? kNone : it->second;
}

std::string HeroPreloads::ListOf(std::string_view form) const {
  const auto it = forms_.find(form);
  return it == forms_.end() ? "" : it->second;
}

}  // namespace wg
