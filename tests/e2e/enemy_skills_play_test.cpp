// Level1 on the real binary: the hero fights his way along the level, a few steps at a time,
// through groups whose enemies use their skills on him. No effect template is missing, and no
// enemy stays in a skill: every one ends by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

using namespace wg::test;
using nlohmann::json;

namespace {

constexpr int kEvery = 15;  // frames between dumps
constexpr int kLast = 1800;

std::string DumpName(int frame) {
  std::ostringstream s;
  s << "d" << frame << ".json";
  return s.str();
}

// Walk for 40 frames, then strike for 100 (J, every sixth press a K), and again.
std::string AdvanceScript() {
  std::ostringstream s;
  for (int f = 10; f < kLast; f += 140) {
    s << f << " down D\n" << f + 40 << " up D\n";
    for (int k = 0; k < 6; ++k) {
      const char* key = k == 5 ? "K" : "J";
      s << f + 45 + 14 * k << " down " << key << "\n" << f + 47 + 14 * k << " up " << key << "\n";
    }
  }
  return s.str();
}

// The attack index of every living enemy, by its path; a Vatlings riding the hero counts as
// in its skill.
void Enemies(const json& objects, const std::string& path, bool onHero, std::map<std::string, int>& attacks) {
  for (const json& o : objects) {
    const std::string here = path + "/" + o["name"].get<std::string>();
    const json& c = o["components"];
    if (c.contains("EnemyDamage") && !c["EnemyHealth"]["IsDead"].get<bool>())
      attacks[here] = onHero ? 3 : c["EnemyDamage"]["CurrentAttack"].get<int>();
    Enemies(o["children"], here, onHero || c.contains("HealthManager"), attacks);
  }
}

TEST(EnemySkillsPlay, EnemiesUseTheirSkillsAndEveryOneEnds) {
  ScratchDir dir;
  dir.Write("advance.txt", AdvanceScript());
  std::ostringstream args;
  args << "--headless --seed 1 --level 1 --frames " << kLast + 10 << " --input advance.txt";
  for (int f = kEvery; f <= kLast; f += kEvery) args << " --dump-at " << f << ":" << DumpName(f);
  RunResult r = RunGame(dir, args.str());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("no template named"), std::string::npos) << r.output;

  std::map<std::string, int> inSkill;  // dumps in a row each enemy has spent in one skill
  int longest = 0, skills = 0;
  for (int f = kEvery; f <= kLast; f += kEvery) {
    json d = json::parse(ReadFile(dir / DumpName(f)));
    std::map<std::string, int> attacks;
    Enemies(d["objects"], "", false, attacks);
    for (const auto& [who, attack] : attacks) {
      inSkill[who] = attack >= 3 ? inSkill[who] + 1 : 0;
      longest = std::max(longest, inSkill[who]);
      skills += attack >= 3;
    }
  }
  EXPECT_GT(skills, 0) << "they use their skills";
  EXPECT_LE(longest * kEvery, 6 * 60) << "an enemy stayed in a skill for " << longest * kEvery << " frames";
}

}  // namespace
