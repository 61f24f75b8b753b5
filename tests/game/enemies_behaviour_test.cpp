// Enemy behaviour: the zone and reach tests, melee cadence, the skill pick, turning at
// markers, the global pause, switching off and on, and the wish-gem chase.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/game/enemies_test_world.h"

using namespace wg;

using enemies_test::EnemyWorld;
using enemies_test::RigOptions;
using wg::Vec2;

namespace {

// Checks how an enemy decides what to do: whether its target is in its zone or in reach, which
// attack it starts, when it turns round, and how it gives up a wait, a skill or a gem chase. The
// fixture hangs a rig in the air for the pure position tests, which move the hero and call the
// chase step directly; the others put the rig on the ground and let frames run. Attack tests watch
// the current attack number, where 0 means idle, and compare frame counts with times in seconds.
// Tables of cases either reset the changed fields or build a new scene for each case, so that one
// case does not leak into the next.
class EnemyBehaviour : public EnemyWorld {
 protected:
  // An enemy hanging still at (0, 1) with its zone x in (-4.75, 4.75), y in (-1.75, 3.75).
  void StillRig(RigOptions o = {}) {
    o.gravityScale = 0;
    Rig({0, 1}, o);
    // Far beyond the right edge at 4.75, so no chase or attack begins before the test places the
    // hero itself.
    Hero({20, 1});
    Frames(1);
  }
  void PutHero(Vec2 p) { hero->transform().localPosition = p; }
  wg::Rigidbody2D* Body() const { return enemy->GetComponent<wg::Rigidbody2D>(); }
  float Facing() const { return enemy->transform().localScale.x; }

  // Every attack started while running `frames` frames (indices in order).
  std::vector<int> StartedAttacks(int frames, std::vector<int>* startFrames = nullptr,
                                  std::vector<int>* endFrames = nullptr) {
    std::vector<int> started;
    // Starting from the current value keeps an attack already under way from being reported as a
    // new start.
    int previous = ed->CurrentAttack;
    for (int f = 0; f < frames; ++f) {
      Frames(1);
      // A change to a nonzero number is a start and a change to 0 is an end. A direct step from
      // one attack to another is recorded as a start alone. The frame indices count from this
      // call, not from the start of the test.
      if (ed->CurrentAttack != previous) {
        if (ed->CurrentAttack != 0) {
          started.push_back(ed->CurrentAttack);
          if (startFrames) startFrames->push_back(f);
        } else if (endFrames) {
          endFrames->push_back(f);
        }
        previous = ed->CurrentAttack;
      }
    }
    return started;
  }
};

struct ZoneCase {
  const char* what;
  Vec2 target;
  bool inside;
};

TEST_F(EnemyBehaviour, TheZoneIsStrictlyInsideTheMarkersInnerEdges) {
  StillRig();
  // The markers stand at x -5 and 5, and the zone stops this far short of them: 5 - 0.25 = 4.75.
  ASSERT_FLOAT_EQ(enemy->FixPointX, 0.25f);
  ASSERT_FLOAT_EQ(enemy->FixPointY, 0.25f);
  const ZoneCase cases[] = {
      {"on the left edge", {-4.75f, 1}, false},    {"just inside the left edge", {-4.74f, 1}, true},
      {"just left of it", {-4.76f, 1}, false},      {"on the right edge", {4.75f, 1}, false},
      {"just inside the right edge", {4.74f, 1}, true}, {"just right of it", {4.76f, 1}, false},
      {"on the top edge", {0, 3.75f}, false},       {"just below the top edge", {0, 3.74f}, true},
      {"on the bottom edge", {0, -1.75f}, false},   {"just above the bottom edge", {0, -1.74f}, true},
      {"in the middle", {1, 1}, true},
  };
  for (const ZoneCase& c : cases) {
    PutHero(c.target);
    // Called directly, so no frame runs and the enemy stays where the edges were worked out. The
    // chase step's stored answer and the plain zone test must agree.
    enemy->ChasePlayer();
    EXPECT_EQ(enemy->IsPlayer(), c.inside) << c.what;
    EXPECT_EQ(enemy->InZone(c.target), c.inside) << c.what;
  }
}

TEST_F(EnemyBehaviour, TheZoneStaysWhereTheEnemyWasPlacedWhenItWalksAndTurns) {
  StillRig();
  ASSERT_EQ(enemy->Trai->Parent(), nullptr) << "moved out of the enemy at start";
  enemy->transform().localPosition = {3, 1};
  enemy->transform().localScale = {-1, 1};
  EXPECT_FLOAT_EQ(enemy->Trai->transform().Position().x, -5);
  EXPECT_FLOAT_EQ(enemy->Phai->transform().Position().x, 5);
  // The left edge is still -4.75, so -4.5 is inside. Had the markers moved along with the enemy to
  // x 3, the edge would be at -1.75 and this point outside.
  EXPECT_TRUE(enemy->InZone({-4.5f, 1}));
}

// One hero position relative to the enemy, with the flags, climb speed and facing a single chase
// step must give.
struct ReachCase {
  const char* what;
  Vec2 offset;  // hero minus enemy
  int attack;   // attack running
  bool moveX, moveY, detect;
  float fly;     // CurrentFly when moveY
  float facing;  // after the step (the rig starts facing right)
};

TEST_F(EnemyBehaviour, ReachEdgesCountAsWithinAndFacingWaitsForSkillsToEnd) {
  RigOptions o;
  // An offset of exactly 1.5 counts as in reach and 1.53 does not. Vertically 1 is in reach, while
  // 1.25 makes the enemy rise or sink at Fly, 3 or -3.
  o.DistancePlayerX = 1.5f;
  o.DistancePlayerY = 1;
  o.Fly = 3;
  StillRig(o);
  const ReachCase cases[] = {
      {"exactly at the horizontal reach", {1.5f, 0}, 0, false, false, true, 0, 1},
      {"just beyond it", {1.53f, 0}, 0, true, false, false, 0, 1},
      {"at the reach on the left", {-1.5f, 0}, 0, false, false, true, 0, -1},
      {"exactly at the vertical reach", {0.5f, 1}, 0, false, false, true, 0, 1},
      {"above the reach", {0.5f, 1.25f}, 0, false, true, false, 3, 1},
      {"below the reach", {0.5f, -1.25f}, 0, false, true, false, -3, 1},
      {"left during melee 2", {-1, 0}, 2, false, false, true, 0, -1},
      {"left during a skill", {-1, 0}, 3, false, false, true, 0, 1},
  };
  for (const ReachCase& c : cases) {
    // Earlier cases may have turned the enemy left, so both the scale and DefX go back to facing
    // right before the next step.
    enemy->transform().localScale = {1, 1};
    enemy->DefX = 1;
    ed->CurrentAttack = c.attack;
    // The enemy hangs at (0, 1), so an offset of (-1.5, 0) puts the hero at (-1.5, 1).
    PutHero(Vec2{0, 1} + c.offset);
    enemy->ChasePlayer();
    EXPECT_TRUE(enemy->IsPlayer()) << c.what;
    EXPECT_EQ(enemy->IsMoveX(), c.moveX) << c.what;
    EXPECT_EQ(enemy->IsMoveY(), c.moveY) << c.what;
    EXPECT_EQ(enemy->IsDetectPlayer(), c.detect) << c.what;
    // The climb speed is compared only when the enemy has to move vertically.
    if (c.moveY) {
      EXPECT_FLOAT_EQ(enemy->CurrentFly, c.fly) << c.what;
    }
    EXPECT_FLOAT_EQ(Facing(), c.facing) << c.what;
  }
}

// A state dump shows the flags by their own names, as the states they stand for read.
TEST_F(EnemyBehaviour, AStateDumpShowsEveryFlagOfItsStates) {
  Ground();
  Rig({0, 0.9f});
  Hero({2.5f, 0.85f});  // in the zone, out of reach: chasing, with a skill wait running
  Frames(2);
  wg::FieldList dump(wg::FieldPurpose::Dump);
  enemy->Fields(dump);
  const auto flag = [&](const char* name) -> std::optional<bool> {
    const wg::FieldRef* f = dump.Find(name);
    // A name that is absent or not a bool gives an empty result, which equals neither true nor
    // false, so a renamed field fails the comparison. The type test also has to come before the
    // cast below.
    if (!f || f->type != wg::FieldType::Bool) return std::nullopt;
    return *static_cast<const bool*>(f->ptr);
  };
  const std::pair<const char*, bool> shown[] = {
      {"IsPlayer", enemy->IsPlayer()},
      {"IsDetectPlayer", enemy->IsDetectPlayer()},
      {"IsMoveX", enemy->IsMoveX()},
      {"IsMoveY", enemy->IsMoveY()},
      {"IsLockRgbY", enemy->IsLockRgbY()},
      {"IsCheckRgbY", enemy->IsCheckRgbY()},
      {"IsPauseRgb", enemy->IsPauseRgb()},
      {"IsStoprgb", enemy->IsStoprgb()},
      {"IsWaitComeBack", enemy->IsWaitComeBack()},
      {"IsWaitMove", enemy->IsWaitMove()},
      {"IsWaitUsedSkill", enemy->IsWaitUsedSkill()},
      {"IsWaitAttackDefault", enemy->IsWaitAttackDefault()},
  };
  for (const auto& [name, value] : shown) EXPECT_EQ(flag(name), value) << name;
  // The loop above only shows that dump and accessors agree. These lines fix the actual state, so
  // the test cannot pass with every flag simply false.
  EXPECT_EQ(enemy->Sight(), EnemySight::ChaseAcross);
  EXPECT_EQ(flag("IsWaitUsedSkill"), true);
  EXPECT_EQ(flag("IsMoveX"), true);
  EXPECT_EQ(flag("IsDetectPlayer"), false);
}

TEST_F(EnemyBehaviour, MeleeAlternatesOneTwoWithThePauseBetweenAttacks) {
  Ground();
  Rig({0, 0.9f});
  Hero({2.5f, 0.85f});  // in the zone, out of reach: a skill wait starts, then it walks in
  hm->BreakKnock = true;  // the hero takes the blows without being pushed away
  Frames(2);
  EXPECT_TRUE(enemy->IsWaitUsedSkill());
  std::vector<int> starts, ends;
  const std::vector<int> started = StartedAttacks(FramesFor(4.5f), &starts, &ends);
  ASSERT_GE(started.size(), 4u);
  // Only the first four starts are compared, as the number that fits into 4.5 seconds is not
  // fixed.
  EXPECT_EQ(std::vector<int>(started.begin(), started.begin() + 4), (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ(std::count_if(started.begin(), started.end(), [](int a) { return a > 2; }), 0)
      << "the melee start cancelled the pending skill";
  ASSERT_GE(ends.size(), 3u);
  // No attack runs when recording begins, so ends[i] belongs to starts[i], and starts[i + 1] -
  // ends[i] is the pause between them. The bounds leave out an attack still running when the
  // recording stops.
  for (size_t i = 0; i + 1 < starts.size() && i < ends.size(); ++i) {
    EXPECT_NEAR(ends[i] - starts[i], FramesFor(enemies_test::kAttackClip), 1) << "attack " << i;
    EXPECT_NEAR(starts[i + 1] - ends[i], FramesFor(EnemyDamage::kMeleePause), 1) << "pause " << i;
  }
  EXPECT_LT(hm->CurrentHealth, hm->TotalHealth) << "the clip's blow reached the hero";
}

// The length of the damage table, whether the default attack is on, and the attack numbers that
// may and must turn up.
struct SkillCase {
  size_t damages;
  bool withDefault;
  std::set<int> expected;
};

// Two damages leave no skill to pick, three allow attack 3, and five allow 3 and 4. Turning the
// default attack on adds 5, the length of the table.
TEST_F(EnemyBehaviour, TheSkillPickDependsOnTheTableLengthAndTheDefaultAttack) {
  const SkillCase cases[] = {
      {2, false, {}}, {3, false, {3}}, {5, false, {3, 4}}, {5, true, {3, 4, 5}},
  };
  for (const SkillCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.damages << " damages, default attack " << c.withDefault);
    NewScene();
    Ground();
    RigOptions o;
    o.Damages.assign(c.damages, 10);
    o.IsAttackDefault = c.withDefault;
    o.Fly = 0;  // it cannot rise to the hero: in the zone, never in reach
    Rig({0, 0.9f}, o);
    // The hero is placed 2.4 above the enemy, beyond the vertical reach of 1 but below the zone's
    // top edge at 3.65. The enemy therefore keeps waiting for skills and has no chance to start a
    // melee.
    Hero({0.5f, 3.3f});
    const std::vector<int> started = StartedAttacks(FramesFor(40));
    // Comparing sets leaves order and repeats free, but each expected attack must come up within
    // the forty seconds and no other may.
    EXPECT_EQ(std::set<int>(started.begin(), started.end()), c.expected);
  }
}

TEST_F(EnemyBehaviour, LeavingTheZoneCancelsThePendingSkill) {
  Ground();
  RigOptions o;
  o.Fly = 0;
  Rig({0, 0.9f}, o);
  Hero({0.5f, 3.3f});
  Frames(2);
  ASSERT_TRUE(enemy->IsWaitUsedSkill());
  PutHero({20, 0.85f});
  Frames(1);
  EXPECT_FALSE(enemy->IsWaitUsedSkill());
  // Three more seconds show that the wait was dropped for good and does not fire late.
  EXPECT_TRUE(StartedAttacks(FramesFor(3)).empty());
}

TEST_F(EnemyBehaviour, TheDefaultAttackRepeatsWhileTheHeroIsAwayAndStopsWhenHeComes) {
  Ground();
  RigOptions o;
  o.IsAttackDefault = true;
  Rig({0, 0.9f}, o);
  Hero({30, 0.85f});
  std::vector<int> starts;
  const std::vector<int> started = StartedAttacks(FramesFor(6), &starts);
  ASSERT_GE(started.size(), 3u);
  for (int a : started) EXPECT_EQ(a, 5) << "the default attack's index is the table length";
  EXPECT_EQ(ed->GetIndex(), 0) << "and it uses row 0";
  // Waits up to two seconds for a moment between two default attacks, when the wait is running and
  // no attack is, so that the hero's arrival interrupts the wait itself.
  for (int f = 0; f < FramesFor(2) && !(enemy->IsWaitAttackDefault() && ed->CurrentAttack == 0); ++f) Frames(1);
  ASSERT_TRUE(enemy->IsWaitAttackDefault());
  // Cleared by hand, so that finding it true below shows that cancelling the wait sets it again.
  eh->IsKnock = false;
  PutHero({1, 0.85f});
  Frames(1);
  EXPECT_FALSE(enemy->IsWaitAttackDefault());
  EXPECT_TRUE(eh->IsKnock);
}

struct TurnCase {
  const char* what;
  int interrupt;  // 0 none, 1 the hero comes into the zone ahead of it, 2 an attack starts
  bool turns;
};

TEST_F(EnemyBehaviour, ItTurnsAroundHalfASecondOrSoAfterTouchingAMarker) {
  const TurnCase cases[] = {
      {"left alone", 0, true}, {"the hero comes", 1, false}, {"an attack starts", 2, false}};
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    Ground();
    LRPoint(3);
    Rig({0, 0.9f});
    Hero({30, 0.85f});
    int touched = -1;
    // Walks until the marker is touched. The limit of three seconds and the assert after it keep a
    // missed marker from passing as "did not turn".
    for (int f = 0; f < FramesFor(3) && touched < 0; ++f) {
      Frames(1);
      if (enemy->IsLRPoint) touched = f;
    }
    ASSERT_GE(touched, 0);
    ASSERT_GT(Facing(), 0);
    // Ahead of the enemy and still inside the zone, whose right edge is at 4.75.
    if (c.interrupt == 1) PutHero({4.5f, 0.85f});
    if (c.interrupt == 2) ed->StartAttacks(3);
    Frames(2);
    if (c.interrupt == 0) {
      EXPECT_FLOAT_EQ(Body()->velocity().x, 0) << "it stands at the marker";
    }
    int turned = -1;
    // Starts at 2 because two frames have already run since the touch, so the recorded number is
    // the whole delay. The search goes on to 0.9 seconds, a little past the latest turn accepted
    // below.
    for (int f = 2; f < FramesFor(0.9f) && turned < 0; ++f) {
      Frames(1);
      if (Facing() < 0) turned = f;
    }
    if (!c.turns) {
      EXPECT_EQ(turned, -1);
      continue;
    }
    // The turn may come between 0.5 and 0.8 seconds after the touch, with one frame of tolerance
    // at either end.
    EXPECT_GE(turned, FramesFor(0.5f) - 1);
    EXPECT_LE(turned, FramesFor(0.8f) + 1);
    Frames(2);
    EXPECT_FLOAT_EQ(Body()->velocity().x, -2) << "walks back the way it now faces";
  }
}

TEST_F(EnemyBehaviour, ThePauseHoldsItStillWithItsAnimatorAtFullSpeed) {
  Ground();
  Rig({0, 0.9f});
  Hero({30, 0.85f});
  Frames(20);
  ASSERT_FLOAT_EQ(Body()->velocity().x, 2);
  auto* anim = enemy->GetComponent<wg::Animator>();
  // Set away from 1, so that the check below can see the pause put it back.
  anim->speed = 0.5f;
  Library::IsPause = true;
  Frames(1);
  EXPECT_TRUE(enemy->IsPause);
  EXPECT_FLOAT_EQ(anim->speed, 1);
  const float x = enemy->transform().Position().x;
  Frames(30);
  EXPECT_NEAR(enemy->transform().Position().x, x, 1e-4f);
  // The flag is shared by the whole game rather than owned by the enemy, so it has to be lifted
  // before the patrol can go on.
  Library::IsPause = false;
  Frames(2);
  EXPECT_FALSE(enemy->IsPause);
  EXPECT_FLOAT_EQ(Body()->velocity().x, 2);
}

TEST_F(EnemyBehaviour, SwitchedOffMidSkillItComesBackIdleUnfrozenAndReady) {
  Ground();
  Rig({0, 0.9f});
  Hero({30, 0.85f});
  auto* ea = enemy->gameObject()->AddComponent<EnemyAttacks>();
  wg::Handle<wg::GameObject> fx = Object("Skill fx", {0.5f, 0}, "Default", enemy->gameObject());
  ea->AddEffectClones(fx.Get());
  Frames(2);
  ed->StartAttacks(3);
  // This and the lines down to the switch-off leave the enemy in a state it must not come back
  // with: not ready, frozen, animator stopped, knock off and hit on. Each is then checked for its
  // reset.
  ed->IsReadyAttack_J = false;
  Frames(1);
  ASSERT_TRUE(enemy->IsPauseRgb());
  ASSERT_EQ(Body()->constraints(), wg::RigidbodyConstraints2D::FreezeAll);
  auto* anim = enemy->GetComponent<wg::Animator>();
  anim->speed = 0;
  eh->IsKnock = false;
  eh->IsHit = true;
  enemy->gameObject()->SetActive(false);
  // No frame has run since the switch-off, so these checks require the cleanup to happen within
  // SetActive itself.
  EXPECT_EQ(ed->CurrentAttack, 0);
  EXPECT_EQ(ed->CurrentDefAttack, 0);
  EXPECT_TRUE(ed->IsReadyAttack_J);
  EXPECT_TRUE(eh->IsKnock);
  EXPECT_FALSE(eh->IsHit);
  EXPECT_FALSE(enemy->IsPauseRgb() || enemy->IsWaitUsedSkill() || enemy->IsWaitAttackDefault() || enemy->IsWaitComeBack() ||
               enemy->IsWaitMove());
  EXPECT_EQ(Body()->constraints(), enemy->LockY);
  EXPECT_FLOAT_EQ(anim->speed, 1);
  EXPECT_TRUE(ea->EffectClones.empty());
  // The effect is already marked destroyed in the same frame, and the handle can still be read.
  EXPECT_TRUE(fx->IsDestroyed());
  enemy->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(Body()->constraints(), enemy->UnLockY) << "the ground test releases it";
  EXPECT_EQ(anim->GetInteger("Attacks"), 0);
  EXPECT_FALSE(Named("Rig").empty());
  Frames(20);
  EXPECT_FLOAT_EQ(Body()->velocity().x, 2) << "patrols again";
}

// The ways a dead enemy can leave the scene, and how many gems each may drop.
struct EnemyDeathCase {
  const char* what;
  int how;  // 0 the "Dead" clip ends, 1 switched off while dead, 2 destroyed while dead
  int drops;
};

TEST_F(EnemyBehaviour, ADeadEnemyDropsItsGemOnceHoweverItGoes) {
  const EnemyDeathCase cases[] = {{"the Dead clip ends", 0, 1}, {"switched off while dead", 1, 1},
                             {"destroyed with its group", 2, 0}};
  for (const EnemyDeathCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    Ground();
    wg::GameObject* group = Object("Group", {0, 0});
    Rig({0, 0.9f});
    // Under a group the enemy can be switched off or destroyed through its parent, without being
    // touched itself.
    enemy->gameObject()->SetParent(group, true);
    AddStub(enemy->gameObject(), "ThemNgoc");
    Hero({30, 0.85f});
    Frames(2);
    // A blow of the full health kills at once, so the three cases differ only in what happens
    // after the death.
    eh->TakeDamage(eh->TotalHealth, 0, 100);
    ASSERT_TRUE(eh->IsDead);
    if (c.how == 0) Frames(FramesFor(enemies_test::kDeadClip) + 2);
    if (c.how == 1) group->SetActive(false);
    if (c.how == 2) scene().Destroy(group);
    Frames(2);
    // Ending the clip or being switched off drops one gem; being destroyed with the group drops
    // none. In all three the enemy must be gone.
    EXPECT_EQ(CountLogged("ThemNgoc.Init"), c.drops);
    EXPECT_TRUE(Named("Rig").empty()) << "the enemy is gone";
  }
}

TEST_F(EnemyBehaviour, AGemChaseFollowsTheNewestPickAndEndsWhenItsTargetGoes) {
  Ground();
  RigOptions o;
  // Slow enough that the enemy is still well short of the gem 3 units away while the target
  // changes.
  o.Speed = 0.5f;
  Rig({0, 0.9f}, o);
  Hero({30, 0.85f});
  Frames(1);
  wg::GameObject* first = Object("Wish Gem A", {3, 0.5f});
  Library::Wishgem->emplace_back(first);
  Frames(2);
  ASSERT_TRUE(enemy->IsWishgem);
  EXPECT_EQ(enemy->Player.Get(), first);
  // During a gem chase the horizontal reach is replaced by the gem's own; the end of the test
  // checks that 1.5 and 1 return with the hero as target.
  EXPECT_FLOAT_EQ(enemy->DistancePlayerX, Enemy::kGemReach);
  // A new gem drops; the first leaves the zone: the chase follows the new pick.
  first->transform().localPosition = {40, 0.5f};
  wg::GameObject* second = Object("Wish Gem B", {-3, 0.5f});
  Library::Wishgem->emplace_back(second);
  Frames(1);
  EXPECT_EQ(enemy->Wishgem.Get(), second);
  EXPECT_EQ(enemy->Player.Get(), second);
  // The gem is destroyed while it is the target; the enemy has to notice and go back to the hero.
  scene().Destroy(second);
  Frames(2);
  EXPECT_FALSE(enemy->IsWishgem);
  EXPECT_EQ(enemy->Player.Get(), hero);
  EXPECT_FLOAT_EQ(enemy->DistancePlayerX, 1.5f);
  EXPECT_FLOAT_EQ(enemy->DistancePlayerY, 1.0f);
}

// Variant 0 carries a gem already, variant 1 has the chase turned off. The gem lies inside the
// zone in both, where an ordinary enemy would go after it.
TEST_F(EnemyBehaviour, AnEnemyCarryingAGemOrNotHuntingIgnoresDroppedGems) {
  for (int variant = 0; variant < 2; ++variant) {
    NewScene();
    Ground();
    Rig({0, 0.9f});
    if (variant == 0) AddStub(enemy->gameObject(), "ThemNgoc");
    else enemy->IsChaseWishGem = false;
    Hero({30, 0.85f});
    Frames(1);
    Library::Wishgem->emplace_back(Object("Wish Gem", {2, 0.5f}));
    Frames(3);
    EXPECT_FALSE(enemy->IsWishgem) << variant;
    EXPECT_EQ(enemy->Player.Get(), hero) << variant;
  }
}

TEST_F(EnemyBehaviour, WithoutHeroMarkersOrSoundItPatrolsAndDiesQuietly) {
  Ground();
  wg::GameObject* e = Object("Bare", {0, 0.9f}, "Enemy");
  e->AddComponent<wg::Rigidbody2D>()->SetConstraints(wg::RigidbodyConstraints2D::FreezeRotation);
  e->AddComponent<wg::CapsuleCollider2D>()->SetSize({0.7f, 1.8f});
  auto* bare = e->AddComponent<Enemy>();
  bare->MinSpeed = bare->MaxSpeed = 1;
  auto* health = e->AddComponent<EnemyHealth>();
  auto* damage = e->AddComponent<EnemyDamage>();
  damage->Damages = {10, 10, 10};
  Frames(30);
  EXPECT_FALSE(bare->IsPlayer());
  EXPECT_FLOAT_EQ(e->GetComponent<wg::Rigidbody2D>()->velocity().x, 1);
  // The attack steps are called by hand, as this enemy has no animator to trigger them; they must
  // work with no hero to hit and no sound to play.
  damage->StartAttacks(1);
  damage->HandledDamage();
  damage->EndAttacks();
  health->TakeDamage(5000, 3, 150);
  EXPECT_TRUE(health->IsDead);
  Frames(2);
  wg::GameObject* early = Object("Early", {5, 0.9f}, "Enemy");
  early->AddComponent<Enemy>();
  // No frame has run since the component was added, so switching off meets an enemy without the
  // setup its first frame would give. Reaching the end of the test is the check.
  early->SetActive(false);  // switched off before it ever started
  Frames(1);
}

}  // namespace
