// Level1 on the real binary: the hero stands at the edge of the second group, in its zone but
// out of reach of its blades, so its enemies fire their skills at him. Their skill effects appear, no effect template is missing, and no enemy
// stays in a skill: every one ends by itself.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/DumpQuery.h"
#include "support/RunBinary.h"

using namespace wg::test;
using nlohmann::json;

namespace {

constexpr int kEvery = 30;  // frames between dumps
constexpr int kLast = 1170;

std::string DumpName(int frame) {
  std::ostringstream s;
  s << "d" << frame << ".json";
  return s.str();
}

void Enemies(const json& objects, const std::string& path, std::map<std::string, int>& attacks) {
  for (const json& o : objects) {
    const std::string here = path + "/" + o["name"].get<std::string>();
    const json& c = o["components"];
    if (c.contains("EnemyDamage") && !c["EnemyHealth"]["IsDead"].get<bool>())
      attacks[here] = c["EnemyDamage"]["CurrentAttack"].get<int>();
    Enemies(o["children"], here, attacks);
  }
}

TEST(EnemySkillsPlay, EnemiesFireTheirSkillsAndEveryOneEnds) {
  ScratchDir dir;
  dir.Write("stand.txt", "10 down D\n142 up D\n");
  std::ostringstream args;
  args << "--headless --seed 1 --level 1 --frames " << kLast + 10 << " --input stand.txt";
  for (int f = kEvery; f <= kLast; f += kEvery) args << " --dump-at " << f << ":" << DumpName(f);
  RunResult r = RunGame(dir, args.str());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("no template named"), std::string::npos) << r.output;

  std::map<std::string, int> inSkill;  // dumps in a row each enemy has spent in one skill
  int longest = 0, skillEffects = 0, hits = 0, lastHealth = -1;
  for (int f = kEvery; f <= kLast; f += kEvery) {
    json d = json::parse(ReadFile(dir / DumpName(f)));
    std::map<std::string, int> attacks;
    Enemies(d["objects"], "", attacks);
    for (const auto& [who, attack] : attacks) {
      inSkill[who] = attack >= 3 ? inSkill[who] + 1 : 0;
      longest = std::max(longest, inSkill[who]);
    }
    skillEffects += CountObjects(d["objects"], [](const json& o) {
      return o["name"] == "Vang xoay 2(Clone)" || o["name"] == "Husk Skill(Clone)" || o["name"] == "Tia xanh kill 3(Clone)";
    });
    const json* hero = FindObject(d["objects"], [](const json& o) { return o["components"].contains("HealthManager"); });
    ASSERT_NE(hero, nullptr);
    const int health = (*hero)["components"]["HealthManager"]["CurrentHealth"].get<int>();
    hits += lastHealth >= 0 && health < lastHealth;
    lastHealth = health;
  }
  EXPECT_GT(skillEffects, 0) << "their skills show";
  EXPECT_LE(longest * kEvery, 6 * 60) << "an enemy stayed in a skill for " << longest * kEvery << " frames";
  EXPECT_GT(hits, 0) << "the shots reach the hero";
}

}  // namespace
