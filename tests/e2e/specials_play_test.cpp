// Each hero, in Level1 beside its first enemy group, fires attacks 3, 4 and 5 in both of its
// forms with only an input script: every attack starts in the expected form, ends by itself
// with the clock, the field and the hero's guard back to normal, and the hero walks on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/CaseName.h"
#include "support/DumpQuery.h"
#include "support/RunBinary.h"

using namespace wg::test;
using nlohmann::json;

namespace {

constexpr int kChargePerFrame = 8;
constexpr int kGap = 460;  // frames from a press to the next: the longest special ends well inside

// One press of an attack key and what it should start; the frame also names the two dumps taken
// around it.
struct Press {
  int frame;
  char key;     // 'K' or 'L'
  int attack;   // 3, 4 or 5
  int form;     // 1 or 2
};

struct Plan {
  std::string script;
  std::vector<Press> presses;
  int end = 0;
};

json HeroTemplate(const std::string& hero) {
  std::ifstream in(std::filesystem::path(WG_TEST_FIXTURES) / ".." / ".." / "assets" / "templates" / (hero + ".json"));
  return json::parse(in);
}

// The fallback is static because a reference to it leaves the function. A hero without the
// component reads as an empty object, and MakePlan then uses its default costs.
const json& ComponentOf(const json& tmpl, const std::string& type) {
  for (const json& c : tmpl["components"])
    if (c["type"] == type) return c;
  static const json none = json::object();
  return none;
}

// Form 2 while the bar is full: 3, 3, 4 and 5, charging back to full after each. Two more
// ultimates drop the bar under half (form 1), then 3, 3, 4 and 5 again, charging only what
// each costs so the bar never fills and the form holds.
Plan MakePlan(const json& power) {
  // Indexed by attack number less one, so five entries are needed. By default attacks 3, 4 and 5
  // cost 150, 250 and 400. Attack 5 must cost something, or the loop that drains the bar would not
  // end.
  const std::vector<int> cost = power.value("MinusPowers", std::vector<int>{0, 0, 150, 250, 400});
  const int total = power.value("TotalPower", 1000);
  Plan p;
  std::ostringstream s;
  int f = 30, bar = total, kCount = 0;
  auto charge = [&](int frames) {
    if (frames <= 0) return;
    s << f << " down I\n" << f + frames << " up I\n";
    bar = std::min(total, bar + frames * kChargePerFrame);
    f += frames + 12;
  };
  auto press = [&](char key) {
    int attack = 5;
    // Every third K is attack 4 and starts the count again; an L in between leaves the count
    // alone.
    if (key == 'K') attack = ++kCount > 2 ? 4 : 3;
    if (attack == 4) kCount = 0;
    // Form 2 holds while the bar is above half, but once in form 1 only a completely full bar
    // brings it back. The form is settled before the cost comes off: at 600 of 1000 the press is
    // still form 2, and leaves 200.
    const int form = bar > total / 2 && (p.presses.empty() || p.presses.back().form == 2 || bar == total) ? 2 : 1;
    p.presses.push_back({f, key, attack, form});
    s << f << " down " << key << "\n" << f + 2 << " up " << key << "\n";
    bar -= cost[static_cast<size_t>(attack - 1)];
    f += kGap;
  };
  for (char key : {'K', 'K', 'K', 'L'}) {
    press(key);
    charge((total - bar + kChargePerFrame - 1) / kChargePerFrame + 2);
  }
  while (bar > total / 2) press('L');
  for (char key : {'K', 'K', 'K', 'L'}) {
    const int need = cost[static_cast<size_t>(key == 'L' ? 4 : (kCount == 2 ? 3 : 2))];
    if (bar < need) charge((need - bar + kChargePerFrame - 1) / kChargePerFrame + 1);
    press(key);
  }
  s << f << " down D\n" << f + 40 << " up D\n";
  p.end = f + 60;
  p.script = s.str();
  return p;
}

// Looks for a component, as the object's name differs from hero to hero. The result refers into
// the dump, so the dump must stay in a named variable while it is used.
const json& HeroIn(const json& dump) {
  const json* hero = FindObject(dump["objects"], [](const json& o) { return o["components"].contains("HealthManager"); });
  static const json none = json::object();
  EXPECT_NE(hero, nullptr);
  return hero ? *hero : none;
}

class SpecialsPlay : public ::testing::TestWithParam<std::string> {};

TEST_P(SpecialsPlay, EveryFormFiresItsThreeSpecialsAndEachEndsWithTheHeroFree) {
  const std::string hero = GetParam();
  const json tmpl = HeroTemplate(hero);
  const json& config = ComponentOf(tmpl, "Config");
  const Plan plan = MakePlan(ComponentOf(tmpl, "PowerManager"));

  ScratchDir dir;
  std::filesystem::create_directories(dir / "profile");
  dir.Write("profile/profile.json", json{{"version", 1}, {"values", {{"CurrentCharacter", {{"string", hero}}}}}}.dump());
  dir.Write("play.txt", plan.script);
  std::string args = "--headless --seed 3 --level 1 --input play.txt --frames " + std::to_string(plan.end) +
                     " --dump-state end.json";
  for (const Press& p : plan.presses) {
    // Four frames after the press the attack should be running; the second dump falls four frames
    // before the next scripted key. For the press at 30 these are frames 34 and 486.
    args += " --dump-at " + std::to_string(p.frame + 4) + ":in" + std::to_string(p.frame) + ".json";
    args += " --dump-at " + std::to_string(p.frame + kGap - 4) + ":out" + std::to_string(p.frame) + ".json";
  }
  RunResult r = RunGame(dir, args);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("no template named"), std::string::npos) << r.output;

  std::set<std::pair<int, int>> done;  // (form, attack)
  float x = 0;
  for (const Press& p : plan.presses) {
    SCOPED_TRACE("frame " + std::to_string(p.frame) + " attack " + std::to_string(p.attack));
    const json in = json::parse(ReadFile(dir / ("in" + std::to_string(p.frame) + ".json")));
    const json& h = HeroIn(in)["components"];
    EXPECT_EQ(h["Attacks"]["character"], config[p.form == 1 ? "Character1" : "Character2"]);
    EXPECT_EQ(h["Controller"]["CurrentAttack"], p.attack) << "the special did not start";
    const json out = json::parse(ReadFile(dir / ("out" + std::to_string(p.frame) + ".json")));
    const json& o = HeroIn(out)["components"];
    EXPECT_EQ(o["Controller"]["CurrentAttack"], 0) << "the special never ended";
    EXPECT_EQ(out["time_scale"], 1.0);
    EXPECT_EQ(out["library"]["IsPause"], false);
    EXPECT_EQ(o["HealthManager"]["OnLockHealth"], false);
    EXPECT_EQ(o["HealthManager"]["BreakKnock"], false);
    EXPECT_EQ(o["Animator"]["speed"], 1.0);
    // Only attacks seen to start count, so the check after the loop also catches a plan whose
    // costs left out a form or an attack.
    if (h["Controller"]["CurrentAttack"] == p.attack) done.insert({p.form, p.attack});
    // After the loop this holds the place where the last special left the hero, from which the
    // closing walk is measured.
    x = HeroIn(out)["position"][0].get<float>();
  }
  for (int form : {1, 2})
    for (int attack : {3, 4, 5}) EXPECT_TRUE(done.count({form, attack})) << "form " << form << " attack " << attack;

  const json end = json::parse(ReadFile(dir / "end.json"));
  EXPECT_EQ(HeroIn(end)["components"]["HealthManager"]["IsDead"], false);
  EXPECT_GT(end["library"]["Totalkill"].get<int>(), 0) << "the specials killed nothing";
  EXPECT_GT(HeroIn(end)["position"][0].get<float>(), x + 1) << "the hero walks on";
}

INSTANTIATE_TEST_SUITE_P(EveryHero, SpecialsPlay,
                         ::testing::Values("Asc Kairo", "Asc Rysen", "Asc Tobin", "Asc Reltar", "Asc Harrow",
                                           "Asc Kairo Blue", "Asc Zephon", "Asc Miraxo"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return NamePart(i.param); });

}  // namespace
