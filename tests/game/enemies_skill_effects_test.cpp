// Content check of the enemy skills: each effect template carries what its skill relies on
// (the damage component, trigger, children, the clip calls and its self-removal), and each
// enemy skill clip calls the skill as often as its choreography needs and ends the attack
// only where the choreography leaves that to the clip.
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/Bullet2.h"
#include "game/effects/Bullet3.h"
#include "game/effects/Bullet4.h"
#include "game/effects/EnemySkills.h"
#include "game/effects/_Bullet2.h"
#include "tests/game/enemies_skill_stage.h"

using namespace wg;

namespace {

using wg::GameObject;

// The kind picks which checks a template gets in the first test. Relay and Strike are checked for
// a damage component together with the clip calls it works with, Beam and Shot for component
// values and a trigger collider, and the last two must carry no damage component at all.
enum class EffectKind { Relay, Beam, Strike, Shot, Visual, HoldsItsEnd };

// Keys are template names below "Effects/". The first test compares the number of entries with
// kSkillEffects in the stage header, so an effect added to one table has to be added to the other,
// under the same name.
const std::map<std::string, EffectKind> kEffects = {
    {"Tia xanh kill 3", EffectKind::Relay}, {"Tia tim skill", EffectKind::Relay},   {"Tia vang nho", EffectKind::Relay},
    {"Vang dai skill", EffectKind::Relay},  {"Husk Skill", EffectKind::Beam},       {"Morvath Skill", EffectKind::Strike},
    {"Leg Gorm", EffectKind::Strike},       {"Dan tim", EffectKind::Shot},          {"Dan_enemy", EffectKind::Shot},
    {"Vang skill", EffectKind::Shot},       {"Torvald skill", EffectKind::Shot},    {"Vang xoay 2", EffectKind::Shot},
    {"Tron tim 3_2", EffectKind::Shot},     {"Tron skill 2", EffectKind::Shot},     {"Green Skill", EffectKind::Shot},
    {"Green Skill 2", EffectKind::Shot},    {"Vang xoay 1", EffectKind::Visual},    {"Tron tim 3_1", EffectKind::Visual},
    {"Tron skill 1", EffectKind::Visual},   {"Tron tim 2", EffectKind::Visual},     {"Green Skill Fx", EffectKind::HoldsItsEnd},
};

class EnemySkillContent : public skill_stage::SkillStage {
 protected:
  // Calls of the default clip of the object's animator, by name.
  static std::multiset<std::string> Calls(const GameObject& go, bool* loops = nullptr) {
    // A multiset keeps repeated calls, so count() tells how often the clip makes one. Without an
    // animator, a controller or a default clip the result is empty and loops keeps the value the
    // caller gave it.
    std::multiset<std::string> out;
    const auto* animator = go.GetComponent<wg::Animator>();
    if (!animator) return out;
    auto c = wg::AnimatorController::Load(animator->controller);
    if (!c) return out;
    const wg::AnimClip* clip = c->ClipOf(c->defaultState);
    if (!clip) return out;
    // Either flag is enough: the state can loop its clip, or the clip can be marked as looping
    // itself.
    if (loops) *loops = c->states[static_cast<size_t>(c->defaultState)].loop || clip->loop;
    for (const auto& e : clip->events) out.insert(e.call);
    return out;
  }
  // Looks at the object itself and not at its children, so a component that sits on a child such
  // as the beam's "Body" does not count here.
  static bool HasDamage(const GameObject& go) {
    return go.GetComponent<EnemySkills>() || go.GetComponent<Bullet2>() || go.GetComponent<Bullet3>() ||
           go.GetComponent<Bullet4>();
  }
};

TEST_F(EnemySkillContent, EachEffectCarriesWhatItsSkillNeeds) {
  ASSERT_EQ(kEffects.size(), skill_stage::kSkillEffects.size());
  for (const auto& [name, kind] : kEffects) {
    SCOPED_TRACE(name);
    const GameObject* t = wg::Templates::Load("Effects/" + name);
    ASSERT_NE(t, nullptr);
    // The stage recognises spawned effects by their object name, so the name of the root has to
    // match the one in the tables.
    EXPECT_EQ(t->name, name);
    bool loops = false;
    const auto calls = Calls(*t, &loops);
    switch (kind) {
      case EffectKind::Relay:
        EXPECT_NE(t->GetComponent<EnemySkills>(), nullptr);
        // More than one blow is allowed here, while the removal below has to come exactly once.
        EXPECT_GE(calls.count("TakeDamage"), 1u) << "the blow";
        EXPECT_EQ(calls.count("OnDestroy"), 1u);
        break;
      case EffectKind::Beam: {
        const auto* beam = t->GetComponent<Bullet2>();
        // The lines after this read through the pointer, so a missing component has to stop the
        // test here instead of only being noted.
        ASSERT_NE(beam, nullptr);
        EXPECT_GT(beam->XDistance, 0);
        EXPECT_GT(beam->TimeRate, 0);
        EXPECT_GT(beam->TimeDestroy, 0);
        const GameObject* body = t->Find("Body");
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->GetComponent<_Bullet2>(), nullptr);
        EXPECT_TRUE(body->GetComponent<_Bullet2>()->IsPlayer);
        ASSERT_NE(body->GetComponent<wg::Collider2D>(), nullptr);
        EXPECT_TRUE(body->GetComponent<wg::Collider2D>()->isTrigger());
        EXPECT_NE(t->Find("End"), nullptr);
        break;
      }
      case EffectKind::Strike:
        EXPECT_NE(t->GetComponent<Bullet3>(), nullptr);
        // Exactly one call: both a clip that never makes it and one that makes it twice fail.
        EXPECT_EQ(calls.count("UsedTrigger"), 1u);
        EXPECT_EQ(calls.count("OnDestroy"), 1u);
        break;
      case EffectKind::Shot: {
        const auto* shot = t->GetComponent<Bullet4>();
        ASSERT_NE(shot, nullptr);
        EXPECT_GT(shot->Speed, 0);
        const auto* rb = t->GetComponent<wg::Rigidbody2D>();
        ASSERT_NE(rb, nullptr);
        // A dynamic body with no gravity can be moved by its velocity without falling, so a level
        // shot stays level.
        EXPECT_EQ(rb->bodyType(), wg::RigidbodyType2D::Dynamic);
        EXPECT_EQ(rb->gravityScale(), 0);
        ASSERT_NE(t->GetComponent<wg::Collider2D>(), nullptr);
        EXPECT_TRUE(t->GetComponent<wg::Collider2D>()->isTrigger());
        const GameObject* target = t->Find("Target");
        ASSERT_NE(target, nullptr);
        // A child's place turns with its parent, so a point on the local +x side stays ahead of
        // the shot however it was turned at spawn, as in the volleys with turns of 30, 0 and -30.
        EXPECT_GT(target->transform().localPosition.x, 0) << "ahead along +x";
        // The absolute value lets a template be mirrored, so both 1 and -1 pass, but no other size
        // does.
        EXPECT_EQ(std::fabs(t->transform().localScale.x), 1) << "the knock follows the x scale";
        // A shot's flight has no fixed length, so its clip has to keep repeating until the shot is
        // gone.
        EXPECT_TRUE(loops);
        break;
      }
      case EffectKind::Visual:
        EXPECT_FALSE(HasDamage(*t)) << "visual only (\"Tron tim 2\" also serves a hero special)";
        EXPECT_EQ(calls.count("TakeDamage"), 0u);
        EXPECT_EQ(calls.count("OnDestroy"), 1u);
        break;
      case EffectKind::HoldsItsEnd:
        EXPECT_FALSE(HasDamage(*t));
        EXPECT_TRUE(calls.empty()) << "the skill removes it once its clip has played";
        // A looping clip starts over instead of finishing, so whoever waits for its end would wait
        // forever.
        EXPECT_FALSE(loops) << "its clip must reach its end";
        break;
    }
  }
}

// Whatever a copy shows is drawn: every sprite frame is in its atlas and every animator's
// controller loads, with frames in each clip.
TEST_F(EnemySkillContent, EveryEffectIsDrawnWithFramesThatExist) {
  for (const auto& [name, kind] : kEffects) {
    const GameObject* t = wg::Templates::Load("Effects/" + name);
    ASSERT_NE(t, nullptr) << name;
    // Collects the root and all its descendants, level by level: the loop below appends children
    // to the list it is walking. It goes by index because push_back may move the elements, which
    // would break an iterator.
    std::vector<const GameObject*> tree{t};
    for (size_t i = 0; i < tree.size(); ++i)
      for (const auto& ch : tree[i]->Children()) tree.push_back(ch.get());
    for (const GameObject* go : tree) {
      SCOPED_TRACE(name + " / " + go->name);
      if (const auto* sr = go->GetComponent<wg::SpriteRenderer>()) {
        EXPECT_NE(wg::Atlas::GetFrame(sr->atlas, sr->frame), nullptr) << sr->atlas << " " << sr->frame;
      }
      if (const auto* animator = go->GetComponent<wg::Animator>()) {
        auto c = wg::AnimatorController::Load(animator->controller);
        ASSERT_NE(c, nullptr) << animator->controller;
        for (const wg::AnimClip& clip : c->clips) {
          // With no frames the loop below would have nothing to check and the clip would pass
          // unseen.
          EXPECT_FALSE(clip.frames.empty()) << clip.name;
          for (const wg::AnimFrame& f : clip.frames) EXPECT_NE(wg::Atlas::GetFrame(f.atlas, f.name), nullptr) << f.name;
        }
      }
    }
  }
}

// kind, attack -> InstanceAttacks calls of its clip, and whether the clip ends the attack.
struct ClipRow {
  int calls;
  // The test compares for equality, so false means that the clip must not contain EndAttacks at
  // all, not that it may leave it out.
  bool clipEnds;
};
// The key is the enemy template's name and the attack number given to StartAttacks. Anubor's
// attack 5, for example, needs 3 calls, and the skills test logs its volley three times.
const std::map<std::pair<std::string, int>, ClipRow> kClips = {
    {{"Husk", 3}, {1, false}},      {{"Husk", 4}, {1, false}},       {{"Morvath", 3}, {1, false}},
    {{"Morvath", 4}, {1, true}},    {{"Morvath", 5}, {1, true}},     {{"Synthra", 3}, {1, false}},
    {{"Synthra", 4}, {1, false}},   {{"Vatlings", 1}, {2, true}},    {{"Gorm", 3}, {2, false}},
    {{"Gorm", 4}, {1, true}},       {{"KrylGolden", 3}, {1, false}}, {{"KrylGolden", 4}, {2, false}},
    {{"KrylGolden", 5}, {1, false}}, {{"Torvald", 3}, {1, false}},   {{"Torvald", 4}, {1, false}},
    {{"Seskar", 3}, {1, false}},    {{"Anubor", 3}, {1, false}},     {{"Anubor", 4}, {1, false}},
    {{"Anubor", 5}, {3, false}},    {{"Plexo", 3}, {1, false}},      {{"Verdil", 3}, {2, true}},
    {{"Kestrax", 3}, {1, true}},    {{"Kairoa", 3}, {1, false}},     {{"Pumbrak", 3}, {1, false}},
};

TEST_F(EnemySkillContent, EachSkillClipCallsTheSkillAndEndsOnlyWhereTheSkillDoesNot) {
  for (const auto& [key, row] : kClips) {
    const auto& [kind, attack] = key;
    SCOPED_TRACE(kind + " attack " + std::to_string(attack));
    const GameObject* t = wg::Templates::Load("Enemies/" + kind);
    ASSERT_NE(t, nullptr);
    auto c = wg::AnimatorController::Load(t->GetComponent<wg::Animator>()->controller);
    ASSERT_NE(c, nullptr);
    // Attacks 1 and 2 have states of their own name, and skills are numbered from 3: attack 2
    // gives "Attack2", attack 3 gives "Skill1" and attack 5 gives "Skill3".
    const std::string state = attack <= 2 ? "Attack" + std::to_string(attack) : "Skill" + std::to_string(attack - 2);
    const int s = c->FindState(state);
    ASSERT_GE(s, 0) << state;
    const wg::AnimClip* clip = c->ClipOf(s);
    ASSERT_NE(clip, nullptr);
    int calls = 0;
    bool ends = false;
    for (const auto& e : clip->events) {
      // The comparison adds 1 for a match and 0 otherwise. The flag below stays true once any
      // event has set it.
      calls += e.call == "InstanceAttacks";
      ends = ends || e.call == "EndAttacks";
    }
    EXPECT_EQ(calls, row.calls);
    EXPECT_EQ(ends, row.clipEnds);
  }
}

}  // namespace
