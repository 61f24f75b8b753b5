// Enemy health: hits and death, the kill reward, damage numbers and knock-back.
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/game/enemies_test_world.h"

using namespace wg;

using enemies_test::EnemyWorld;
using enemies_test::RigOptions;
using wg::Vec2;

namespace {

// Strikes an enemy through TakeDamage and checks everything one hit sets off: health and bar, the
// number shown under its UI child, the knock-back and, on death, the coins and the kill count.
// Standing puts the enemy on the ground with the hero 30 units away, so that he plays no part. The
// coin totals live in Library, and the saved balance moves only when a HUD is present, which is
// why some tests call Hud and one leaves it out. Health is raised to 100000 where an enemy has to
// survive several hits.
class EnemyHealthTest : public EnemyWorld {
 protected:
  void Standing(RigOptions o = {}) {
    Ground();
    Rig({0, 0.9f}, o);
    Hero({30, 0.85f});
    Frames(2);
  }
  wg::Rigidbody2D* Body() const { return eh->GetComponent<wg::Rigidbody2D>(); }
  wg::GameObject* UI() const { return eh->gameObject()->Find("UI"); }
  wg::GameObject* Bar() const { return eh->gameObject()->Find("HealthBar/Bar"); }
};

struct HitCase {
  const char* what;
  int total;
  std::vector<int> hits;
  bool dead;
  int health;
  // The killing hit does not move the bar. In the overkill case 150 of 400 leaves 250, so the bar
  // stays at 250 / 400 = 0.625, and the 900 that follows takes the health to 0 and not below.
  float bar;
};

TEST_F(EnemyHealthTest, HitsLowerHealthAndTheLastOneKillsOnce) {
  const HitCase cases[] = {
      {"one light hit", 1000, {250}, false, 750, 0.75f},
      {"two hits", 1000, {250, 500}, false, 250, 0.25f},
      {"exactly its health", 400, {400}, true, 0, 1},
      {"overkill", 400, {150, 900}, true, 0, 0.625f},
      {"hits after death", 400, {400, 100, 100}, true, 0, 1},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    Hud();
    Ground();
    Rig({0, 0.9f});
    // This is set before the first frames, so the current health starts from it. Tests that change
    // it after Standing have to set both fields.
    eh->TotalHealth = c.total;
    Hero({30, 0.85f});
    Frames(2);
    for (int damage : c.hits) eh->TakeDamage(damage, 0, 100);
    EXPECT_EQ(eh->IsDead, c.dead);
    EXPECT_EQ(eh->CurrentHealth, c.health);
    EXPECT_FLOAT_EQ(Bar()->transform().localScale.x, c.bar) << "the bar keeps its last live value";
    EXPECT_EQ(Library::Totalkill, c.dead ? 1 : 0);
    EXPECT_EQ(Library::Coins() > 0, c.dead) << "the reward reaches the saved balance";
    EXPECT_EQ(Library::Coins(), Library::TotalCoins) << "exactly once";
    EXPECT_EQ(eh->cc2D->Enabled(), !c.dead);
    EXPECT_EQ(eh->gameObject()->Find("HealthBar")->ActiveSelf(), !c.dead);
    if (c.dead) {
      EXPECT_EQ(Body()->constraints(), wg::RigidbodyConstraints2D::FreezeAll);
      Frames(1);
      EXPECT_TRUE(eh->anim->IsInState("Dead"));
    }
  }
}

TEST_F(EnemyHealthTest, AKillPaysThreeTimesTheCoinBoundsToTheLevelAndTheHud) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 120; ++seed) {
    NewScene();
    // A fixed seed for each round makes the rolls repeatable, and the 120 rounds together must
    // reach both ends of the range.
    wg::Random::InitState(seed);
    Hud();
    Standing();
    // A new in-memory store starts the saved balance at zero, so it can be compared with the value
    // of this one kill.
    wg::PreferenceStore::Instance().OpenInMemory();
    const int before = Library::TotalCoins;
    eh->TakeDamage(eh->TotalHealth, 0, 100);
    const int value = Library::TotalCoins - before;
    ASSERT_GE(value, 6);
    ASSERT_LE(value, 14);
    seen.insert(value);
    ASSERT_EQ(Library::Coins(), value) << "the HUD adds it to the saved balance";
    ASSERT_EQ(Named("Plus Coins(Clone)").size(), 1u);
    const Vec2 coin = Named("Plus Coins(Clone)")[0]->transform().Position();
    EXPECT_NEAR(coin.x, UI()->transform().Position().x, 1e-5f);
    EXPECT_NEAR(coin.y, UI()->transform().Position().y, 1e-5f);
  }
  EXPECT_EQ(*seen.begin(), 6);
  // Since 14 is not a multiple of three, it is the bounds that are tripled before the roll and not
  // the rolled number.
  EXPECT_EQ(*seen.rbegin(), 14);
}

// Standing does not call Hud, so the enemy raises TotalCoins by itself while the saved balance
// stays at 0.
TEST_F(EnemyHealthTest, AKillWithoutHudStillCountsTheCoins) {
  Standing();
  eh->TakeDamage(eh->TotalHealth, 0, 100);
  EXPECT_TRUE(eh->IsDead);
  EXPECT_GE(Library::TotalCoins, 6);
  EXPECT_EQ(Library::Coins(), 0) << "nobody to save it";
  EXPECT_EQ(Library::Totalkill, 1);
}

struct PopCase {
  int percent;
  float scale;
  bool critical;
};

TEST_F(EnemyHealthTest, DamageNumbersShowTheHitScaledByTheRoll) {
  // Up to 100 percent the scale follows the roll, 80 giving 0.8, but above it the number grows
  // more slowly: 120 gives 1.06 and not 1.2.
  const PopCase cases[] = {{80, 0.8f, false}, {100, 1, false}, {120, 1.06f, false}, {150, 1.16f, true}};
  Standing();
  eh->TotalHealth = eh->CurrentHealth = 100000;
  for (const PopCase& c : cases) {
    SCOPED_TRACE(c.percent);
    eh->TakeDamage(37, 0, c.percent);
    wg::GameObject* ui = UI();
    ASSERT_EQ(ui->ChildCount(), 1u);
    wg::GameObject* pop = ui->Child(0);
    EXPECT_NEAR(pop->transform().localScale.x, c.scale, 1e-6f);
    EXPECT_NEAR(pop->transform().localScale.y, c.scale, 1e-6f);
    EXPECT_EQ(pop->transform().localPosition, (Vec2{0, 0}));
    ASSERT_TRUE(ui->GetComponent<TakeHP>()->text);
    const std::string label = ui->GetComponent<TakeHP>()->text->text;
    // The label is the damage with two more digits after it, so a hit of 37 reads from -3700 to
    // -3799. The extra line above it belongs to the critical roll alone.
    EXPECT_TRUE(std::regex_match(label, std::regex(c.critical ? "  Critical\n-37[0-9]{2}" : "-37[0-9]{2}")))
        << label;
    Frames(60);  // the pop-up removes itself
    ASSERT_EQ(ui->ChildCount(), 0u);
  }
}

TEST_F(EnemyHealthTest, AtMostThreeNumbersAtATimeAndNoneWhenSwitchedOff) {
  Standing();
  eh->TotalHealth = eh->CurrentHealth = 100000;
  for (int i = 0; i < 5; ++i) eh->TakeDamage(10, 0, 100);
  EXPECT_EQ(UI()->ChildCount(), 3u);
  EXPECT_EQ(eh->CurrentHealth, 100000 - 50) << "dropped numbers still cost health";
  // The three numbers on show have to leave first, or the count of 0 below would fail because of
  // them.
  Frames(60);
  Library::ShowDamages(false);
  eh->TakeDamage(10, 0, 100);
  EXPECT_EQ(UI()->ChildCount(), 0u);
}

TEST_F(EnemyHealthTest, TheNumbersNeverShowMirrored) {
  Standing();
  eh->gameObject()->transform().localScale = {-1, 1};
  Frames(1);
  // World scale multiplies along the parents, so a result of 1 under a parent at -1 means that the
  // UI child has turned its own x as well.
  EXPECT_FLOAT_EQ(UI()->transform().LossyScale().x, 1);
}

struct KnockCase {
  const char* what;
  float knock;
  bool knockable;
  bool withEnemy;
  float velocity;  // right after the hit
};

TEST_F(EnemyHealthTest, KnockBackSlidesTheWayTheBlowPushesThenTheReactionEnds) {
  const KnockCase cases[] = {
      {"pushed right", 5, true, true, 5},
      {"pushed left", -5, true, true, -5},
      {"during a skill", 5, false, true, 0},
      {"no behaviour (a dragon)", 5, true, false, 0},
  };
  for (const KnockCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    Ground();
    Rig({0, 0.9f});
    Hero({30, 0.85f});
    if (!c.withEnemy) scene().Destroy(enemy);
    Frames(20);  // standing: no hero in its zone, it walks; stop it
    Body()->SetVelocity({0, 0});
    // The destroyed component is gone after those frames, so the pointer is cleared before
    // anything can use it.
    enemy = c.withEnemy ? enemy : nullptr;
    // With no speed of its own the enemy cannot walk, and the velocity read later comes from the
    // knock alone.
    if (c.withEnemy) enemy->MinSpeed = enemy->MaxSpeed = enemy->Speed = 0;
    eh->IsKnock = c.knockable;
    eh->TotalHealth = eh->CurrentHealth = 100000;
    eh->TakeDamage(10, c.knock, 100);
    EXPECT_FLOAT_EQ(Body()->velocity().x, c.velocity);
    const bool reacts = c.knockable && c.withEnemy;
    EXPECT_EQ(eh->IsHit, reacts);
    if (!reacts) continue;
    Frames(1);
    EXPECT_TRUE(eh->anim->IsInState("hit"));
    const int slide = FramesFor(0.2f);
    // At 60 frames a second the slide is 12 frames. The enemy must still move 1 + 9 = 10 frames
    // after the hit and stand still after 13.
    Frames(slide - 3);
    // The product is positive when both have the same sign, which covers pushes to the left and to
    // the right.
    EXPECT_GT(Body()->velocity().x * c.knock, 0) << "still sliding";
    Frames(3);
    EXPECT_FLOAT_EQ(Body()->velocity().x, 0) << "the slide lasts 0.2 s";
    int elapsed = slide + 1, recovered = -1;
    while (recovered < 0 && elapsed < FramesFor(1)) {
      Frames(1);
      ++elapsed;
      if (!eh->IsHit) recovered = elapsed;
    }
    // If the reaction never ends, recovered stays -1 and fails here.
    EXPECT_GE(recovered, FramesFor(0.4f) - 1);
    EXPECT_LE(recovered, FramesFor(0.6f) + 1);
    EXPECT_TRUE(enemy->IsWaitMove()) << "then 0.3 s without moving";
    EXPECT_TRUE(eh->anim->IsInState("Idle"));
    Frames(FramesFor(0.3f) + 1);
    EXPECT_FALSE(enemy->IsWaitMove());
  }
}

TEST_F(EnemyHealthTest, ASecondHitRestartsTheReaction) {
  Standing();
  eh->TotalHealth = eh->CurrentHealth = 100000;
  eh->TakeDamage(10, 3, 100);
  Frames(FramesFor(0.35f));
  ASSERT_TRUE(eh->IsHit);
  eh->TakeDamage(10, -3, 100);
  EXPECT_FLOAT_EQ(Body()->velocity().x, -3);
  // A reaction lasts 0.6 s at most, so 0.7 s after the first hit IsHit can only be true because
  // the second one started it anew.
  Frames(FramesFor(0.35f));
  EXPECT_TRUE(eh->IsHit) << "0.7 s after the first hit, 0.35 s after the second";
}

}  // namespace
