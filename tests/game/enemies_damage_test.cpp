// Enemy melee: table rows, the blow against the hero, and the pause between attacks.
#include <string>
#include <vector>

#include "tests/game/enemies_test_world.h"

using namespace wg;

using enemies_test::EnemyWorld;
using enemies_test::RigOptions;
using wg::Vec2;

namespace {

// Builds an enemy and a hero side by side, lands single blows by direct calls and reads what each
// one did. Duel gives the table rows different values, StartAttacks selects the row, and
// HandledDamage lands the blow. The outcome shows in IsPlayer, the hero's health, the clip name
// and the hit effects in the scene. Duel also switches the enemy's behaviour off at its end, so no
// attack starts except the ones a test asks for. The last test leaves the blow aside and times the
// pause that EndAttacks begins.
class EnemyDamageTest : public EnemyWorld {
 protected:
  // A still rig at (0, 1) with rows of distinct damage, knock and reach, and the hero at dx.
  void Duel(float heroDx, RigOptions o = {}) {
    o.gravityScale = 0;
    o.withAnimator = false;
    SoundBank();
    Rig({0, 1}, o);
    // No two rows share a damage, so the health lost names the row: 10 is row 1, 30 is row 3 and
    // 50 is row 0.
    ed->Damages = {50, 10, 20, 30, 40};
    ed->Knocks = {5, 1, 2, 3, 4};
    ed->Distaces = {2, 1.5f, 1.5f, 3, 3};
    Hero({heroDx, 1});
    // Only rotation is frozen, because the grab test reads the knock as sideways velocity of this
    // body.
    hm->gameObject()->GetComponent<wg::Rigidbody2D>()->SetConstraints(wg::RigidbodyConstraints2D::FreezeRotation);
    Frames(1);
    enemy->SetEnabled(false);  // the blow alone, no behaviour
  }
  // An empty result means either no Audio or no clip name, so both count as a silent blow.
  std::string Punch() const { return ed->Audio ? ed->Audio->GetClipName() : ""; }
  std::vector<wg::GameObject*> HitEffects() const { return Named("Enemy Hit(Clone)"); }
};

TEST_F(EnemyDamageTest, TheRowIsTheAttackIndexButTheDefaultAttackUsesRowZero) {
  RigOptions o;
  o.withAnimator = false;
  Rig({0, 0.9f}, o);
  const int expected[] = {0, 1, 2, 3, 4, 0};  // CurrentDefAttack 0 .. 5 with five damages
  for (int attack = 0; attack <= 5; ++attack) {
    ed->CurrentDefAttack = attack;
    EXPECT_EQ(ed->GetIndex(), expected[attack]) << attack;
  }
}

struct BlowCase {
  const char* what;
  float heroDx;
  float facing;
  int attack;
  bool sound;
  bool useKnock;
  bool hits;
  int damage;
  bool punch;
  bool attached;
};

// Two cases mark the edge of reach. Attack 5 takes row 0 with reach 2, and the hero at 2.2 is
// still hit; attack 1 takes row 1 with reach 1.5, and the hero at 2.0 is missed.
TEST_F(EnemyDamageTest, ABlowFindsTheHeroInReachAndHitsWithItsRow) {
  const BlowCase cases[] = {
      {"melee 1 in reach", 1.2f, 1, 1, true, false, true, 10, true, true},
      {"melee 2 in reach", 1.2f, 1, 2, true, false, true, 20, true, true},
      {"melee 1 behind it", -1.2f, 1, 1, true, false, false, 0, false, false},
      {"melee 1 facing left", -1.2f, -1, 1, true, false, true, 10, true, true},
      {"melee 1 beyond reach", 2.0f, 1, 1, true, false, false, 0, false, false},
      {"melee 1, sounds off", 1.2f, 1, 1, false, false, true, 10, false, true},
      {"a skill blow", 2.5f, 1, 3, true, false, true, 30, false, true},
      {"the default attack", 2.2f, 1, 5, true, false, true, 50, false, true},
  };
  for (const BlowCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    Duel(c.heroDx);
    ed->UseSoundAttacks = c.sound;
    // Duel makes a new rig for each case, so the facing has to be set after it.
    ed->transform().localScale = {c.facing, 1};
    ed->StartAttacks(c.attack);
    const int before = hm->CurrentHealth;
    ed->HandledDamage();
    EXPECT_EQ(ed->IsPlayer, c.hits);
    EXPECT_EQ(before - hm->CurrentHealth, c.damage);
    EXPECT_EQ(!Punch().empty(), c.punch) << Punch();
    if (c.punch) {
      // Searching backwards from position 0 can only match at the start, so this is a prefix test.
      EXPECT_EQ(Punch().rfind("punch", 0), 0u) << "one of the bank's clips 2..6";
    }
    const auto effects = HitEffects();
    // A wrong count must stop the test here, since effects[0] is read next when a hit is expected.
    ASSERT_EQ(effects.size(), c.hits ? 1u : 0u);
    if (c.hits) {
      EXPECT_EQ(effects[0]->Parent() == hero, c.attached) << "follows the hero";
    }
  }
}

TEST_F(EnemyDamageTest, AGrabBlowAlwaysKnocksTheHeroTheWayTheEnemyFaces) {
  for (float facing : {1.0f, -1.0f}) {
    NewScene();
    // The hero goes to the side the enemy faces, 1.2 or -1.2, because a blow misses a hero behind
    // it.
    Duel(facing * 1.2f);
    ed->transform().localScale = {facing, 1};
    ed->StartAttacks(3);
    ed->HandledDamage(true, true);
    ASSERT_TRUE(ed->IsPlayer);
    const float vx = hero->GetComponent<wg::Rigidbody2D>()->velocity().x;
    EXPECT_FLOAT_EQ(vx, 3 * facing) << "knock of row 3, signed by the facing";
    EXPECT_EQ(HitEffects().at(0)->Parent(), hero);
  }
}

TEST_F(EnemyDamageTest, RowsOutsideTheTablesDoNothing) {
  Duel(1.2f);
  const int before = hm->CurrentHealth;
  // Rows 3 and 4 now have a damage but no reach, while -1 and 7 lie outside both tables.
  ed->Distaces = {2, 1.5f};  // shorter than Damages
  for (int attack : {3, 4, -1, 7}) {
    ed->CurrentDefAttack = attack;
    ed->CurrentAttack = attack;
    ed->HandledDamage();
    EXPECT_FALSE(ed->IsPlayer) << attack;
  }
  ed->_Effects.clear();  // no effect name for the row: the blow still lands
  ed->StartAttacks(1);
  ed->HandledDamage();
  EXPECT_TRUE(ed->IsPlayer);
  // The health was noted before the loop, so a loss of exactly 10 also shows that the four bad
  // rows cost nothing.
  EXPECT_EQ(hm->CurrentHealth, before - 10);
  EXPECT_TRUE(HitEffects().empty());
}

TEST_F(EnemyDamageTest, WithoutHeroOrSoundTheBlowDoesNothing) {
  RigOptions o;
  o.withAnimator = false;
  Rig({0, 0.9f}, o);
  Frames(1);
  ed->StartAttacks(1);
  ed->HandledDamage();
  EXPECT_FALSE(ed->IsPlayer);
  wg::GameObject* h = Object("Hero", {1, 0.9f}, "Player");  // a hero without health or audio
  h->tag = "Player";
  h->AddComponent<wg::CapsuleCollider2D>()->SetSize({0.7f, 1.7f});
  ed->HandledDamage();
  EXPECT_FALSE(ed->IsPlayer);
}

TEST_F(EnemyDamageTest, EndingAnAttackRestoresKnockAndReadiesTheNextMeleeAfterThePause) {
  RigOptions o;
  o.withAnimator = false;
  Rig({0, 0.9f}, o);
  Frames(1);
  enemy->SetEnabled(false);
  ed->StartAttacks(2);
  // Both flags are set to the opposite of the expected result, so a value that was right from the
  // start cannot pass for one restored by EndAttacks.
  ed->IsReadyAttack_J = false;
  eh->IsKnock = false;
  ed->EndAttacks();
  EXPECT_EQ(ed->CurrentAttack, 0);
  EXPECT_EQ(ed->CurrentDefAttack, 2) << "the row of late blows";
  EXPECT_TRUE(eh->IsKnock);
  Frames(FramesFor(0.3f));
  ed->EndAttacks();  // a second end call while waiting starts a second wait
  int ready = -1;
  for (int f = 1; f <= FramesFor(1) && ready < 0; ++f) {
    Frames(1);
    // f counts from the second EndAttacks, so the 0.3 s already spent is added to measure from the
    // first. If the second call restarted the pause, the result would be 0.3 s too late.
    if (ed->IsReadyAttack_J) ready = f + FramesFor(0.3f);
  }
  EXPECT_NEAR(ready, FramesFor(EnemyDamage::kMeleePause), 1) << "0.6 s after the first end";
  ed->IsReadyAttack_J = false;
  ed->SetEnabled(false);
  EXPECT_TRUE(ed->IsReadyAttack_J) << "switching off readies it";
}

}  // namespace
