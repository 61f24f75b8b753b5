// Dragons (wake, rise, hover, dive, crash, again) and birds (fly ahead, burst once).
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "game/enemies/Bird.h"
#include "game/enemies/Dragon.h"
#include "game/level/Triggers.h"
#include "tests/game/level_world_fixture.h"

using namespace wg;

namespace {

using wg::Vec2;
using Constraints = wg::RigidbodyConstraints2D;

// Builds dragons and birds, steps the scene frame by frame and recognises their phases by how
// their fields change. A dragon sleeps until the hero touches the wide trigger on its child
// object, then runs a timed chain of rise, hover, dive and crash that begins again three seconds
// after the crash. A bird flies straight along its facing and ends in a single burst, whether by
// contact, by a blow or by running out of time. Bursts are counted as clones in the scene, and the
// hero's health shows whether a contact hurt him.
class FlyerTest : public level_test::LevelWorld {
 protected:
  // A dragon resting on the ground at x, its wake-up zone `wake` wide.
  Dragon* MakeDragon(float x, float wake = 10) {
    wg::GameObject* d = Object("Dragon", {x, 0.8f}, "Enemy");
    d->tag = "Enemy";
    auto* rb = d->AddComponent<wg::Rigidbody2D>();
    rb->SetGravityScale(3);
    rb->SetConstraints(Constraints::FreezeRotation);
    d->AddComponent<wg::CapsuleCollider2D>()->SetSize({2.0f, 1.5f});
    // This trigger reaches below the body: the capsule ends 0.75 under the centre, while the
    // trigger spans 0.65 to 0.95 under it. It can therefore touch the ground that the capsule
    // rests on.
    auto* feet = d->AddComponent<wg::BoxCollider2D>();
    feet->SetSize({1.6f, 0.3f});
    feet->SetOffset({0, -0.8f});
    feet->SetTrigger(true);
    d->AddComponent<EnemyHealth>()->TotalHealth = 500;
    auto* dragon = d->AddComponent<Dragon>();
    dragon->FlyUp = 5;
    dragon->SpeedChase = 12;
    wg::GameObject* body = Object("Body", {0, 0}, "Ignore Raycast", d);
    // The order matters, because the first box becomes boxs[0], the one expected to be gone after
    // waking. A wake of 10 reaches 5 to each side, so a hero centred at -5 already overlaps it.
    for (Vec2 size : {Vec2{wake, 6}, Vec2{2.2f, 1.6f}}) {
      auto* box = body->AddComponent<wg::BoxCollider2D>();
      box->SetSize(size);
      box->SetTrigger(true);
    }
    body->AddComponent<Triggers>();
    return dragon;
  }
  Bird* MakeBird(Vec2 pos, float facing, float life = 5) {
    wg::GameObject* b = Object("Bird", pos, "Bird");
    b->tag = "Enemy";
    b->transform().localScale = {facing, 1};
    auto* rb = b->AddComponent<wg::Rigidbody2D>();
    rb->SetGravityScale(0);
    auto* c = b->AddComponent<wg::CircleCollider2D>();
    c->SetRadius(0.4f);
    c->SetTrigger(true);
    auto* bird = b->AddComponent<Bird>();
    bird->Speed = 4;
    bird->TimeDestroy = life;
    bird->Damage = 60;
    return bird;
  }
  int Bursts() const { return static_cast<int>(Named("Trung don 1(Clone)").size()); }
  static int ConstraintsOf(const Dragon& d) { return d.rgb->constraints(); }
};

// One line a frame of what the dragon does, for the timeline.
struct Beat {
  int frame;
  const char* what;
};

TEST_F(FlyerTest, AWokenDragonRisesHoversDivesCrashesAndStartsAgain) {
  Ground();
  Hero({-5, 0.85f});
  Dragon* d = MakeDragon(0);
  Frames(2);
  ASSERT_TRUE(d->IsPlayer);
  EXPECT_EQ(d->triggers->boxs.size(), 2u);
  Frames(1);
  EXPECT_FALSE(d->triggers->boxs[0]) << "the wake-up zone goes";

  // From the wake: rise at 1.5 s, hover at 1.8 s, dive at 2.55 s, crashes count at 2.75 s.
  std::vector<int> rise, hover, dive, chase, crash;
  bool fly = d->IsFly, frozen = false, chasing = false;
  Vec2 lastSpeed = d->Speed;
  // Frames are numbered from 0 and three have run, so the next is 3. The wake frame below, 1, is
  // on the same count.
  for (int f = 3; f <= 60 * 8; ++f) {
    Frames(1);
    const bool nowFrozen = ConstraintsOf(*d) == Constraints::FreezeAll;
    // Each list records the frame a condition begins, not every frame it holds, which is why the
    // previous frame's values are kept.
    if (d->IsFly && d->Speed.y == d->FlyUp && lastSpeed.y != d->FlyUp) rise.push_back(f);
    if (nowFrozen && !frozen) hover.push_back(f);
    // IsFly is off during the hover and comes on again for the dive, so the downward speed is what
    // tells this start from a rise.
    if (d->IsFly && !fly && d->Speed.y < 0 && !nowFrozen) dive.push_back(f);
    if (d->isChase && !chasing) chase.push_back(f);
    // A dive at the hero has a sideways part, whereas a crash sets the speed to exactly (0, -12).
    if (d->Speed.x == 0 && d->Speed.y == -d->SpeedChase && lastSpeed.y != -d->SpeedChase) crash.push_back(f);
    if (!d->IsFly && !nowFrozen) {
      EXPECT_EQ(d->transform().localScale.x, -1) << "faces the hero on its left, frame " << f;
    }
    fly = d->IsFly, frozen = nowFrozen, chasing = d->isChase, lastSpeed = d->Speed;
  }
  const int wake = 1;  // the frame its zone saw the hero
  ASSERT_GE(rise.size(), 2u);
  ASSERT_GE(hover.size(), 1u);
  ASSERT_GE(dive.size(), 1u);
  // isChase comes on only once in these eight seconds, although a second rise is expected within
  // them.
  ASSERT_EQ(chase.size(), 1u);
  ASSERT_GE(crash.size(), 1u);
  // At 60 frames a second, 1.5, 0.3, 0.75 and 0.2 seconds are 90, 18, 45 and 12 frames, each with
  // one frame of slack.
  EXPECT_NEAR(rise[0] - wake, 90, 1);
  EXPECT_NEAR(hover[0] - rise[0], 18, 1);
  EXPECT_NEAR(dive[0] - hover[0], 45, 1);
  EXPECT_NEAR(chase[0] - dive[0], 12, 1);
  EXPECT_GT(crash[0], chase[0]);
  EXPECT_NEAR(rise[1] - crash[0], 180, 1) << "three seconds on the ground";
  EXPECT_LT(d->Speed.x, 0);  // the dive was aimed at the hero, on its left
}

TEST_F(FlyerTest, ASecondCrashReplacesThePendingRiseSoOneChainRuns) {
  Ground();
  Hero({-5, 0.85f});
  Dragon* d = MakeDragon(0);
  Frames(2);
  for (int f = 0; f < 60 * 4 && !d->isChase; ++f) Frames(1);
  ASSERT_TRUE(d->isChase);
  std::vector<int> rises;
  wg::Collider2D* ground = scene().Find("Ground")->GetComponent<wg::Collider2D>();
  float lastY = d->Speed.y;
  for (int f = 0; f < 60 * 8; ++f) {
    if (f == 60 || f == 90) d->OnTriggerEnter2D(ground);  // lands again while a rise is pending
    Frames(1);
    if (d->Speed.y == d->FlyUp && lastY != d->FlyUp) rises.push_back(f);
    lastY = d->Speed.y;
  }
  ASSERT_GE(rises.size(), 1u);
  // The last landing is at frame 90, so the rise is due at 90 + 180 = 270. Had the landing at 60
  // kept its own rise, one would have come at 240.
  EXPECT_NEAR(rises[0], 90 + 180, 1);
}

TEST_F(FlyerTest, ABodyContactHurtsAndADeadDragonFreezesForGood) {
  Ground();
  Hero({-4, 0.85f});
  Dragon* d = MakeDragon(0);
  Frames(2);
  ASSERT_TRUE(d->IsPlayer);
  PutHero({-0.6f, 0.85f});
  Frames(2);
  EXPECT_LT(hm->CurrentHealth, hm->TotalHealth);
  d->eh->TakeDamage(100000, 0, 100);
  // Four seconds outlast the 2.75 s from waking to the point where crashes count, so a step still
  // pending at death would show up here.
  Frames(60 * 4);
  EXPECT_EQ(ConstraintsOf(*d), Constraints::FreezeAll);
  EXPECT_FALSE(d->IsFly);
  EXPECT_FALSE(d->isChase);
}

// The shipped template: its ground trigger reaches the ground from where the body rests, so
// its dives end in a crash, and its relay's first box is the wide wake-up zone.
TEST_F(FlyerTest, TheDragonTemplateWakesDivesAndCrashes) {
  Ground();
  Hero({-5, 0.85f});
  const wg::GameObject* t = wg::Templates::Load("Enemies/Dragon");
  ASSERT_NE(t, nullptr);
  wg::GameObject* go = scene().Instantiate(*t, Vec2{0, 1.5f});
  auto* d = go->GetComponent<Dragon>();
  ASSERT_NE(d, nullptr);
  bool crashed = false;
  for (int f = 0; f < 60 * 8 && !crashed; ++f) {
    Frames(1);
    crashed = d->isChase && d->Speed.x == 0 && d->Speed.y == -d->SpeedChase;
  }
  EXPECT_TRUE(d->IsPlayer);
  EXPECT_TRUE(crashed) << "the dive never counted as a crash";
}

struct FacingCase {
  const char* name;
  float heroX;
  float facing;
};

// FlyerTest is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class DragonFacing : public FlyerTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(DragonFacing, AWokenDragonOnTheGroundFacesTheHero) {
  Ground();
  Hero({GetParam().heroX, 0.85f});
  Dragon* d = MakeDragon(0);
  // Ten frames are far fewer than the 90 before the rise, so the dragon is still on the ground.
  Frames(10);
  ASSERT_TRUE(d->IsPlayer);
  EXPECT_EQ(d->transform().localScale.x, GetParam().facing);
}

INSTANTIATE_TEST_SUITE_P(Cases, DragonFacing,
                         ::testing::Values(FacingCase{"HeroOnTheLeft", -3, -1}, FacingCase{"HeroOnTheRight", 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyerTest, ABirdFliesTheWayItFacesAndBurstsOnTheHeroOnce) {
  Hero({-3, 0.85f});
  Bird* bird = MakeBird({3, 0.85f}, -1);
  // Once the bird has burst, only this handle may be asked about it; the raw pointer is no longer
  // usable.
  wg::Handle<wg::GameObject> b = bird->gameObject();
  Frames(2);
  EXPECT_FLOAT_EQ(bird->rgb->velocity().x, -4);
  for (int f = 0; f < 120 && !Gone(b); ++f) Frames(1);
  ASSERT_TRUE(Gone(b));
  EXPECT_EQ(Bursts(), 1);
  EXPECT_EQ(hm->CurrentHealth, hm->TotalHealth - 60);
  EXPECT_NEAR(Named("Trung don 1(Clone)")[0]->transform().Position().x, hero->transform().Position().x, 0.3f);
  Frames(60 * 5);  // its time runs out after it burst: nothing more
  EXPECT_EQ(Bursts(), 1);
}

TEST_F(FlyerTest, ABlowAndABodyContactInOneFrameBurstABirdOnceWithoutHarm) {
  Hero({-3, 0.85f});
  Bird* bird = MakeBird({10, 0.85f}, -1);
  wg::Handle<wg::GameObject> b = bird->gameObject();
  Frames(1);
  // The bird is put on the hero first, then struck, and only the next frame delivers the contact.
  // The contact thus meets a bird that is already bursting.
  bird->rgb->SetPosition({-3, 0.85f});
  EXPECT_TRUE(bird->CallOperation("OnDestroyThis", wg::OpArg::Int(0)));  // the hero's blow
  Frames(1);  // the contact arrives before the bird is gone
  EXPECT_TRUE(Gone(b));
  EXPECT_EQ(Bursts(), 1);
  EXPECT_EQ(hm->CurrentHealth, hm->TotalHealth);
  EXPECT_NEAR(Named("Trung don 1(Clone)")[0]->transform().Position().x, -3, 0.1f);
}

TEST_F(FlyerTest, ABirdWhoseTimeRunsOutBurstsWhereItIs) {
  Hero({-30, 0.85f});
  Bird* bird = MakeBird({0, 5}, 1, 0.5f);
  wg::Handle<wg::GameObject> b = bird->gameObject();
  // Half a second is 30 frames, so the bird must still exist after 28 and be gone after 31.
  Frames(FramesFor(0.5f) - 2);
  EXPECT_FALSE(Gone(b));
  Frames(3);
  EXPECT_TRUE(Gone(b));
  ASSERT_EQ(Bursts(), 1);
  EXPECT_NEAR(Named("Trung don 1(Clone)")[0]->transform().Position().x, 4 * 0.5f, 0.15f);
  EXPECT_EQ(hm->CurrentHealth, hm->TotalHealth);
}

}  // namespace
