#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/DumpQuery.h"
#include "support/RunBinary.h"
#include "tests/support/Common.h"

using namespace wg::test;
using nlohmann::json;

namespace {

const json* NamedObject(const json& dump, const std::string& name) {
  return FindObject(dump["objects"], name);
}

const json& HeroOf(const json& dump) {
  const json* hero = FindObject(dump["objects"], [](const json& o) { return o["components"].contains("HealthManager"); });
  EXPECT_NE(hero, nullptr) << "no hero in the dump";
  static const json none = json::object();
  return hero ? *hero : none;
}

const json& HeroHealth(const json& dump) { return HeroOf(dump)["components"]["HealthManager"]; }

int CountEnemies(const json& objects) {
  return CountObjects(objects, [](const json& o) { return o["components"].contains("Enemy"); });
}

// Walk right into the first group, then strike: J every 12 frames, every sixth press a K.
std::string FightScript() {
  std::ostringstream s;
  s << "10 down D\n60 up D\n";
  int press = 0;
  for (int f = 65; f < 1100; f += 12, ++press) {
    const char* key = press % 6 == 5 ? "K" : "J";
    s << f << " down " << key << "\n" << f + 2 << " up " << key << "\n";
  }
  return s.str();
}

// The hero clears the first group with combos and skills: every enemy of it is gone, the kills
// are counted, the coins they dropped reach the saved profile and the hero lives.
TEST(CombatPlay, HeroClearsTheFirstGroupAndBanksItsCoins) {
  ScratchDir dir;
  dir.Write("fight.txt", FightScript());
  RunResult r = RunGame(dir, "--headless --seed 1 --level 1 --frames 1200 --input fight.txt "
                             "--dump-at 5:start.json --dump-at 1150:end.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  json start = Dump(dir, "start.json");
  json end = Dump(dir, "end.json");

  const json* groupAtStart = NamedObject(start, "Enemies 1");
  ASSERT_NE(groupAtStart, nullptr);
  const int groupSize = CountEnemies((*groupAtStart)["children"]);
  ASSERT_GT(groupSize, 0);
  const json* groupAtEnd = NamedObject(end, "Enemies 1");
  ASSERT_NE(groupAtEnd, nullptr);
  EXPECT_EQ(CountEnemies((*groupAtEnd)["children"]), 0);

  // A Vatlings that reaches the hero blows up on him instead of dying: not every one is a kill.
  EXPECT_GT(end["library"]["Totalkill"].get<int>(), 0);
  const int coins = end["library"]["TotalCoins"].get<int>();
  EXPECT_GT(coins, 0);
  json profile = json::parse(ReadFile(dir / "profile" / "profile.json"));
  EXPECT_EQ(profile["values"]["Coins"]["int"].get<int>(), coins);

  EXPECT_EQ(HeroHealth(end)["IsDead"], false);
  EXPECT_EQ(HeroHealth(end)["TotalHeart"].get<int>(), HeroHealth(start)["TotalHeart"].get<int>());
  // The presses were paid for out of the power bar.
  const json& power = HeroOf(end)["components"]["PowerManager"];
  EXPECT_LT(power["CurrentPower"].get<int>(), power["TotalPower"].get<int>());
}

// The hero walks into the second group after every revival and stands there: the third death
// empties the hearts and shows the lose menu.
TEST(CombatPlay, ThreeDeathsInsideAGroupShowTheLoseMenu) {
  ScratchDir dir;
  dir.Write("die.txt", "10 down D\n175 up D\n1210 down D\n1375 up D\n2410 down D\n2575 up D\n");
  RunResult r = RunGame(dir, "--headless --seed 1 --level 1 --frames 3700 --input die.txt "
                             "--dump-at 1150:first.json --dump-at 3650:end.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  json first = Dump(dir, "first.json");
  json end = Dump(dir, "end.json");

  // One life gone and revived by the first check.
  EXPECT_EQ(HeroHealth(first)["TotalHeart"].get<int>(), 2);
  EXPECT_EQ(HeroHealth(first)["IsDead"], false);

  const json& hm = HeroHealth(end);
  EXPECT_TRUE(hm["TotalHeart"].get<int>() == 0 || hm["IsDead"].get<bool>()) << hm.dump();
  const json* info = NamedObject(end, "Information");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ((*info)["active"], true);
  const json* lose = FindObject((*info)["children"], "Lose Menu");
  ASSERT_NE(lose, nullptr);
  EXPECT_EQ((*lose)["active"], true);
}

// A hero who stops on the ground between the first two groups is still fought: the zones of
// the two groups meet there, so the second group's fighters reach him and he keeps losing health.
TEST(CombatPlay, HeroBetweenTheFirstTwoGroupsIsStillFought) {
  ScratchDir dir;
  dir.Write("stand.txt", "10 down D\n136 up D\n");
  RunResult r = RunGame(dir, "--headless --seed 1 --level 1 --frames 1000 --input stand.txt "
                             "--dump-at 5:start.json --dump-at 200:arrived.json --dump-at 990:later.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  json start = Dump(dir, "start.json");
  json arrived = Dump(dir, "arrived.json");
  json later = Dump(dir, "later.json");
  // Where the groups stood before anyone moved: the last enemy of the first, the first of the second.
  auto xs = [&](const char* group) {
    std::vector<float> out;
    const json* g = NamedObject(start, group);
    if (g)
      for (const json& e : (*g)["children"])
        if (e["components"].contains("Enemy")) out.push_back(e["position"][0].get<float>());
    return out;
  };
  const std::vector<float> first = xs("Enemies 1"), second = xs("Enemies 2");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  const float x = HeroOf(arrived)["position"][0].get<float>();
  ASSERT_GT(x, *std::max_element(first.begin(), first.end())) << "the hero should stop past the first group";
  ASSERT_LT(x, *std::min_element(second.begin(), second.end())) << "the hero should stop short of the second group";
  EXPECT_LT(HeroHealth(later)["CurrentHealth"].get<int>(), HeroHealth(arrived)["CurrentHealth"].get<int>());
}

}  // namespace
