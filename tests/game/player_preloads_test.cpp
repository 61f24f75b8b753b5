// The heroes' preload lists: the shipped file reads and names only effects that exist, and a
// bad one is refused with its file, JSON path and reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Templates.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/player/HeroPreloads.h"
#include "tests/support/CaseName.h"
#include "tests/support/Common.h"

using namespace wg;

namespace {

namespace fs = std::filesystem;
using wg::test::kRepoAssets;

// Checks the preload lists from both sides: the real file is loaded against the repository's
// assets and every listed effect is resolved to a template, then small broken documents go through
// the parser one by one. The first part changes process-wide asset roots, so it saves them and
// puts them back; the second needs no assets, as it parses text held in the table.
TEST(HeroPreloadsFile, EveryListedEffectHasATemplateAndEveryFormAList) {
  const fs::path oldSource = wg::AssetPaths::Source(), oldGenerated = wg::AssetPaths::Generated();
  wg::AssetPaths::SetRoots(kRepoAssets, "no-generated");
  // Templates are cached, so the cache is emptied after the roots change and again before they are
  // restored; otherwise one root's templates could answer for the other.
  wg::Templates::Clear();
  ASSERT_TRUE(wg::PhysicsSettings::Load());  // the layers the templates name
  const HeroPreloads p = HeroPreloads::Load();
  for (const char* list : {"ascKairo", "ascTobin", "ascRysen", "ascHarrow", "ascbReltar", "ascMiraxo", "EnemySkills"}) {
    EXPECT_FALSE(p.List(list).empty()) << list;
    for (const std::string& fx : p.List(list))
      EXPECT_NE(wg::Templates::Load("Effects/" + fx), nullptr) << list << ": " << fx;
  }
  // Forms may share a list: AscbKairo uses that of ascKairo. A form without one gets an empty
  // name, and an unknown list reads as empty instead of throwing.
  EXPECT_EQ(p.ListOf("AscbKairo"), "ascKairo");
  EXPECT_EQ(p.ListOf("Asc3Miraxo"), "ascMiraxo");
  EXPECT_EQ(p.ListOf("AscMiraxo"), "");
  EXPECT_TRUE(p.List("nothing").empty());
  wg::Templates::Clear();
  wg::AssetPaths::SetRoots(oldSource, oldGenerated);
}

// One broken document, the JSON path expected in the error and a fragment of its reason. An empty
// path means the document's root, and list positions count from zero, so the 3 in ["Dan", 3] is at
// /1.
struct BadPreloads {
  const char* name;
  const char* text;
  const char* where;
  const char* what;
};

std::string BadName(const ::testing::TestParamInfo<BadPreloads>& i) { return wg::test::NamePart(i.param.name); }

class HeroPreloadsRefuse : public ::testing::TestWithParam<BadPreloads> {};

TEST_P(HeroPreloadsRefuse, NamesThePlaceAndTheReason) {
  const BadPreloads& c = GetParam();
  try {
    // The text must be valid JSON: a syntax error would throw the library's own exception, which
    // the handler below does not catch.
    HeroPreloads::Parse(nlohmann::json::parse(c.text), "hero-preloads.json");
    FAIL() << "accepted";
  } catch (const wg::AssetError& e) {
    EXPECT_EQ(e.Where(), c.where) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
  }
}

// Apart from its one defect each document should be acceptable, which is why later rows carry an
// empty EnemySkills list: without it they would stop at the missing-list check.
INSTANTIATE_TEST_SUITE_P(
    Data, HeroPreloadsRefuse,
    ::testing::Values(BadPreloads{"NoLists", R"({"forms": {}})", "", "needs \"lists\""},
                      BadPreloads{"NoEveryHeroList", R"({"lists": {}, "forms": {}})", "/lists", "every hero loads"},
                      BadPreloads{"ListNotAList", R"({"lists": {"EnemySkills": "Dan"}, "forms": {}})",
                                  "/lists/EnemySkills", "expected a list"},
                      BadPreloads{"EffectNotAName", R"({"lists": {"EnemySkills": ["Dan", 3]}, "forms": {}})",
                                  "/lists/EnemySkills/1", "expected a name"},
                      BadPreloads{"EffectLeavesTheFolder", R"({"lists": {"EnemySkills": ["../x"]}, "forms": {}})",
                                  "/lists/EnemySkills/0", "leave"},
                      BadPreloads{"UnknownForm",
                                  R"({"lists": {"EnemySkills": []}, "forms": {"AscNobody": "EnemySkills"}})",
                                  "/forms/AscNobody", "not a hero form"},
                      BadPreloads{"FormWithoutItsList",
                                  R"({"lists": {"EnemySkills": []}, "forms": {"AscKairo": "ascKairo"}})",
                                  "/forms/AscKairo", "no list is named \"ascKairo\""},
                      BadPreloads{"UnknownKey", R"({"lists": {"EnemySkills": []}, "forms": {}, "form": 1})", "",
                                  "unknown key \"form\""}),
    BadName);

}  // namespace
