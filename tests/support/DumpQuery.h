#pragma once
// Looking things up in the binary's state dumps: objects nest through "children".
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace wg::test {

// Depth-first search of a dump's object list for the first object that passes `pick`.
inline const nlohmann::json* FindObject(const nlohmann::json& objects,
                                        const std::function<bool(const nlohmann::json&)>& pick) {
  for (auto& o : objects) {
    if (pick(o)) return &o;
    if (const nlohmann::json* c = FindObject(o["children"], pick)) return c;
  }
  return nullptr;
}

inline const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& name) {
  return FindObject(objects, [&](const nlohmann::json& o) { return o["name"] == name; });
}

// How many objects at any depth pass `pick`.
inline int CountObjects(const nlohmann::json& objects, const std::function<bool(const nlohmann::json&)>& pick) {
  int n = 0;
  for (auto& o : objects) n += pick(o) + CountObjects(o["children"], pick);
  return n;
}

}  // namespace wg::test
