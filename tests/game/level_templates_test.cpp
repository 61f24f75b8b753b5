// The level object templates carry what their components need: a trigger to be entered,
// the partners they look up on their own object, and the effects they spawn.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/level/CampFire.h"
#include "game/level/RockMove.h"
#include "game/level/ThemNgoc.h"
#include "game/level/Water.h"
#include "tests/game/level_world_fixture.h"

using namespace wg;

namespace {

// Loads object templates by path and checks their make-up without running a frame. A table pairs
// each template with the component it exists for, and one shared test looks for that component and
// a trigger. A separate test covers what the table cannot express: partner components on the same
// object, child objects, the number of colliders and the effects that get spawned. Both work on
// the loaded templates themselves, not on copies placed in a scene.
struct TemplateCase {
  const char* name;
  const char* component;  // the one the template is for
};

class LevelTemplates : public level_test::LevelWorld, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(LevelTemplates, LoadWithTheirComponentAndATrigger) {
  const TemplateCase& c = GetParam();
  const wg::GameObject* t = wg::Templates::Load(c.name);
  ASSERT_NE(t, nullptr) << c.name;
  // The component is looked up by its name as text, which lets one test body serve types that have
  // no common template argument.
  EXPECT_NE(t->GetComponentByName(c.component), nullptr);
  // The manager is called by other objects and not entered, so it is the one entry that needs no
  // collider.
  if (std::string(c.component) == "OptimizationManager") return;
  // Asking for the base class accepts a collider of whatever shape. Where an object has several,
  // as Level/RockMove does, the one returned here has to be the trigger.
  const auto* trigger = t->GetComponent<wg::Collider2D>();
  ASSERT_NE(trigger, nullptr) << "something must enter it";
  EXPECT_TRUE(trigger->isTrigger());
}

// A component may appear under more than one path, as Wishgem and Bird do; each path is a template
// of its own and can lose its parts separately.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelTemplates,
    ::testing::Values(TemplateCase{"Level/Wishgem", "Wishgem"}, TemplateCase{"Effects/Wish Gem", "Wishgem"},
                      TemplateCase{"Level/Vitaseed", "Vitaseed"}, TemplateCase{"Level/VitaseedRed", "VitaseedRed"},
                      TemplateCase{"Level/SavePoint", "SavePoint"}, TemplateCase{"Level/CampFire", "CampFire"},
                      TemplateCase{"Level/Water", "Water"}, TemplateCase{"Level/CheckDead", "CheckDead"},
                      TemplateCase{"Level/RockMove", "RockMove"}, TemplateCase{"Level/Rocks", "Rocks"},
                      TemplateCase{"Level/Steps", "Steps"}, TemplateCase{"Level/Optimization", "Optimization"},
                      TemplateCase{"Level/CallOp", "CallOp"}, TemplateCase{"Level/OpenObjs", "OpenObjs"},
                      TemplateCase{"Level/BigOptimization", "BigOptimization"},
                      TemplateCase{"Level/OptimizationManager", "OptimizationManager"},
                      TemplateCase{"Enemies/Bird", "Bird"}, TemplateCase{"Enemies/Bird Right", "Bird"}),
    [](const auto& info) {
      // GoogleTest does not accept slashes or spaces in a case name, so "Enemies/Bird Right"
      // becomes "Enemies_Bird_Right". Two paths that differ only in those characters would clash.
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == '/' || ch == ' ') ch = '_';
      return n;
    });

class LevelTemplateParts : public level_test::LevelWorld {};

TEST_F(LevelTemplateParts, PartnersAndSpawnedEffectsAreThere) {
  const wg::GameObject* steps = wg::Templates::Load("Level/Steps");
  ASSERT_NE(steps, nullptr);
  EXPECT_NE(steps->GetComponent<ThemNgoc>(), nullptr) << "an arena drops its gem through its ThemNgoc";
  ASSERT_GE(steps->ChildCount(), 2u);
  // A wall that is already active in the template would stand before the hero has entered, so each
  // child has to start switched off.
  for (size_t i = 0; i < steps->ChildCount(); ++i) EXPECT_FALSE(steps->Child(i)->ActiveSelf()) << "walls rise on entry";

  const wg::GameObject* water = wg::Templates::Load("Level/Water");
  ASSERT_NE(water, nullptr);
  EXPECT_NE(water->GetComponent<CampFire>(), nullptr) << "the water switches the fire on its own object";
  EXPECT_GE(water->ChildCount(), 1u) << "and its visuals, the children";

  const wg::GameObject* rock = wg::Templates::Load("Level/RockMove");
  ASSERT_NE(rock, nullptr);
  // The count is exact: a missing box fails here, and so does an extra one.
  EXPECT_EQ(rock->GetComponents<wg::BoxCollider2D>().size(), 2u);

  // These are found by path at run time, so a renamed effect would still compile; loading them
  // here brings the mistake to light.
  for (const char* effect : {"Effects/Wish Gem", "Effects/Hieu ung tan cong", "Effects/Trung don 1"})
    EXPECT_NE(wg::Templates::Load(effect), nullptr) << effect;
}

}  // namespace
