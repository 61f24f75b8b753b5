// Content check of the enemy templates, their animation controllers and the enemy groups
// of Level1: the children, tables and states the enemy code relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Templates.h"
#include "engine/assets/TiledMap.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/core/AttackIndex.h"
#include "game/core/Library.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAttacks.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/TakeHP.h"
#include "game/player/HealthManager.h"
#include "tests/support/Common.h"

using namespace wg;

namespace fs = std::filesystem;
using wg::GameObject;

namespace {

using wg::test::kRepoAssets;
// Tests that need the generated clips print this when they skip. The template, table and level
// tests don't use it and run without the art.
constexpr const char* kNoArt = "no generated art (build wg_artgen_run first, or set WG_GENERATED_DIR)";

// The generated folder sits at <build>/generated; the game binary is inside <build>.
fs::path GeneratedDir() {
  // The variable wins as it stands: the path is not checked, so a wrong folder shows up later as
  // failed loads and not as a skip.
  if (const char* env = std::getenv("WG_GENERATED_DIR")) return env;
  // Climbs from the binary's folder towards the root and takes the nearest ancestor whose
  // generated folder holds art/ui.json, so a generated folder without that file is passed over.
  // The root itself is not tried.
  for (fs::path p = fs::path(WG_BINARY).parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
    if (fs::exists(p / "generated" / "art" / "ui.json")) return p / "generated";
  // An empty path means no art was found; HasArt() reads exactly that.
  return {};
}

// Every kind of the kinds data, in its order.
std::vector<std::string> Kinds() {
  std::vector<std::string> out;
  for (const EnemyKind& k : EnemyKinds::Current().All()) out.push_back(k.name);
  return out;
}

// The skill indices each kind's clips fire (its rows of the kinds data from 3 up).
std::set<int> SkillsOf(const std::string& kind) {
  // A set, so two rows with the same attack index count once. An unknown kind gives an empty set
  // rather than a failure.
  std::set<int> out;
  if (const EnemyKind* k = EnemyKinds::Current().Find(kind))
    for (const EnemySkill& s : k->skills)
      if (EnemyAttack::IsSkill(s.attack)) out.insert(s.attack);
  return out;
}

// Every attack index the enemy code can start for these tables.
std::set<int> Startable(const EnemyDamage& ed, const Enemy& e) {
  // The length of Damages decides which skills exist: indices 3 to n - 1 are skills, and
  // IsAttackDefault adds n itself. With 4 rows the result is {1, 2, 3}, or {1, 2, 3, 4} with the
  // default attack. With 2 rows the default index would be 2 and vanish into the melee pair.
  const int n = static_cast<int>(ed.Damages.size());
  std::set<int> out{1, 2};
  for (int k = 3; k < n; ++k) out.insert(k);
  if (e.IsAttackDefault) out.insert(n);
  return out;
}

// Gathers the operation names of all the components on the object itself, not of its children.
// Each component fills a fresh table and the names are merged, so a name offered twice appears
// once.
std::set<std::string> OperationNames(const GameObject& go) {
  std::set<std::string> out;
  for (const auto& c : go.Components()) {
    wg::OperationTable names;
    c->Operations(names);
    out.insert(names.Names().begin(), names.Names().end());
  }
  return out;
}

class EnemyContent : public ::testing::Test {
 protected:
  // The asset roots come first because everything loaded afterwards is looked up under them.
  // Preferences are opened in memory, so a run neither reads nor leaves saved values, and the
  // fixed seed makes the random choices repeat from run to run.
  void SetUp() override {
    generated_ = GeneratedDir();
    // Without art the generated root still gets a placeholder path, so templates from the
    // repository load and only the art tests skip.
    wg::AssetPaths::SetRoots(kRepoAssets, generated_.empty() ? fs::path("no-generated") : generated_);
    ASSERT_TRUE(wg::PhysicsSettings::Load());
    wg::PreferenceStore::Instance().OpenInMemory();
    wg::Random::InitState(99);
  }
  void TearDown() override {
  }
  // GTEST_SKIP only leaves the function it stands in, so each test skips itself on this.
  bool HasArt() const { return !generated_.empty(); }

  fs::path generated_;
};

TEST_F(EnemyContent, EveryKindHasItsObjectsComponentsAndTables) {
  // With no kinds the loop below would run zero times and the test would pass without checking
  // anything.
  ASSERT_FALSE(Kinds().empty()) << "the enemy kinds data is missing or refused";
  for (const std::string& kind : Kinds()) {
    SCOPED_TRACE(kind);
    const GameObject* t = wg::Templates::Load("Enemies/" + kind);
    ASSERT_NE(t, nullptr);
    const auto* ea = t->GetComponent<EnemyAttacks>();
    ASSERT_NE(ea, nullptr);
    // Find cannot come back empty here, because the name was taken from the same table.
    const EnemyKind& data = *EnemyKinds::Current().Find(kind);
    EXPECT_EQ(static_cast<int>(ea->EnemyName), data.value) << "EnemyAttacks.EnemyName is the kind's value";
    for (const EnemySkill& s : data.skills) {
      if (!s.effect.empty()) {
        EXPECT_NE(wg::Templates::Load("Effects/" + s.effect), nullptr) << s.effect;
      }
    }
    EXPECT_EQ(t->name, kind);
    EXPECT_EQ(t->tag, "Enemy");
    EXPECT_EQ(t->layer, wg::Layers::NameToLayer("Enemy"));
    EXPECT_EQ(t->transform().localScale, (wg::Vec2{1, 1})) << "turning writes a scale of magnitude 1";
    for (const char* type : {"Enemy", "EnemyHealth", "EnemyDamage", "Rigidbody2D", "CapsuleCollider2D", "Animator",
                             "AudioSource", "SpriteRenderer"})
      EXPECT_NE(t->GetComponentByName(type), nullptr) << type;
    EXPECT_EQ(t->GetComponents<wg::Collider2D>().size(), 1u) << "one body collider: one hit per blow";
    EXPECT_EQ(t->GetComponent<wg::Animator>()->controller, "Enemies/" + kind);
    EXPECT_EQ(t->GetComponent<wg::SpriteRenderer>()->atlas, "enemy_" + kind);

    for (const char* child : {"Right", "Bottom", "UI", "HealthBar", "HealthBar/Bar"})
      EXPECT_NE(t->Find(child), nullptr) << child;
    ASSERT_NE(t->Find("UI"), nullptr);
    EXPECT_NE(t->Find("UI")->GetComponent<TakeHP>(), nullptr);
    EXPECT_EQ(t->Find("UI")->ChildCount(), 0u) << "the pop-ups are the only children of UI";
    EXPECT_LT(t->Find("Bottom")->transform().localPosition.y, t->Find("Right")->transform().localPosition.y);

    // Each zone box is built from the marker's local position and its collider size, so the
    // comparisons below are in the enemy's own space, with its spawn point at 0, 0.
    std::map<std::string, wg::Bounds2D> zone;
    for (const char* m : {"Trai", "Phai", "Tren", "Duoi"}) {
      const GameObject* marker = t->Find(m);
      ASSERT_NE(marker, nullptr) << m;
      const auto* box = marker->GetComponent<wg::BoxCollider2D>();
      ASSERT_NE(box, nullptr) << m;
      EXPECT_TRUE(box->isTrigger()) << m;
      zone[m] = {marker->transform().localPosition, box->size()};
    }
    const wg::Vec2 feet = t->Find("Bottom")->transform().localPosition;
    EXPECT_LT(zone["Trai"].center.x + zone["Trai"].size.x / 2, 0) << "the spawn point is inside the zone";
    EXPECT_GT(zone["Phai"].center.x - zone["Trai"].size.x / 2, 0);
    EXPECT_LT(zone["Duoi"].center.y + zone["Tren"].size.y / 2, feet.y);
    EXPECT_GT(zone["Tren"].center.y - zone["Tren"].size.y / 2, 0);

    const auto& e = *t->GetComponent<Enemy>();
    const auto& ed = *t->GetComponent<EnemyDamage>();
    const auto& eh = *t->GetComponent<EnemyHealth>();
    EXPECT_GT(e.MinSpeed, 0);
    EXPECT_LE(e.MinSpeed, e.MaxSpeed);
    EXPECT_GT(e.DistancePlayerX, 0);
    EXPECT_GT(e.DistancePlayerY, 0);
    EXPECT_GE(e.Fly, 0);
    EXPECT_GT(eh.TotalHealth, 0);
    EXPECT_LE(eh.MinCoins, eh.MaxCoins);
    EXPECT_GT(eh.MinCoins, 0);
    // Damages sets the number of rows. The other tables are read by the same row index, so they
    // may be longer but not shorter.
    const size_t n = ed.Damages.size();
    EXPECT_GE(n, 2u);
    EXPECT_GE(ed.Distaces.size(), n);
    EXPECT_GE(ed.Knocks.size(), n);
    EXPECT_GE(ed._Effects.size(), n);
    if (e.IsAttackDefault) {
      EXPECT_GE(n, 3u) << "the default index would clash with a melee one";
    }
    // Both melee attacks plus the skills the kinds data lists. The sets must be equal, so a
    // Damages row with no matching skill fails just as a skill with no row does.
    std::set<int> expected{1, 2};
    const std::set<int> skills = SkillsOf(kind);
    expected.insert(skills.begin(), skills.end());
    EXPECT_EQ(Startable(ed, e), expected) << "Damages length and IsAttackDefault fit the kind's skills";
    // Runs to the length of Damages only; extra rows in the longer tables are not looked at.
    for (size_t r = 0; r < n; ++r) {
      EXPECT_GT(ed.Damages[r], 0) << r;
      EXPECT_GT(ed.Distaces[r], 0) << r;
      EXPECT_NE(wg::Templates::Load("Effects/" + ed._Effects[r]), nullptr) << ed._Effects[r];
    }
    EXPECT_GT(ed.Distaces[1], e.DistancePlayerX) << "a melee blow reaches a hero it stopped in front of";
  }
  // Checked only when the kinds data has this kind, so removing the kind does not break the test.
  if (EnemyKinds::Current().Find("Verdil")) {
    const GameObject* verdil = wg::Templates::Load("Enemies/Verdil");
    ASSERT_NE(verdil, nullptr);
    EXPECT_GE(verdil->GetComponent<EnemyDamage>()->Distaces.size(), 4u) << "the grab reach";
  }
}

TEST_F(EnemyContent, TheSharedTemplatesExist) {
  // A default-made TakeHP supplies the effect name, so the check follows the component's default
  // if that changes.
  const GameObject* pop = wg::Templates::Load("Effects/" + TakeHP().Effect);
  ASSERT_NE(pop, nullptr);
  ASSERT_NE(pop->Find("Text"), nullptr);
  EXPECT_NE(pop->Find("Text")->GetComponent<wg::Text>(), nullptr);
  EXPECT_NE(wg::Templates::Load("Effects/Plus Coins"), nullptr);
  const GameObject* lr = wg::Templates::Load("Enemies/LRPoint");
  ASSERT_NE(lr, nullptr);
  EXPECT_EQ(lr->layer, wg::Layers::NameToLayer("LRPoint"));
  ASSERT_NE(lr->GetComponent<wg::BoxCollider2D>(), nullptr);
  EXPECT_TRUE(lr->GetComponent<wg::BoxCollider2D>()->isTrigger());
}

// Clip events name their target as text, so a misspelt or renamed operation would not be caught by
// the compiler. Each event name is looked up among the operations of the enemy's root object.
TEST_F(EnemyContent, EveryClipCallReachesAnOperationOfTheEnemy) {
  if (!HasArt()) GTEST_SKIP() << kNoArt;
  for (const std::string& kind : Kinds()) {
    SCOPED_TRACE(kind);
    const GameObject* t = wg::Templates::Load("Enemies/" + kind);
    ASSERT_NE(t, nullptr);
    auto c = wg::AnimatorController::Load("Enemies/" + kind);
    ASSERT_TRUE(c);
    for (const char* state : {"Idle", "hit", "Dead"}) EXPECT_GE(c->FindState(state), 0) << state;
    std::set<std::string> ops = OperationNames(*t);
    for (const auto& clip : c->clips)
      for (const auto& ev : clip.events) EXPECT_TRUE(ops.count(ev.call)) << clip.name << " calls " << ev.call;
    // The removal must be the last event of the clip, and the death case of the play-through test
    // below waits for the enemy to disappear from the scene.
    const wg::AnimClip* dead = c->ClipOf(c->FindState("Dead"));
    ASSERT_NE(dead, nullptr);
    ASSERT_FALSE(dead->events.empty());
    EXPECT_EQ(dead->events.back().call, "OnDestroyThis");
    // The two shapes a new kind fills in fire once and end the attack themselves.
    for (const EnemySkill& s : EnemyKinds::Current().Find(kind)->skills) {
      if (s.play != "ShotThenEnd" && s.play != "Watched") continue;
      // Skill states are numbered from the first index after Melee2: Melee2 + 1 plays Skill1,
      // Melee2 + 2 plays Skill2.
      const std::string state = "Skill" + std::to_string(s.attack - EnemyAttack::Melee2);
      const wg::AnimClip* clip = c->ClipOf(c->FindState(state));
      ASSERT_NE(clip, nullptr) << state;
      const auto calls = [&](const char* call) {
        return std::count_if(clip->events.begin(), clip->events.end(), [&](const auto& ev) { return ev.call == call; });
      };
      EXPECT_EQ(calls("InstanceAttacks"), 1) << state << " fires its " << s.play << " once";
      EXPECT_EQ(calls("EndAttacks"), 0) << state << ": " << s.play << " ends the attack itself";
    }
  }
}

// Plays every attack the code can start on a real copy and checks that its clip ends it,
// and that a melee blow from where the enemy stops reaches a hero standing there.
TEST_F(EnemyContent, EveryAttackTheCodeStartsPlaysAndEnds) {
  if (!HasArt()) GTEST_SKIP() << kNoArt;
  for (const std::string& kind : Kinds()) {
    const GameObject* t = wg::Templates::Load("Enemies/" + kind);
    ASSERT_NE(t, nullptr);
    // The enemy is placed at -feet, which puts its Bottom 0.02 below the ground's top edge at y 0.
    // With Bottom at -0.8, feet is -0.78, the enemy stands at 0.78 and Bottom lands on -0.02.
    const float feet = t->Find("Bottom")->transform().localPosition.y + 0.02f;
    std::set<int> attacks = Startable(*t->GetComponent<EnemyDamage>(), *t->GetComponent<Enemy>());
    attacks.insert(0);  // 0: death
    for (int attack : attacks) {
      SCOPED_TRACE(testing::Message() << kind << " attack " << attack);
      // A new scene for each attack, so damage, leftover effects or a removed enemy from one
      // attack cannot affect the next.
      wg::Scene scene;
      GameObject* ground = scene.CreateObject("Ground");
      ground->layer = wg::Layers::NameToLayer("Ground");
      // Centred at -1 with a height of 2, the ground has its top edge at y 0.
      ground->transform().localPosition = {0, -1};
      ground->AddComponent<wg::BoxCollider2D>()->SetSize({60, 2});
      GameObject* e = scene.Instantiate(*t, wg::Vec2{0, -feet});
      // Copied now because the death case looks the enemy up by name after the object may be gone.
      const std::string name = e->name;
      auto* enemy = e->GetComponent<Enemy>();
      auto* ed = e->GetComponent<EnemyDamage>();
      GameObject* hero = scene.CreateObject("Hero");
      hero->tag = "Player";
      hero->layer = wg::Layers::NameToLayer("Player");
      // The hero stands at the enemy's stopping distance. Half of its 1.7 capsule is 0.85, so at
      // 0.86 its lower end is 0.01 above the ground, and with gravity off it does not drop.
      hero->transform().localPosition = {enemy->DistancePlayerX, 0.86f};
      auto* rb = hero->AddComponent<wg::Rigidbody2D>();
      rb->SetGravityScale(0);
      hero->AddComponent<wg::CapsuleCollider2D>()->SetSize({0.7f, 1.7f});
      auto* hm = hero->AddComponent<HealthManager>();
      hm->BreakKnock = true;
      for (int f = 0; f < 3; ++f) scene.Frame(wg::Time::kFixedStep);
      enemy->SetEnabled(false);  // only the clip drives it now
      // Read after the three opening frames, so a health change during them is not mistaken for
      // the blow landing.
      const int before = hm->CurrentHealth;
      // The handle turns false once the enemy is destroyed, which a raw pointer cannot show.
      wg::Handle<GameObject> alive = e;
      if (attack == 0) {
        // A single blow of 1,048,576 damage, to kill the enemy at once whatever its TotalHealth.
        e->GetComponent<EnemyHealth>()->TakeDamage(1 << 20, 0, 100);
      } else {
        ed->StartAttacks(attack);
      }
      bool ended = false;
      // At most 240 steps; a clip that never ends its attack fails the check below instead of
      // hanging the test.
      for (int f = 0; f < 240 && !ended; ++f) {
        scene.Frame(wg::Time::kFixedStep);
        // A Vatlings' attack 1 ends with the Vatlings itself: it blows up on the hero.
        ended = attack == 0 ? scene.Find(name) == nullptr : !alive || ed->CurrentAttack == 0;
      }
      EXPECT_TRUE(ended) << (attack == 0 ? "the Dead clip removes it" : "the clip ends the attack");
      // Only the melee attacks must hurt the hero at this distance; skills are checked for ending
      // alone.
      if (attack == 1 || attack == 2) {
        EXPECT_LT(hm->CurrentHealth, before) << "the blow lands";
      }
    }
  }
}

// Every shipped level: each enemy's zone lies between the turn-around markers it patrols
// between (else it stands idle with the hero in its zone but out of reach), each enemy
// starts on the ground (one placed in the air locks its height and hovers), patrols stay
// between the markers and out of the pits, every pit kills, and the first save point sits
// on "Point (0)".
struct Marker {
  // A turn-around marker reduced to its x position and the height range its collider covers.
  float x, y0, y1;
};

// The tiles of the layer named "Ground".
const wg::Tilemap* FindTilemap(const std::vector<GameObject*>& roots) {
  // Only root objects are searched. The result is null when no root has the name or when the first
  // one that does has no Tilemap, so callers must check it.
  for (const GameObject* g : roots)
    if (g->name == "Ground") return g->GetComponent<wg::Tilemap>();
  return nullptr;
}

std::vector<fs::path> ShippedLevels() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(kRepoAssets / "levels"))
    if (e.path().extension() == ".tmj") out.push_back(e.path());
  // Directory order is unspecified; sorting keeps the order of levels, and of any failures, the
  // same everywhere.
  std::sort(out.begin(), out.end());
  return out;
}

// The nearest marker on each side of `p` whose height covers it.
std::pair<float, float> MarkersAround(const std::vector<Marker>& markers, wg::Vec2 p) {
  // The values ±1e9 stand for "no marker on this side", and the caller tests against ±1e8 to spot
  // them. With markers at x 2, 10 and 15 that all cover the height, a point at x 7 gives {2, 10}.
  // A marker at exactly the point's x counts for neither side.
  float lo = -1e9f, hi = 1e9f;
  for (const Marker& m : markers) {
    if (p.y < m.y0 || p.y > m.y1) continue;
    if (m.x < p.x) lo = std::max(lo, m.x);
    if (m.x > p.x) hi = std::min(hi, m.x);
  }
  return {lo, hi};
}

TEST_F(EnemyContent, ShippedLevelsKeepZonesInsideMarkersAndEnemiesOnTheGround) {
  const auto levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  for (const fs::path& level : levels) {
    SCOPED_TRACE(level.filename().string());
    auto roots = wg::LoadTiledMap(level);
    wg::Scene scene;
    std::vector<GameObject*> groups;
    // The scene takes over each root by move; `groups` keeps plain pointers, valid while the scene
    // lives.
    for (auto& r : roots) groups.push_back(scene.AddRoot(std::move(r)));
    std::vector<Marker> markers;
    std::vector<Enemy*> enemies;
    std::vector<const wg::BoxCollider2D*> pits;
    const GameObject* spawn = nullptr;
    std::vector<wg::Vec2> saves;
    scene.ForEachObject([&](GameObject* g) {
      if (g->layer == wg::Layers::NameToLayer("LRPoint")) {
        const wg::Bounds2D b = g->GetComponent<wg::Collider2D>()->bounds();
        // The x comes from the marker's transform but the heights come from its collider's world
        // bounds.
        markers.push_back({g->transform().Position().x, b.min().y, b.max().y});
      }
      if (auto* e = g->GetComponent<Enemy>()) enemies.push_back(e);
      if (g->GetComponentByName("CheckDead")) pits.push_back(g->GetComponent<wg::BoxCollider2D>());
      if (g->GetComponentByName("SavePoint")) saves.push_back(g->transform().Position());
      if (g->name == "Point (0)") spawn = g;
      return true;
    });
    ASSERT_NE(spawn, nullptr);
    ASSERT_FALSE(saves.empty());
    // `saves` is in the order the scene was walked, so the first save point means the first one
    // met. Its x must match closely, while its height may differ by up to 1.6.
    EXPECT_NEAR(saves[0].x, spawn->transform().Position().x, 0.01f) << "the first save point sits on Point (0)";
    EXPECT_NEAR(saves[0].y, spawn->transform().Position().y, 1.6f);

    // Keeps each enemy's markers as found at its starting position, for the check after the
    // patrol; by then the enemy has moved.
    std::map<Enemy*, std::pair<float, float>> bounds;
    std::set<std::string> kinds;
    for (Enemy* e : enemies) {
      const GameObject* go = e->gameObject();
      SCOPED_TRACE(go->Parent()->name + "/" + go->name);
      const auto [lo, hi] = MarkersAround(markers, go->transform().Position());
      ASSERT_GT(lo, -1e8f) << "a marker on the left";
      ASSERT_LT(hi, 1e8f) << "a marker on the right";
      EXPECT_GE(go->Find("Trai")->transform().Position().x, lo) << "the zone reaches past the left marker";
      EXPECT_LE(go->Find("Phai")->transform().Position().x, hi) << "the zone reaches past the right marker";
      bounds[e] = {lo, hi};
      kinds.insert(go->GetComponent<wg::Animator>()->controller);
    }
    // Kinds are told apart by their animator controller, so several enemies of one kind count
    // once.
    EXPECT_GE(kinds.size(), 3u);

    // Every gap in the ground's bottom row is a pit that kills.
    const auto* map = FindTilemap(groups);
    ASSERT_NE(map, nullptr);
    for (int x = 0; x < map->width; ++x) {
      // Row 0 is the top, so the bottom row starts at (height - 1) * width, and tile 0 is an empty
      // cell. In a map 100 wide and 20 high, column 5 of the bottom row is index 1905.
      if (map->tiles[static_cast<size_t>((map->height - 1) * map->width + x)] != 0) continue;
      const wg::Vec2 bottom{x + 0.5f, 0.5f};
      const bool kills = std::any_of(pits.begin(), pits.end(), [&](const wg::BoxCollider2D* b) {
        const wg::Bounds2D r = b->bounds();
        // The point is the centre of the empty cell. The lower edge has half a unit of slack, so a
        // box starting at y 0.9 still covers the centre at 0.5, since 0.5 is above 0.4.
        return bottom.x > r.min().x && bottom.x < r.max().x && bottom.y > r.min().y - 0.5f && bottom.y < r.max().y;
      });
      EXPECT_TRUE(kills) << "the pit at x " << x << " has no CheckDead";
    }

    for (GameObject* g : groups) g->SetActive(true);  // every group awake at once
    // Runs 1200 steps. The starting ground check is made once, after the second step, before
    // patrols have had time to carry the enemies far.
    for (int f = 0; f < 60 * 20; ++f) {
      scene.Frame(wg::Time::kFixedStep);
      if (f != 1) continue;
      for (Enemy* e : enemies) EXPECT_TRUE(e->CheckGround()) << e->gameObject()->name << " starts in the air";
    }
    for (const auto& [e, lh] : bounds) {
      SCOPED_TRACE(e->gameObject()->name);
      const wg::Vec2 p = e->transform().Position();
      // One unit of slack beyond each marker allows for the turn: between markers at 2 and 10 the
      // enemy must finish between 1 and 11. Only the final position is tested, not the path to it.
      EXPECT_GT(p.x, lh.first - 1);
      EXPECT_LT(p.x, lh.second + 1);
      EXPECT_TRUE(e->CheckGround()) << "still on the ground at " << p.x << ", " << p.y;
    }
  }
}

}  // namespace
