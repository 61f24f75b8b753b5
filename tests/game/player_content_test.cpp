// The hero content the combat code relies on: every hero template of the level frame with
// its children, components and tables; both form controllers with the states and
// parameters the code uses and the clip calls the attacks need; the hit effects.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "tests/game/player_combat_harness.h"

using namespace wg;

using combat_test::CombatWorld;

namespace {

// The states the hero's code plays or tests by name, and the hub's targets.
const char* const kStates[] = {"Idle", "Walk", "Jump up", "Jump down", "Jump end", "hit", "Defend", "Dead",
                               "Attacks", "Attack1", "Attack2", "Attack3", "Attack4", "Attack5", "Charge"};
// The controller test looks up each of these in both forms of a hero; FindParameter answers below
// zero for a name the controller lacks.
const char* const kParameters[] = {"Speed", "Jump", "IsGround", "Attacks", "Dead", "MaxPower"};

// Character2 of each hero picks its preload list; the pairs are fixed by that table.
const std::map<std::string, std::pair<Characters, Characters>> kPairs = {
    {"Asc Kairo", {Characters::BaseKairo, Characters::AscKairo}},
    {"Asc Rysen", {Characters::Rysen, Characters::AscRysen}},
    {"Asc Tobin", {Characters::Tobin, Characters::AscTobin}},
    {"Asc Reltar", {Characters::AscReltar, Characters::AscbReltar}},
    {"Asc Harrow", {Characters::Harrow, Characters::AscHarrow}},
    {"Asc Kairo Blue", {Characters::AscgKairo, Characters::AscbKairo}},
    {"Asc Zephon", {Characters::AscZephon, Characters::Asc4Zephon}},
    {"Asc Miraxo", {Characters::AscMiraxo, Characters::Asc3Miraxo}},
};

// Adds two readers to the combat world: Calls lists what a state's clip asks for, Operations lists
// what a hero's components can answer, and the controller test holds one against the other. The
// tests read the level frame, templates and controllers without spawning anybody, except for the
// last one, which stages a fight per hero.
class HeroContent : public CombatWorld {
 protected:
  // Names of the events of a state's clip, in time order.
  static std::vector<std::string> Calls(const wg::AnimatorController& c, const std::string& state) {
    std::vector<std::string> out;
    const int s = c.FindState(state);
    // An unknown state and a state without a clip both give an empty list, so a caller has to rule
    // out empty before it takes front() or back().
    if (s < 0) return out;
    if (const wg::AnimClip* clip = c.ClipOf(s))
      for (const wg::AnimEvent& e : clip->events) out.push_back(e.call);
    return out;
  }
  // Merges the operation names of go's components into one set. A name that two components share
  // appears once, so the set tells whether a call is answered, not by which component.
  static std::set<std::string> Operations(const wg::GameObject& go) {
    std::set<std::string> ops;
    for (const auto& c : go.Components()) {
      wg::OperationTable t;
      c->Operations(t);
      ops.insert(t.Names().begin(), t.Names().end());
    }
    return ops;
  }
};

// Vectors are compared, so the roster must match HeroNames in order and length as well as in
// names.
TEST_F(HeroContent, TheLevelFrameListsEveryHeroAndTheDefaultOne) {
  std::ifstream in(combat_test::RepoAssets() / "scenes" / "Level Frame.json");
  const nlohmann::json frame = nlohmann::json::parse(in);
  // Stays empty when no object carries a LevelManager, and the checks below then fail. With two of
  // them in the frame, the later one would be compared.
  std::vector<std::string> listed;
  // The defaults given to value() let objects without components, and components without a type,
  // be passed over instead of throwing.
  for (const auto& o : frame["objects"])
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "LevelManager") listed = c["characters"].get<std::vector<std::string>>();
  EXPECT_EQ(listed, combat_test::HeroNames());
  // A level falls back on this hero when the selected name is unknown, so the roster has to hold
  // it.
  EXPECT_NE(std::find(listed.begin(), listed.end(), Library::kDefaultCharacter), listed.end());
}

TEST_F(HeroContent, EveryHeroTemplateCarriesWhatTheCombatCodeLooksFor) {
  // Gathers the object names over the whole loop. A level picks its hero by this name and takes
  // the first match, so a second template with the same name could not be selected; insert reports
  // such a repeat with false.
  std::set<std::string> names;
  for (const std::string& name : combat_test::HeroNames()) {
    SCOPED_TRACE(name);
    const wg::GameObject* t = wg::Templates::Load(name);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, name) << "the object name is the profile's hero name";
    EXPECT_TRUE(names.insert(t->name).second);
    EXPECT_EQ(t->tag, "Player");
    EXPECT_EQ(t->layer, wg::Layers::NameToLayer("Player"));
    // The casts bring nine unrelated component pointers to one type, which the braced list of a
    // range-for needs.
    for (auto* c : {static_cast<const void*>(t->GetComponent<wg::Rigidbody2D>()),
                    static_cast<const void*>(t->GetComponent<wg::Collider2D>()),
                    static_cast<const void*>(t->GetComponent<wg::Animator>()),
                    static_cast<const void*>(t->GetComponent<Controller>()),
                    static_cast<const void*>(t->GetComponent<Config>()),
                    static_cast<const void*>(t->GetComponent<DamageManager>()),
                    static_cast<const void*>(t->GetComponent<Attacks>()),
                    static_cast<const void*>(t->GetComponent<HealthManager>()),
                    static_cast<const void*>(t->GetComponent<PowerManager>())})
      EXPECT_NE(c, nullptr);
    // The hurt box does not count here, because its collider sits on the child "RockMove".
    EXPECT_EQ(t->GetComponents<wg::Collider2D>().size(), 1u) << "one body collider, so a kill zone sees one hero";

    for (const char* child : {"Bottom", "Right", "KI", "Level", "Sprites", "Buff HP", "Revival", "Dead", "Xet"})
      EXPECT_NE(t->Find(child), nullptr) << child;
    const wg::GameObject* level = t->Find("Level");
    ASSERT_NE(level, nullptr);
    // The label is taken by position, not by name: an object placed in front of it would become
    // Child(0). The count is asserted first so that Child(0) exists.
    ASSERT_GE(level->ChildCount(), 1u);
    EXPECT_EQ(level->Child(0)->name, "Text") << "the first child of Level is the label";
    ASSERT_NE(level->Child(0)->GetComponent<wg::Text>(), nullptr);
    EXPECT_GE(level->Child(0)->GetComponents<wg::Outline>().size(), 2u);
    EXPECT_NE(t->Find("Sprites")->GetComponent<wg::SpriteRenderer>(), nullptr);
    for (const char* fx : {"Buff HP", "Revival", "Dead"}) {
      const wg::ParticleSystem* ps = t->Find(fx)->GetComponent<wg::ParticleSystem>();
      ASSERT_NE(ps, nullptr) << fx;
      // These effects have to wait until the health code plays them; with playOnAwake set, a hero
      // would enter the level already glowing.
      EXPECT_FALSE(ps->playOnAwake) << fx;
    }
    EXPECT_NE(t->Find("Xet")->GetComponent<wg::AudioSource>(), nullptr);
    EXPECT_FALSE(t->Find("Xet")->ActiveSelf());
    EXPECT_FALSE(t->Find("KI")->ActiveSelf());
    const Controller* ctl = t->GetComponent<Controller>();
    // "KI01" is required just of the heroes with IsUseChangeKI set; the others may lack it.
    if (ctl->IsUseChangeKI) {
      ASSERT_NE(t->Find("KI01"), nullptr);
      EXPECT_NE(t->Find("KI01")->GetComponent<wg::SpriteRenderer>(), nullptr);
    }
    EXPECT_GT(t->Find("Right")->transform().localPosition.x, 0) << "the hit ray starts in front";
    // The boulders' hurt box: a trigger child tagged "RockMove", out of the enemies' rays.
    const wg::GameObject* hurt = t->Find("RockMove");
    ASSERT_NE(hurt, nullptr);
    EXPECT_EQ(hurt->tag, "RockMove");
    EXPECT_EQ(hurt->layer, wg::Layers::NameToLayer("Ignore Raycast"));
    ASSERT_NE(hurt->GetComponent<wg::Collider2D>(), nullptr);
    EXPECT_TRUE(hurt->GetComponent<wg::Collider2D>()->isTrigger());
  }
}

// Entry i of a table belongs to attack i + 1, and the suffix 1 or 2 of a field names the form it
// serves.
TEST_F(HeroContent, TablesHaveAnEntryPerAttackAndFormsPairAsThePreloadsExpect) {
  for (const std::string& name : combat_test::HeroNames()) {
    SCOPED_TRACE(name);
    const wg::GameObject* t = wg::Templates::Load(name);
    ASSERT_NE(t, nullptr);
    const Config* c = t->GetComponent<Config>();
    ASSERT_NE(c, nullptr);
    // Asserted before the lookups, because at() throws for a hero that kPairs lacks.
    ASSERT_TRUE(kPairs.count(name));
    EXPECT_EQ(c->Character1, kPairs.at(name).first);
    EXPECT_EQ(c->Character2, kPairs.at(name).second);
    // Attacks holds a character of its own, which must agree with form 2, the form the hero enters
    // in.
    EXPECT_EQ(t->GetComponent<Attacks>()->character, c->Character2);
    EXPECT_EQ(c->Anim1, std::string("Heroes/") + ToString(c->Character1));
    EXPECT_EQ(c->Anim2, std::string("Heroes/") + ToString(c->Character2));
    EXPECT_EQ(t->GetComponent<wg::Animator>()->controller, c->Anim2) << "a hero enters in form 2";
    for (int form : {1, 2}) {
      const std::vector<int>& mh = form == 1 ? c->MinusHealths1 : c->MinusHealths2;
      const std::vector<float>& dist = form == 1 ? c->Distances1 : c->Distances2;
      const std::vector<float>& knock = form == 1 ? c->Knocks1 : c->Knocks2;
      const std::vector<std::string>& fx = form == 1 ? c->_Effects1 : c->_Effects2;
      const std::vector<int>& single = form == 1 ? c->Singletons1 : c->Singletons2;
      const std::vector<int>& scatter = form == 1 ? c->RandomEffectPoints1 : c->RandomEffectPoints2;
      // Attacks 1 to 5 use entries 0 to 4, so five is the least a table can hold; a longer one is
      // accepted.
      for (size_t n : {mh.size(), dist.size(), knock.size(), fx.size(), single.size(), scatter.size()})
        EXPECT_GE(n, 5u) << "form " << form;
      for (size_t i = 0; i < mh.size(); ++i) EXPECT_GT(mh[i], 0) << "form " << form << " attack " << i + 1;
      for (size_t i = 0; i < dist.size(); ++i) EXPECT_GT(dist[i], 0) << "form " << form << " attack " << i + 1;
      for (const std::string& e : fx) {
        // A blank entry names no effect, so there is no template to look for.
        if (e.empty()) continue;
        const wg::GameObject* effect = wg::Templates::Load("Effects/" + e);
        EXPECT_NE(effect, nullptr) << e;
        // EXPECT_NE lets the loop go on after a failure, so the pointer is tested again before it
        // is used.
        if (effect) {
          EXPECT_NE(effect->GetComponentByName("Other"), nullptr) << e << " removes itself";
        }
      }
    }
    const PowerManager* pm = t->GetComponent<PowerManager>();
    // Exactly five costs, one per attack, where the form tables above may be longer. The hero has
    // one list of costs for both forms.
    EXPECT_EQ(pm->MinusPowers.size(), 5u);
    EXPECT_GE(pm->TotalPower, 2);
    for (int cost : pm->MinusPowers) EXPECT_GE(cost, 1) << "a zero cost would freeze the bar animation";
    const HealthManager* hm = t->GetComponent<HealthManager>();
    EXPECT_GT(hm->TotalHealth, 0);
    EXPECT_GT(hm->TotalHeart, 0);
    // This is the upper end of the defence roll: with 5 the draw runs from 0 to 4, and 0 breaks
    // the defence. At zero there would be nothing to draw from.
    EXPECT_GT(hm->RandomBreakDefent, 0);
  }
}

TEST_F(HeroContent, BothFormControllersHaveTheStatesParametersAndCallsTheCodeUses) {
  for (const std::string& name : combat_test::HeroNames()) {
    const wg::GameObject* t = wg::Templates::Load(name);
    ASSERT_NE(t, nullptr) << name;
    const Config* c = t->GetComponent<Config>();
    // Read once per hero, since the clips of both forms call into the same components.
    const std::set<std::string> ops = Operations(*t);
    std::vector<std::string> stateNames[2];
    for (int form : {1, 2}) {
      const std::string& controller = form == 1 ? c->Anim1 : c->Anim2;
      SCOPED_TRACE(name + " " + controller);
      auto ac = wg::AnimatorController::Load(controller);
      ASSERT_NE(ac, nullptr);
      for (const char* s : kStates) EXPECT_GE(ac->FindState(s), 0) << s;
      for (const char* p : kParameters) EXPECT_GE(ac->FindParameter(p), 0) << p;
      EXPECT_TRUE(ac->states[static_cast<size_t>(ac->FindState("Attacks"))].IsHub());
      for (const wg::AnimState& s : ac->states) stateNames[form - 1].push_back(s.name);
      for (int k = 1; k <= 5; ++k) {
        const std::vector<std::string> calls = Calls(*ac, "Attack" + std::to_string(k));
        SCOPED_TRACE("Attack" + std::to_string(k));
        // Fatal, because back() and front() below are undefined on an empty vector.
        ASSERT_FALSE(calls.empty());
        // Attacks 1 and 2 carry the blow in the clip itself: "Damages" somewhere, "EndAttacks"
        // last. Attacks 3 to 5 open with "Actions" and must not call "Damages".
        if (k <= 2) {
          EXPECT_EQ(calls.back(), "EndAttacks") << "the clip ends the blow";
          EXPECT_NE(std::find(calls.begin(), calls.end(), "Damages"), calls.end()) << "it lands a blow";
        } else {
          // The specials' effects land their blows; their choreographies end them.
          EXPECT_EQ(calls.front(), "Actions") << "a special starts its choreography first";
          EXPECT_EQ(std::find(calls.begin(), calls.end(), "Damages"), calls.end()) << "the effects hit, not the clip";
        }
        // A clip names its calls as text, so a misspelt one would build without complaint; this
        // check finds it.
        for (const std::string& call : calls) EXPECT_TRUE(ops.count(call)) << call << " reaches no component";
      }
    }
    // The order of the states has to match too, since the lists are compared entry by entry.
    EXPECT_EQ(stateNames[0], stateNames[1]) << name << ": the forms swap with the same state names";
  }
}

TEST_F(HeroContent, EveryHeroPlaysInALevelAndLandsItsCombo) {
  for (const std::string& name : combat_test::HeroNames()) {
    SCOPED_TRACE(name);
    // The old scene is destroyed before the new one is built. Assigning straight away would
    // construct the second scene while the first was still alive.
    scene_.reset();
    scene_ = std::make_unique<wg::Scene>();
    Stage(name);
    wg::GameObject* e = EnemyAt(1.2f);
    Frames(1);
    for (wg::Key k : {wg::Key::J, wg::Key::J, wg::Key::K, wg::Key::L}) {
      // Refilled before each tap, so that the cost of the attack before cannot decide whether this
      // one starts.
      pm_->CurrentPower = pm_->TotalPower;
      Tap(k);
      // Zero stands for no attack, so any other value shows that the tap was taken. The attack has
      // to end before the next key is pressed.
      EXPECT_NE(ctl_->CurrentAttack, 0);
      EXPECT_TRUE(UntilAttackEnds());
      Frames(2);
    }
    // One check for all four attacks: it passes once any of them has taken health from the enemy.
    EXPECT_LT(e->GetComponent<EnemyHealth>()->CurrentHealth, 100000);
    EXPECT_EQ(State(), "Idle");
  }
}

}  // namespace
