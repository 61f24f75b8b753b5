// A Vatlings that carries a wish gem and blows itself up on the hero leaves the gem behind:
// without it the level's seven gems could never all be found.
#include "game/level/ThemNgoc.h"
#include "tests/game/enemies_skill_stage.h"

using namespace wg;

using skill_stage::SkillStage;

namespace {

class CarrierTest : public SkillStage {};

int Gems(wg::Scene& scene) {
  int n = 0;
  scene.ForEachObject([&](wg::GameObject* go) {
    n += go->GetComponentByName("Wishgem") != nullptr && !go->IsDestroyed();
    return true;
  });
  return n;
}

TEST_F(CarrierTest, AVatlingsBlowingItselfUpDropsItsGem) {
  Stage("Vatlings");
  enemyObject->AddComponent<ThemNgoc>();
  ed->StartAttacks(1);
  ASSERT_TRUE(RunToEnd(6)) << "the ride and the blast end";
  EXPECT_FALSE(alive()) << "the Vatlings is gone";
  EXPECT_EQ(Gems(*scene_), 1) << "and its gem is there to collect";
  EXPECT_EQ(Library::Wishgem->size(), 1u);
}

}  // namespace
