// Wish gems (collected, swallowed, dropped again), seeds and save points.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BigOptimization.h"
#include "game/level/OptimizationManager.h"
#include "game/level/SavePoint.h"
#include "game/level/ThemNgoc.h"
#include "game/level/Vitaseed.h"
#include "game/level/VitaseedRed.h"
#include "game/level/Wishgem.h"
#include "game/player/PowerManager.h"
#include "support/WavFile.h"
#include "tests/game/level_world_fixture.h"

using namespace wg;

namespace {

namespace fs = std::filesystem;
using wg::Vec2;

// Plays pickups and save points through stepped frames and checks what each leaves behind: a
// counter, a component on an enemy, health, power or a switched group. The tests put a hero or an
// enemy rig on a trigger, step frames so that the touch is handled, then read the results. A gem
// ends in one of two ways: it flies to the HUD counter after the hero's touch, or an enemy
// swallows it and drops a new one on its death. Objects that may vanish are watched through
// handles, because a raw pointer cannot tell that its object is gone.
class PickupTest : public level_test::LevelWorld {
 protected:
  // The HUD with its gem counter: "Balls" plays "Changed", its "Sprites" is the target.
  Information* HudWithCounter(Vec2 counter) {
    Information* info = Hud();
    wg::GameObject* balls = Object("Balls", {0, 0}, "Default", info->gameObject());
    balls->AddComponent<wg::Animator>()->SetController("HUD/Counter");
    Object("Sprites", counter, "Default", balls);
    return info;
  }
  Wishgem* Gem(Vec2 pos) {
    wg::GameObject* g = Object("Wish Gem", pos);
    auto* c = g->AddComponent<wg::CircleCollider2D>();
    c->SetRadius(0.45f);
    c->SetTrigger(true);
    return g->AddComponent<Wishgem>();
  }
  int LooseGems() const {
    int n = 0;
    // An entry in the shared list can be empty, so only the set ones add to the count; the list's
    // size could be too high.
    for (const auto& g : *Library::Wishgem) n += g ? 1 : 0;
    return n;
  }
};

TEST_F(PickupTest, ACollectedGemCountsOnceAndFliesIntoTheCounterAtAFixedStep) {
  wg::GameObject* cam = Camera();
  Information* info = HudWithCounter({3, 4});
  Hero({0, 0.85f});
  Wishgem* gem = Gem({0.5f, 0.85f});
  wg::Handle<wg::GameObject> g = gem->gameObject();
  Frames(1);
  ASSERT_TRUE(gem->IsMove);
  EXPECT_EQ(info->TotalWishGem, 1);
  EXPECT_EQ(g->Parent(), cam);  // keeps its place on screen

  const Vec2 target{3, 4};
  Vec2 last = g->transform().Position();
  const float distance = (target - last).Length();
  // Rounding up counts the final partial step: a distance of 4.02 gives 21 steps, so the loop sees
  // 20 full steps of 0.2 and leaves about 0.02 for the last frame. The distance is taken after the
  // first frame, so the count holds even if the gem has already moved in it.
  const int steps = static_cast<int>(std::ceil(distance / 0.2f));
  for (int i = 1; i < steps; ++i) {
    Frames(1);
    ASSERT_FALSE(Gone(g)) << "frame " << i;
    EXPECT_NEAR((g->transform().Position() - last).Length(), 0.2f, 1e-4f);
    last = g->transform().Position();
  }
  Frames(1);  // the last, shorter step lands exactly and ends the flight
  EXPECT_TRUE(Gone(g));
  // The gem was counted at the touch, so its arrival must not add a second one.
  EXPECT_EQ(info->TotalWishGem, 1);
  EXPECT_TRUE(scene().Find("Information")->Find("Balls")->GetComponent<wg::Animator>()->IsInState("Changed"));
}

// One enemy and the answer expected for it. The flags withEnemy and withHealth say whether the rig
// keeps those two components; the others set its state.
struct SwallowCase {
  const char* name;
  const char* enemyName;
  bool carries, dead, hunts, withEnemy, withHealth;
  bool swallows;
};

class SwallowTable : public PickupTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(SwallowTable, OnlyALiveGemHunterWithoutAGemSwallows) {
  const SwallowCase& c = GetParam();
  wg::GameObject* e = Rig({0, 0.9f}, {.gravityScale = 0});
  e->name = c.enemyName;
  Frames(1);
  if (c.carries) e->AddComponent<ThemNgoc>();
  // The state is written before the destroys below, because enemy and eh must still exist to take
  // it.
  eh->IsDead = c.dead;
  enemy->IsChaseWishGem = c.hunts;
  if (!c.withEnemy) scene().Destroy(enemy);
  if (!c.withHealth) scene().Destroy(eh);
  Frames(1);
  EXPECT_EQ(Wishgem::CanSwallow(*e), c.swallows);
}

// The first row is the one that swallows, and the others each break a condition of it. The dragon
// row differs in two fields, its name and its lost enemy component. The numbered names show that a
// suffix such as " (2)" does not get a bird past the name check.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwallowTable,
    ::testing::Values(SwallowCase{"Hunter", "Seskar", false, false, true, true, true, true},
                      SwallowCase{"Bird", "Bird (2)", false, false, true, true, true, false},
                      SwallowCase{"Vatlings", "Vatlings (1)", false, false, true, true, true, false},
                      SwallowCase{"AlreadyCarries", "Seskar", true, false, true, true, true, false},
                      SwallowCase{"Dead", "Seskar", false, true, true, true, true, false},
                      SwallowCase{"DoesNotHunt", "Seskar", false, false, false, true, true, false},
                      SwallowCase{"NoEnemyLikeTheDragon", "Dragon", false, false, true, false, true, false},
                      SwallowCase{"NoEnemyHealth", "Seskar", false, false, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one gem through its whole round: touched by the enemy, turned into a ThemNgoc component
// on it, then spawned as a new object after the death. The hero stands at x = 30, far from the gem
// at x = 4, so that only the enemy can take it.
TEST_F(PickupTest, ASwallowedGemIsCarriedAndDroppedAgainWhenTheCarrierDies) {
  Hud();
  Hero({30, 0.85f});
  Rig({4, 0.9f}, {.gravityScale = 0});
  Frames(1);
  enemy->Player = hero;
  // Must differ from DefDistancePlayerX, or the check that swallowing restores the default would
  // prove nothing.
  enemy->DistancePlayerX = 0.2f;  // as while it chases a gem
  wg::Handle<wg::GameObject> g = Gem({4, 0.9f})->gameObject();
  Frames(2);
  ASSERT_TRUE(Gone(g));
  ASSERT_NE(enemy->gameObject()->GetComponent<ThemNgoc>(), nullptr);
  EXPECT_EQ(enemy->tn.Get(), enemy->gameObject()->GetComponent<ThemNgoc>());
  EXPECT_EQ(enemy->Player.Get(), hero);
  EXPECT_FALSE(enemy->IsWishgem);
  EXPECT_FLOAT_EQ(enemy->DistancePlayerX, enemy->DefDistancePlayerX);

  eh->TakeDamage(100000, 0, 100);
  const float enemyX = enemy->transform().Position().x;  // frozen from its death on
  // The body stays for its death clip, and the extra 3 frames leave room for the removal and the
  // drop that follow it.
  Frames(FramesFor(enemies_test::kDeadClip) + 3);
  ASSERT_EQ(Named("Rig").size(), 0u);
  const auto dropped = Named("Wish Gem(Clone)");
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_NEAR(dropped[0]->transform().Position().x, enemyX, 1e-4f);
  // The swallowed gem must have left the shared list and the dropped one must have joined it; a
  // stale entry would make this 2.
  EXPECT_EQ(LooseGems(), 1);
}

// Hero and enemy both overlap the gem from the start, at 0.3 on either side of it. The order of
// the two events is left open: the test asks only that exactly one of them gets the gem.
TEST_F(PickupTest, WhenTheHeroAndAnEnemyTouchAGemInOneStepTheFirstEventWins) {
  Information* info = Hud();
  Camera();
  Hero({0.3f, 0.85f});
  Rig({-0.3f, 0.9f}, {.gravityScale = 0});
  wg::Handle<wg::GameObject> g = Gem({0, 0.9f})->gameObject();
  Frames(3);
  // Either outcome is fine here: swallowed means gone, collected means in flight. Gone is asked
  // first, so an empty handle is not followed.
  EXPECT_TRUE(Gone(g) || g->GetComponent<Wishgem>()->IsMove);
  const bool collected = info->TotalWishGem == 1;
  const bool swallowed = enemy->gameObject()->GetComponent<ThemNgoc>() != nullptr;
  EXPECT_NE(collected, swallowed);
  EXPECT_LE(info->TotalWishGem, 1);
}

// The hero stays on the seed for 3 frames, so a seed that healed again would give 600 or more
// instead of 500 + 50 = 550.
TEST_F(PickupTest, AHealingSeedHealsOnceAndGoes) {
  Hero({0, 0.85f});
  Frames(1);
  hm->CurrentHealth = 500;
  Zone<Vitaseed>("Seed", {0, 0.85f})->Plus = 50;
  Frames(3);
  EXPECT_EQ(hm->CurrentHealth, 550);
  EXPECT_TRUE(Named("Seed").empty());
}

class RedSeedVolume : public PickupTest, public ::testing::WithParamInterface<float> {};

TEST_P(RedSeedVolume, PowersUpOnceHidesAndGoesWhenItsSoundEnds) {
  fs::create_directories(generated_ / "sounds");
  // A clip of known length is written so that the end of the sound can be timed. The cache is
  // cleared after that, so a clip loaded earlier under this name cannot stand in for it.
  wg::test::WriteWavClip(generated_ / "sounds" / "seed_red.wav", 0.5);
  wg::AudioClips::Clear();
  Library::SoundFxVolume(GetParam());
  Hero({0, 0.85f});
  auto* pm = hero->AddComponent<PowerManager>();
  auto* seed = Zone<VitaseedRed>("Red Seed", {0, 0.85f});
  auto* sr = seed->gameObject()->AddComponent<wg::SpriteRenderer>();
  seed->gameObject()->AddComponent<wg::AudioSource>()->SetClip("seed_red");
  wg::Handle<wg::GameObject> s = seed->gameObject();
  Frames(2);
  ASSERT_FALSE(Gone(s));
  ASSERT_TRUE(seed->IsPlayer);
  EXPECT_TRUE(pm->IsMaxPower);
  EXPECT_FALSE(sr->Enabled());
  EXPECT_FLOAT_EQ(seed->Audio->GetVolume(), GetParam());
  // If half a second is n frames, 2 have passed already, so this check falls at n - 2 and the next
  // at n + 2. The margin of two frames on each side allows for when the sound starts and when the
  // seed notices its end.
  Frames(FramesFor(0.5f) - 4);
  EXPECT_FALSE(Gone(s)) << "waits for its sound, silent or not";
  Frames(4);
  EXPECT_TRUE(Gone(s));
}

// Volume 0 is the edge case: a muted seed must live as long as an audible one, so its end cannot
// depend on being heard.
INSTANTIATE_TEST_SUITE_P(Volumes, RedSeedVolume, ::testing::Values(1.0f, 0.0f),
                         [](const auto& info) { return info.param > 0 ? std::string("Audible") : std::string("Muted"); });

TEST_F(PickupTest, ASavePointMovesTheRevivalPointAndPicksItsGateGroup) {
  Hero({-10, 0.85f});
  wg::GameObject* groupA = Object("Group A", {0, 0});
  wg::GameObject* groupB = Object("Group B", {0, 0});
  // The gates stand at x = 20 and 40, where the hero never goes, so the groups can change only
  // through the save point and the manager.
  auto* gateA = Zone<BigOptimization>("Gate A", {20, 0});
  auto* gateB = Zone<BigOptimization>("Gate B", {40, 0});
  gateA->BaiQuai = groupA;
  gateB->BaiQuai = groupB;
  auto* withGate = Zone<SavePoint>("Save 1", {0, 0.85f});
  withGate->LinkBigOptimization = gateB->gameObject();
  Zone<SavePoint>("Save 2", {10, 0.85f});
  Frames(1);
  ASSERT_FALSE(OptimizationManager::Instance);  // no manager in this level yet
  PutHero({0, 0.85f});
  Frames(2);
  EXPECT_FLOAT_EQ(Library::Point->x, 0);
  EXPECT_TRUE(groupA->ActiveSelf());  // nothing to ask without a manager

  auto* om = Object("Manager", {0, 0})->AddComponent<OptimizationManager>();
  om->BigOptimizations = {gateA->gameObject(), gateB->gameObject()};
  // The hero has to leave the trigger and come back, because staying inside it would not bring a
  // new entry.
  PutHero({-10, 0.85f});
  Frames(2);
  PutHero({0, 0.85f});  // walking through again applies the choice again
  Frames(2);
  EXPECT_FALSE(groupA->ActiveSelf());
  EXPECT_TRUE(groupB->ActiveSelf());

  PutHero({10, 0.85f});  // a save point without a gate moves the point only
  Frames(2);
  EXPECT_FLOAT_EQ(Library::Point->x, 10);
  EXPECT_TRUE(groupB->ActiveSelf());

  // The manager goes with its level: the next level never reaches it.
  scene().Destroy(om->gameObject());
  Frames(1);
  EXPECT_FALSE(OptimizationManager::Instance);
}

}  // namespace
