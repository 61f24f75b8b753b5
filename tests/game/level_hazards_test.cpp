// Hazards and moving scenery: camp fires, water jets, pits, boulders, dormant groups and
// staged arenas.
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "game/level/CampFire.h"
#include "game/level/CheckDead.h"
#include "game/level/EndText.h"
#include "game/level/MapBottom.h"
#include "game/level/RockMove.h"
#include "game/level/Rocks.h"
#include "game/level/Steps.h"
#include "game/level/ThemNgoc.h"
#include "game/level/Water.h"
#include "tests/game/level_world_fixture.h"

using namespace wg;

namespace {

using wg::Vec2;

// Shared ground for the hazard tests: a hazard is placed as a zone, the hero is put into it by
// hand, and frames are stepped while health, hearts and live objects are read. Nothing happens
// between the calls to Frames, so a change of position or state shows up after the next one.
class HazardTest : public level_test::LevelWorld {
 protected:
  // A hero that knock-backs cannot move, with the boulders' hurt-box child.
  wg::GameObject* StillHero(Vec2 pos) {
    Hero(pos);
    // With the body frozen, a hit cannot push the hero out of the zone under test, so the hero
    // stays where PutHero last set it.
    hero->GetComponent<wg::Rigidbody2D>()->SetConstraints(wg::RigidbodyConstraints2D::FreezeAll);
    wg::GameObject* box = Object("RockMove", {0, 0}, "Ignore Raycast", hero);
    box->tag = "RockMove";
    auto* c = box->AddComponent<wg::BoxCollider2D>();
    c->SetSize({0.6f, 1.5f});
    c->SetTrigger(true);
    return hero;
  }
  // Counts the effect copies alive now, not those ever made. A rise from one frame to the next
  // therefore means a new copy, while a fall means that an old one ended.
  int Effects() const { return static_cast<int>(Named("Hieu ung tan cong(Clone)").size()); }
};

// TimeDelay is the time between two hits and TimeCreateEffect the time between two effects, both
// in seconds.
struct FireCase {
  const char* name;
  float TimeDelay, TimeCreateEffect;
};

class FireCadence : public HazardTest, public ::testing::WithParamInterface<FireCase> {};

// Frames counted from the first one the hero spends inside.
TEST_P(FireCadence, HitsEveryDelayAndShowsTheEffectAtOnceThenEveryPeriod) {
  const FireCase& c = GetParam();
  StillHero({-10, 0.85f});
  auto* fire = Zone<CampFire>("Fire", {0, 0.85f}, {3, 3});
  fire->TimeDelay = c.TimeDelay;
  fire->TimeCreateEffect = c.TimeCreateEffect;
  Frames(1);
  const int hitEvery = FramesFor(c.TimeDelay), effectEvery = FramesFor(c.TimeCreateEffect);
  for (int pass = 0; pass < 2; ++pass) {  // leaving and coming back starts both clocks again
    PutHero({0, 0.85f});
    std::vector<int> hits, effects;
    // The contact may take a few frames to register, so the count starts at the frame in which the
    // fire reports the hero. The limit keeps a missed contact from looping forever.
    for (int f = 0; f < 40 && !fire->IsPlayer; ++f) Frames(1);
    ASSERT_TRUE(fire->IsPlayer);
    int health = hm->CurrentHealth, shown = Effects();
    // On the first pass an effect seen here can only come from the entry. On the second one it may
    // be left over from the pass before, so it is not counted.
    if (shown > 0 && pass == 0) effects.push_back(0);
    for (int f = 1; f <= 2 * effectEvery; ++f) {
      Frames(1);
      if (hm->CurrentHealth < health) hits.push_back(f);
      if (Effects() > shown) effects.push_back(f);
      health = hm->CurrentHealth, shown = Effects();
    }
    // The frame the hero entered already counts towards the first hit and shows the effect.
    std::vector<int> wantHits;
    // The entry frame is frame 0 and already adds its time, which makes the first hit come one
    // frame early. With hitEvery 6 and effectEvery 18 the hits are expected at 5, 11, 17, 23, 29
    // and 35.
    for (int f = hitEvery - 1; f <= 2 * effectEvery; f += hitEvery) wantHits.push_back(f);
    EXPECT_EQ(hits, wantHits) << "pass " << pass;
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[effects.size() - 1] - effects[effects.size() - 2], effectEvery);
    // A hit costs 5 of the 1000 health, and the second pass has to leave out what the first one
    // took. With six hits a pass, health is 940 after the second: 1000 - 940 - 30 = 30 = 5 * 6.
    EXPECT_EQ(5 * static_cast<int>(hits.size()), 1000 - hm->CurrentHealth - 5 * pass * static_cast<int>(wantHits.size()));
    PutHero({-10, 0.85f});
    Frames(3);
    // The two clocks rest at opposite ends: the hit clock at zero, so a returning hero has a full
    // delay before the first hit, and the effect clock at its full period, so the effect shows at
    // once.
    EXPECT_FLOAT_EQ(fire->CountTime, 0);
    EXPECT_FLOAT_EQ(fire->CountTimeEffect, c.TimeCreateEffect);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FireCadence,
                         ::testing::Values(FireCase{"Defaults", 0.1f, 0.3f}, FireCase{"Slow", 0.25f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HazardTest, WaterIsOnForItsRateAndOffForHalfAndTheIdleFireStillSeesTheHero) {
  StillHero({-10, 0.85f});
  auto* fire = Zone<CampFire>("Water", {0, 0.85f}, {2, 3});
  auto* water = fire->gameObject()->AddComponent<Water>();
  wg::GameObject* jet = Object("Jet", {0, 1}, "Default", fire->gameObject());
  std::vector<int> toggles;
  bool was = water->IsShow;
  for (int f = 1; f <= 400; ++f) {
    Frames(1);
    if (water->IsShow != was) toggles.push_back(f);
    was = water->IsShow;
    // Water switches the fire component and the child jet together, in the same frame. The object
    // that holds them stays active, which is what lets contacts be noticed during the off phase.
    ASSERT_EQ(fire->Enabled(), water->IsShow);
    ASSERT_EQ(jet->ActiveSelf(), water->IsShow);
  }
  // On for 120 frames, off for half of that, 60, and again: 120, 180, 300, 360. One frame of
  // tolerance absorbs the rounding of summed frame times.
  const std::vector<int> want = {120, 180, 300, 360};
  ASSERT_EQ(toggles.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(toggles[i], want[i], 1) << "toggle " << i;

  // Off: the hero walks in unharmed; the jet comes back on and burns at once.
  while (water->IsShow) Frames(1);
  // Entering right after the jet stops leaves most of the 60 idle frames, so the five below end
  // well before it returns. The disabled fire must still set IsPlayer, or a hero already standing
  // inside would go unnoticed when it burns again.
  PutHero({0, 0.85f});
  Frames(5);
  EXPECT_TRUE(fire->IsPlayer);
  EXPECT_EQ(hm->CurrentHealth, 1000);
  while (!water->IsShow) Frames(1);
  Frames(FramesFor(fire->TimeDelay) + 1);
  EXPECT_LT(hm->CurrentHealth, 1000);
}

class PitLock : public HazardTest, public ::testing::WithParamInterface<bool> {};

// The parameter is OnLockHealth. A pit must empty the health even when the lock is on, and a hero
// who is already dead must not pay again.
TEST_P(PitLock, APitCostsOneHeartPerDeathEvenWhenHealthIsLocked) {
  StillHero({-10, 0.85f});
  Zone<CheckDead>("Pit", {0, 0.85f}, {2, 2});
  Zone<CheckDead>("Pit 2", {5, 0.85f}, {2, 2});
  // The revival point lies away from both pits. Inside one of them the revived hero would die
  // again at once and the last checks would fail.
  Library::Point = {-10, 0.85f};
  Frames(1);
  hm->OnLockHealth = GetParam();
  const int hearts = hm->TotalHeart;
  PutHero({0, 0.85f});
  Frames(2);
  EXPECT_TRUE(hm->IsDead);
  EXPECT_EQ(hm->CurrentHealth, 0);
  EXPECT_EQ(hm->TotalHeart, hearts - 1);
  PutHero({5, 0.85f});  // still dead: the second pit takes no second heart
  Frames(2);
  EXPECT_EQ(hm->TotalHeart, hearts - 1);
  // The revival comes 1.5 seconds after the death; two frames are added as slack.
  Frames(FramesFor(1.5f) + 2);
  EXPECT_FALSE(hm->IsDead);
  EXPECT_NEAR(hero->transform().Position().x, -10, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Lock, PitLock, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Locked") : std::string("Open"); });

// An enemy knocked off the ground dies where it falls, in a pit's kill zone or on the
// map's floor where no pit catches it, and the gem it carries waits at the rim.
struct FallCase {
  const char* name;
  bool pit;  // a kill zone below the rim; otherwise only the map's floor
};
// GoogleTest finds this overload by the argument's type and shows the case by its name instead of
// dumping the bytes of the struct.
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class EnemyFall : public HazardTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(EnemyFall, AKnockedEnemyDiesAndItsGemWaitsAtTheRim) {
  // Ground to x = -3, a gap, ground again from x = 3; the map's floor 4 below.
  wg::GameObject* left = Object("Ground", {-18, -1}, "Ground");
  // A box 30 wide around x = -18 ends at -3, and its twin around 18 begins at 3. Both tops lie at
  // y = 0, since the boxes are 2 tall around -1.
  left->AddComponent<wg::BoxCollider2D>()->SetSize({30, 2});
  wg::GameObject* right = Object("Ground", {18, -1}, "Ground");
  right->AddComponent<wg::BoxCollider2D>()->SetSize({30, 2});
  wg::GameObject* floor = Object("Bottom", {0, -4.5f}, "Ground");
  floor->AddComponent<wg::BoxCollider2D>()->SetSize({60, 1});
  floor->AddComponent<MapBottom>();
  // Its top reaches the rig's lowest marker: the sensing boxes of a live enemy kill nothing.
  if (GetParam().pit) Zone<CheckDead>("Pit", {0, -2.5f}, {6, 2});
  Information* info = Hud();
  StillHero({-20, 0.85f});
  Rig({-3.8f, 0.9f});
  eh->gameObject()->AddComponent<ThemNgoc>();
  // The enemy's object is removed after its death, so a handle is kept to ask about it later; a
  // plain pointer would dangle.
  wg::Handle<wg::GameObject> e = eh->gameObject();
  Frames(30);
  ASSERT_FALSE(eh->IsDead) << "standing on the rim";
  const int coins = Library::TotalCoins;

  eh->TakeDamage(10, 12, 100);  // knocked over the edge
  auto* rb = e->GetComponent<wg::Rigidbody2D>();
  // It stood at about 0.9, so a height of 0.5 means that it has left the rim and is falling.
  for (int f = 0; f < 60 && e->transform().Position().y > 0.5f; ++f) Frames(1);
  // Held in the air a moment over the gap (a slow motion's freeze): that is no ground.
  rb->SetConstraints(wg::RigidbodyConstraints2D::FreezeAll);
  Frames(5);
  // Releases the position again, or the enemy would hang in the air and never reach what kills it.
  rb->SetConstraints(wg::RigidbodyConstraints2D::FreezeRotation);
  for (int f = 0; f < 120 && !eh->IsDead; ++f) Frames(1);
  ASSERT_TRUE(eh->IsDead);
  // The kill zone spans -3.5 to -1.5 and catches the enemy early, so below 0 is enough there.
  // Without it the enemy has to fall on towards the floor, whose top is at -4.
  EXPECT_LT(e->transform().Position().y, GetParam().pit ? 0.0f : -2.5f) << "it died down there";
  EXPECT_EQ(Library::Totalkill, 1);
  EXPECT_GE(Library::TotalCoins, coins + 6) << "paid as any death";
  Frames(FramesFor(enemies_test::kDeadClip) + 3);
  EXPECT_TRUE(Gone(e));

  const std::vector<wg::GameObject*> gems = Named("Wish Gem(Clone)");
  ASSERT_EQ(gems.size(), 1u);
  const Vec2 at = gems[0]->transform().Position();
  // The ground ends at x = -3. The gem's centre may reach at most 0.45 past that edge.
  EXPECT_LT(at.x, -3.0f + 0.45f) << "over the ground, not the gap";
  EXPECT_NEAR(at.y, 0.9f, 0.1f) << "where it stood";
  PutHero({-3.4f, 0.85f});  // standing on the rim
  Frames(2);
  EXPECT_EQ(info->TotalWishGem, 1) << "the hero collects it";
}

INSTANTIATE_TEST_SUITE_P(Falls, EnemyFall, ::testing::Values(FallCase{"IntoAPit", true}, FallCase{"OffTheMap", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pit's zone covers x from -3 to 3 and y from -2.5 to -0.5. The dragon first stands at x = -6
// with only its wake-up zone reaching in, then its body is dropped through the gap. There is no
// map floor here, so the kill must come from the pit.
TEST_F(HazardTest, ADragonDiesInAPitByItsBodyNotByItsWakeUpZone) {
  for (float x : {-18.0f, 18.0f}) Object("Ground", {x, -1}, "Ground")->AddComponent<wg::BoxCollider2D>()->SetSize({30, 2});
  Zone<CheckDead>("Pit", {0, -1.5f}, {6, 2});
  StillHero({-30, 0.85f});
  const wg::GameObject* t = wg::Templates::Load("Enemies/Dragon");
  ASSERT_NE(t, nullptr);
  wg::GameObject* dragon = scene().Instantiate(*t, Vec2{-6, 1.2f});
  auto* health = dragon->GetComponent<EnemyHealth>();
  Frames(30);
  ASSERT_FALSE(health->IsDead) << "its wake-up zone reaches into the pit, its body does not";
  dragon->GetComponent<wg::Rigidbody2D>()->SetPosition({0, 2});
  for (int f = 0; f < 60 && !health->IsDead; ++f) Frames(1);
  EXPECT_TRUE(health->IsDead);
  EXPECT_EQ(Library::Totalkill, 1);
}

TEST_F(HazardTest, ABoulderRollsHitsWaitsForTheRevivalResetsAndBreaksWhenItsObjectsGo) {
  StillHero({10, 0.85f});
  Library::Point = {-20, 0.85f};
  // The boulder lasts as long as an object in Objs does. This one is placed far off and is
  // destroyed at the end to break the boulder.
  wg::GameObject* keeper = Object("Keeper", {50, 0});
  wg::GameObject* target = Object("Target", {20, 0.85f});
  auto* rock = Zone<RockMove>("Rock", {0, 0.85f}, {1, 1});
  rock->Objs = {keeper};
  rock->RockTarget = target;
  rock->Speed = 0.25f;
  wg::Handle<wg::GameObject> r = rock->gameObject();
  Frames(1);
  // DefPosition is the place the boulder returns to after a revival. The distance is measured from
  // x1 instead, because the first frame may already have moved it.
  const float x0 = rock->DefPosition.x;
  const float x1 = r->transform().Position().x;
  Frames(4);
  // Speed is a distance per frame, not per second: four frames at 0.25 make 1.0.
  EXPECT_NEAR(r->transform().Position().x - x1, 1.0f, 1e-4f);

  wg::Time::SetTimeScale(0);  // paused: no contact could be seen, so it holds still
  const float held = r->transform().Position().x;
  Frames(10);
  EXPECT_FLOAT_EQ(r->transform().Position().x, held);
  wg::Time::SetTimeScale(1);

  const int hearts = hm->TotalHeart;
  // The hero is 10 away, which takes at most 40 frames at 0.25 each, so 60 leaves room to spare.
  // The hit sets IsRevival, and while that holds the boulder stands still.
  for (int f = 0; f < 60 && !rock->IsRevival; ++f) Frames(1);
  ASSERT_TRUE(rock->IsRevival);
  EXPECT_EQ(hm->TotalHeart, hearts - 1);
  const float stopped = r->transform().Position().x;
  Frames(10);
  EXPECT_FLOAT_EQ(r->transform().Position().x, stopped);
  EXPECT_EQ(hm->TotalHeart, hearts - 1) << "a dead hero loses no second heart";

  Frames(FramesFor(1.5f) + 2);  // revived far away
  ASSERT_FALSE(hm->IsDead);
  // Once the hero is back the boulder returns to its start and switches itself off, so it stays
  // harmless until something activates it.
  EXPECT_FALSE(r->ActiveSelf());
  EXPECT_NEAR(r->transform().Position().x, x0, 1e-4f);

  r->SetActive(true);  // a zone switches it on again
  Frames(2);
  EXPECT_TRUE(rock->IsShow);
  EXPECT_GT(r->transform().Position().x, x0);

  hm->TakeDamage();  // the hero dies elsewhere: it stops
  Frames(2);
  EXPECT_TRUE(rock->IsRevival);

  // The boulder is waiting for a revival at this moment. Losing its last object must break it even
  // in that state.
  scene().Destroy(keeper);
  Frames(2);
  EXPECT_TRUE(Gone(r)) << "no \"Dead\" state here: it goes at once";
}

// An empty Objs counts the same as one whose objects are all gone, so the boulder does not survive
// its first frame.
TEST_F(HazardTest, ABoulderWithNothingToWaitForBreaksInItsFirstFrame) {
  Hero({10, 0.85f});
  auto* rock = Zone<RockMove>("Rock", {0, 0.85f});
  wg::Handle<wg::GameObject> r = rock->gameObject();
  Frames(1);
  EXPECT_TRUE(Gone(r));
}

TEST_F(HazardTest, ADormantGroupWakesOnceAndGoesWhenItsObjectsAreGone) {
  Hero({-10, 0.85f});
  auto* rocks = Zone<Rocks>("Rocks", {0, 0.85f}, {2, 4});
  wg::GameObject* child = Object("Boulder", {0, 3}, "Default", rocks->gameObject());
  child->SetActive(false);
  wg::GameObject* watched = Object("Watched", {40, 0});
  rocks->objs = {watched};
  wg::Handle<wg::GameObject> g = rocks->gameObject();
  Frames(2);
  PutHero({0, 0.85f});
  Frames(2);
  ASSERT_FALSE(Gone(g));
  EXPECT_TRUE(rocks->IsPlayer);
  EXPECT_TRUE(child->ActiveSelf());
  // The trigger box is removed on waking, so walking out and in again cannot start the group a
  // second time.
  EXPECT_EQ(rocks->GetComponent<wg::BoxCollider2D>(), nullptr) << "it wakes once";
  scene().Destroy(watched);
  Frames(2);
  EXPECT_TRUE(Gone(g));

  // Its objects gone before the hero comes: it waits for the hero all the same.
  NewScene();
  Hero({-10, 0.85f});
  rocks = Zone<Rocks>("Rocks", {0, 0.85f}, {2, 4});
  g = rocks->gameObject();
  Frames(3);
  EXPECT_FALSE(Gone(g));
  PutHero({0, 0.85f});
  Frames(2);
  EXPECT_TRUE(Gone(g));
}

TEST_F(HazardTest, AnArenaShowsItsGroupsOneAfterAnotherThenDropsAGem) {
  Information* info = Hud();
  Camera();
  Hero({-10, 0.85f});
  auto* steps = Zone<Steps>("Arena", {0, 1.5f}, {2, 4});
  steps->gameObject()->AddComponent<ThemNgoc>();
  wg::GameObject* wall = Object("Wall", {-6, 1}, "Ground", steps->gameObject());
  wall->SetActive(false);
  std::vector<wg::GameObject*> groups;
  for (int i = 0; i < 2; ++i) {
    wg::GameObject* g = Object("Group", {0, 0});
    // Group 0 gets one enemy and group 1 gets two. The uneven counts show that a group is done
    // when its last child is gone, not after a fixed number of kills.
    for (int k = 0; k <= i; ++k) Object("Enemy", {0, 0}, "Default", g);
    g->SetActive(false);
    groups.push_back(g);
    steps->Objs.emplace_back(g);
  }
  wg::Handle<wg::GameObject> arena = steps->gameObject();
  Frames(1);
  PutHero({0, 0.85f});
  Frames(2);
  EXPECT_TRUE(wall->ActiveSelf());
  EXPECT_TRUE(groups[0]->ActiveSelf());
  EXPECT_FALSE(groups[1]->ActiveSelf());
  // Emptying the first group is what brings on the second; the group object itself is not
  // destroyed.
  scene().Destroy(groups[0]->Child(0));
  Frames(2);
  EXPECT_TRUE(groups[1]->ActiveSelf());
  EXPECT_TRUE(Named("Wish Gem(Clone)").empty());
  // Walking by index relies on Destroy leaving the child list unchanged until a frame runs. If it
  // shrank at once, the second child would be skipped.
  for (size_t i = 0; i < groups[1]->ChildCount(); ++i) scene().Destroy(groups[1]->Child(i));
  Frames(2);
  EXPECT_TRUE(Gone(arena));
  const auto gems = Named("Wish Gem(Clone)");
  ASSERT_EQ(gems.size(), 1u);
  // The gem appears at the arena's own height, 1.5, not at the place of the last enemy, which was
  // at 0.
  EXPECT_NEAR(gems[0]->transform().Position().y, 1.5f, 1e-4f);
  EXPECT_EQ(Library::Wishgem->size(), 1u);
  // The hero was standing in the arena when the gem dropped. Stepping away first makes the return
  // a new contact with it.
  PutHero({-10, 0.85f});
  Frames(2);
  PutHero({0, 1.2f});  // the hero picks the dropped gem up
  Frames(2);
  EXPECT_EQ(info->TotalWishGem, 1);
}

TEST_F(HazardTest, ATextPopUpRemovesItsEffect) {
  wg::GameObject* effect = Object("Effect", {0, 0});
  auto* text = Object("Text", {0, 0}, "Default", effect)->AddComponent<EndText>();
  wg::Handle<wg::GameObject> e = effect;
  // The operation is called by its name, the way an animation event would do it. It is called on
  // the child but has to remove the parent, and the text goes with it.
  EXPECT_TRUE(text->CallOperation("EndEffect"));
  Frames(1);
  EXPECT_TRUE(Gone(e));
}

}  // namespace
