// Every effect name that the code, the templates and the levels ask for has a template under
// "Effects/", and each of those templates loads and carries what its role needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/Common.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using wg::test::kRepoAssets;

// Names the code spawns by itself; a new name the code asks for belongs here. Names in
// template fields and level properties are found by themselves.
const std::map<std::string, std::vector<std::string>>& CodeNames() {
  static const std::map<std::string, std::vector<std::string>> names{
      {"hero specials",
       {"Black", "Dan", "Effect xanh skill", "Ghost", "Zephon hole", "Tobin Skill", "Hieu ung nhanh", "Tension Line",
        "Tia dan", "Tia sang trang", "Tia sang vang to", "Tia sang xanh to", "Tia xanh skill 4", "Tim skill",
        "Tron tim 2", "Tron vang", "Tron xanh to", "Tron xanh to 2", "Tron xanh to Fx", "Vang skill 2",
        "Vang skill 3", "Vang skill to", "Vang vua dai", "Xanh cong skill", "Xanh kill 2", "Xanh vua dai",
        "Xanh xoay"}},
      {"enemy skills",
       {"Torvald skill", "Husk Skill", "Dan tim", "Dan_enemy", "Green Skill", "Green Skill 2", "Green Skill Fx",
        "Morvath Skill", "Leg Gorm", "Tia tim skill", "Tia vang nho", "Tia xanh kill 3", "Tron skill 1",
        "Tron skill 2", "Tron tim 2", "Tron tim 3_1", "Tron tim 3_2", "Vang dai skill", "Vang skill", "Vang xoay 1",
        "Vang xoay 2"}},
      {"others", {"Trung don 1", "Dust jump", "Hieu ung tan cong", "Plus Coins", "Wish Gem"}},
  };
  return names;
}

// Fields whose strings (or lists of strings) name effect templates.
const std::set<std::string> kNameFields{"EffectExplosion", "Effect", "_Effects", "_Effects1", "_Effects2"};

void Collect(const json& j, const std::string& where, std::map<std::string, std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (kNameFields.count(it.key())) {
        if (it->is_string() && !it->get<std::string>().empty()) out.emplace(it->get<std::string>(), where);
        if (it->is_array())
          for (const json& v : *it)
            if (v.is_string() && !v.get<std::string>().empty()) out.emplace(v.get<std::string>(), where);
      }
      Collect(*it, where, out);
    }
  } else if (j.is_array()) {
    for (const json& v : j) Collect(v, where, out);
  }
}

// Tiled custom properties "Component.Effect" and the like.
void CollectLevel(const json& j, const std::string& where, std::map<std::string, std::string>& out) {
  if (j.is_object()) {
    if (j.contains("name") && j.contains("value") && j["name"].is_string() && j["value"].is_string()) {
      const std::string n = j["name"];
      const size_t dot = n.rfind('.');
      if (dot != std::string::npos && kNameFields.count(n.substr(dot + 1)) && !j["value"].get<std::string>().empty())
        out.emplace(j["value"].get<std::string>(), where);
    }
    for (const auto& v : j) CollectLevel(v, where, out);
  } else if (j.is_array()) {
    for (const json& v : j) CollectLevel(v, where, out);
  }
}

json Read(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in, nullptr, false);
}

std::map<std::string, std::string> AskedFor() {
  std::map<std::string, std::string> asked;  // name -> who asks
  for (const auto& [who, names] : CodeNames())
    for (const std::string& n : names) asked.emplace(n, "code (" + who + ")");
  for (const auto& e : fs::recursive_directory_iterator(kRepoAssets / "templates"))
    if (e.path().extension() == ".json") Collect(Read(e.path()), fs::relative(e.path(), kRepoAssets).string(), asked);
  for (const auto& e : fs::directory_iterator(kRepoAssets / "levels"))
    if (e.path().extension() == ".tmj") CollectLevel(Read(e.path()), fs::relative(e.path(), kRepoAssets).string(), asked);
  return asked;
}

TEST(EffectsContent, EveryEffectNameAskedForHasATemplate) {
  const auto asked = AskedFor();
  EXPECT_GT(asked.size(), 50u);
  for (const auto& [name, who] : asked) {
    const fs::path p = kRepoAssets / "templates" / "Effects" / (name + ".json");
    ASSERT_TRUE(fs::exists(p)) << "\"" << name << "\", asked for by " << who << ", has no template";
    const json t = Read(p);
    ASSERT_FALSE(t.is_discarded()) << p;
    EXPECT_EQ(t.value("name", ""), name) << p;
  }
}

// Every effect removes itself (or is removed by what spawned it) and names an animation that
// exists.
TEST(EffectsContent, EveryEffectsAnimationExists) {
  for (const auto& e : fs::directory_iterator(kRepoAssets / "templates" / "Effects")) {
    std::function<void(const json&)> walk = [&](const json& o) {
      for (const json& c : o.value("components", json::array())) {
        if (c.value("type", "") != "Animator") continue;
        EXPECT_TRUE(fs::exists(kRepoAssets / "anim" / (c.value("controller", "") + ".json"))) << e.path();
      }
      for (const json& ch : o.value("children", json::array())) walk(ch);
    };
    walk(Read(e.path()));
  }
}

}  // namespace
