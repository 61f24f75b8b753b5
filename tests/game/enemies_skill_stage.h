/*
 * Builds a scene in code, runs it in fixed steps and turns what happens into a list of strings
 * that a test can compare as a whole. SetUp finds the art and sets the asset roots, and only then
 * can Stage load an enemy, place everything and empty the log. Frames calls Observe after each
 * step, and RunToEnd repeats single steps until the enemy's CurrentAttack is 0 or the enemy is
 * gone. The effects already seen and the position in the audio log are kept between steps, so that
 * nothing is logged twice.
 */
#pragma once
// A small stage for the enemy skills with the real enemy and effect templates and the
// generated art: flat ground, a sound bank, a hero standing in front of one enemy whose
// behaviour is off, so a test starts the attack itself. It logs, frame by frame, the
// skill effects that appear (name, parent, offset, turn) and the sounds that play.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "game/core/Library.h"
#include "game/core/SoundManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAttacks.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/HealthManager.h"
#include "tests/support/Common.h"

namespace skill_stage {
using namespace wg;

namespace fs = std::filesystem;

using wg::test::kRepoAssets;

// The effect templates the enemy skills spawn.
inline const std::set<std::string> kSkillEffects = {
    "Torvald skill", "Husk Skill",   "Dan tim",        "Dan_enemy",       "Green Skill",   "Green Skill 2",
    "Green Skill Fx", "Morvath Skill", "Leg Gorm",      "Tia tim skill",   "Tia vang nho",  "Tia xanh kill 3",
    "Tron skill 1",  "Tron skill 2", "Tron tim 2",     "Tron tim 3_1",    "Tron tim 3_2",  "Vang dai skill",
    "Vang skill",    "Vang xoay 1",  "Vang xoay 2"};

// <build>/generated, beside the game binary.
inline fs::path GeneratedDir() {
  // The environment variable wins over the search and is taken as it is, without a look at whether
  // the folder exists.
  if (const char* env = std::getenv("WG_GENERATED_DIR")) return env;
  // Climbs from the binary's folder towards the root and takes the nearest "generated" folder.
  // Asking for the enemy effects file passes over a folder of that name without this art.
  for (fs::path p = fs::path(WG_BINARY).parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
    if (fs::exists(p / "generated" / "art" / "effects_enemy.json")) return p / "generated";
  // The empty path is the sign for SetUp to skip the test.
  return {};
}

// The scene owns all objects, and the plain pointers below only refer into it. They are null until
// Stage or AddHero has run, so a test calls Stage before it touches the enemy.
class SkillStage : public ::testing::Test {
 protected:
  static constexpr float kHeroX = 2.0f;

  void SetUp() override {
    generated_ = GeneratedDir();
    // The skip leaves SetUp at once and the test body does not run. TearDown still does, and
    // resetting the scene pointer is harmless while it is null.
    if (generated_.empty()) GTEST_SKIP() << "no generated art (build wg_artgen_run first)";
    wg::AssetPaths::SetRoots(kRepoAssets, generated_);
    ASSERT_TRUE(wg::PhysicsSettings::Load());
    wg::PreferenceStore::Instance().OpenInMemory();
    // A fixed seed, set again for each test, keeps random choices the same whatever ran before.
    // The logs are compared word for word and need that.
    wg::Random::InitState(7);
    scene_ = std::make_unique<wg::Scene>();
  }
  void TearDown() override {
    scene_.reset();
  }

  // The stage with an enemy of `kind` at x 0 facing right and the hero at kHeroX facing it.
  void Stage(const std::string& kind, bool withHero = true, float heroX = kHeroX) {
    // The box is 2 high and centred at y -1, so its top lies at y 0. It reaches from x -40 to 40.
    wg::GameObject* ground = scene_->CreateObject("Ground");
    ground->layer = wg::Layers::NameToLayer("Ground");
    ground->tag = "Ground";
    ground->transform().localPosition = {0, -1};
    ground->AddComponent<wg::BoxCollider2D>()->SetSize({80, 2});
    wg::GameObject* bank = scene_->CreateObject("Sound Manager");
    // Six sources, so that bank source 5, on which the skills test expects the burst, exists.
    for (int i = 0; i < 6; ++i) bank->AddComponent<wg::AudioSource>();
    sm = bank->AddComponent<SoundManager>();  // the generated bank's clips
    // The highest clip number in the expected logs is 20, which takes at least 21 clips.
    ASSERT_GT(sm->Clips.size(), 20u);
    if (withHero) AddHero(heroX);
    const wg::GameObject* t = wg::Templates::Load("Enemies/" + kind);
    ASSERT_NE(t, nullptr) << kind;
    // Puts the enemy's "Bottom" mark 0.02 below the ground's top. With the mark at -0.92, feet is
    // -0.90, the enemy is placed at y 0.90 and the mark ends up at -0.02.
    const float feet = t->Find("Bottom")->transform().localPosition.y + 0.02f;
    enemyObject = scene_->Instantiate(*t, wg::Vec2{0, -feet});
    enemy = enemyObject->GetComponent<Enemy>();
    ed = enemyObject->GetComponent<EnemyDamage>();
    eh = enemyObject->GetComponent<EnemyHealth>();
    ea = enemyObject->GetComponent<EnemyAttacks>();
    anim = enemyObject->GetComponent<wg::Animator>();
    ASSERT_NE(ea, nullptr) << kind;
    alive_ = enemyObject;
    // These steps run with the behaviour still on, so whatever they log is thrown away below.
    Frames(3);
    enemy->SetEnabled(false);  // the test starts the attacks
    // The log and the position in it are reset together. An old position would pass over the first
    // sounds of the attack.
    wg::AudioBackend::ClearLog();
    audioSeen_ = 0;
    log.clear();
  }

  void AddHero(float x = kHeroX) {
    hero = scene_->CreateObject("Hero");
    hero->tag = "Player";
    hero->layer = wg::Layers::NameToLayer("Player");
    // Half of the 1.7 high capsule is 0.85, so the hero hovers 0.01 above the ground, and without
    // gravity it stays there.
    hero->transform().localPosition = {x, 0.86f};
    hero->transform().localScale = {-1, 1};
    auto* rb = hero->AddComponent<wg::Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetConstraints(wg::RigidbodyConstraints2D::FreezeRotation);
    hero->AddComponent<wg::CapsuleCollider2D>()->SetSize({0.7f, 1.7f});
    hm = hero->AddComponent<HealthManager>();
    hm->BreakKnock = true;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Looking after every single step keeps the entries in order of appearance and records an
      // effect's place in the step where it is first seen.
      scene_->Frame(wg::Time::kFixedStep);
      Observe();
    }
  }
  // Adding a half rounds to the nearest step: 6 seconds give 360.
  static int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

  // Runs until the attack has ended (or the enemy is gone), at most `seconds`.
  bool RunToEnd(float seconds) {
    for (int f = 0; f < FramesFor(seconds); ++f) {
      Frames(1);
      // The enemy's existence is tested first, because ed goes away together with it.
      if (!alive() || ed->CurrentAttack == 0) return true;
    }
    return false;
  }

  bool alive() const { return static_cast<bool>(alive_); }

  static std::string Fmt(float v) {
    char b[16];
    // Tiny values are set to plain zero, since -0.004 would otherwise print as "-0.00" and differ
    // from "0.00".
    std::snprintf(b, sizeof b, "%.2f", std::fabs(v) < 0.005f ? 0.0f : v);
    return b;
  }
  static std::string BaseName(const std::string& n) {
    const std::string suffix = "(Clone)";
    // Takes one suffix off, so "Dan tim(Clone)" gives "Dan tim". A name that is nothing but the
    // suffix stays whole.
    return n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0
               ? n.substr(0, n.size() - suffix.size())
               : n;
  }

  // New skill effects and sounds since the last frame, sounds first.
  void Observe() {
    const auto& audio = wg::AudioBackend::Log();
    for (; audioSeen_ < audio.size(); ++audioSeen_) {
      const wg::AudioEvent& e = audio[audioSeen_];
      // Other audio events are passed over but still counted as seen.
      if (e.kind != wg::AudioEvent::Kind::Play) continue;
      const std::string who = e.object == "Sound Manager" ? "bank " + std::to_string(e.source) + " " : "";
      log.push_back("sound " + who + std::to_string(ClipIndex(e.clip)));
    }
    scene_->ForEachObject([this](wg::GameObject* g) {
      const std::string base = BaseName(g->name);
      if (!kSkillEffects.count(base) || Seen(g)) return true;
      seen_.emplace_back(g);
      log.push_back(Describe(g, base));
      return true;
    });
  }

  // Gives the first match, so a clip listed twice is logged under its lower number. A clip the
  // bank does not have is logged as -1.
  int ClipIndex(const std::string& clip) const {
    for (size_t i = 0; i < sm->Clips.size(); ++i)
      if (sm->Clips[i] == clip) return static_cast<int>(i);
    return -1;
  }

  std::string Describe(wg::GameObject* g, const std::string& base) const {
    const wg::GameObject* p = g->Parent();
    std::string where;
    wg::Vec2 at = g->transform().localPosition;
    float turn = g->transform().localRotation;
    if (!p) {
      where = "free";
      // A free effect is measured from the enemy, so the log does not depend on how high the enemy
      // stands. With the enemy at 0,0.90 a shot at 1.35,0.74 is logged as 1.35,-0.16. An attached
      // one keeps its local offset and turn.
      at = g->transform().Position() - enemyObject->transform().Position();
      turn = g->transform().Rotation();
    } else {
      where = p == hero ? "hero" : p == enemyObject ? "enemy" : p->name;
    }
    std::string s = base + " " + where + " " + Fmt(at.x) + "," + Fmt(at.y);
    // The turn is rounded to whole degrees and left out when it is practically zero, so an
    // unturned effect has no suffix.
    if (std::fabs(turn) > 0.01f) s += " turn " + std::to_string(static_cast<int>(std::lround(turn)));
    return s;
  }

  std::unique_ptr<wg::Scene> scene_;
  wg::GameObject* hero = nullptr;
  HealthManager* hm = nullptr;
  SoundManager* sm = nullptr;
  wg::GameObject* enemyObject = nullptr;
  Enemy* enemy = nullptr;
  EnemyDamage* ed = nullptr;
  EnemyHealth* eh = nullptr;
  EnemyAttacks* ea = nullptr;
  wg::Animator* anim = nullptr;
  std::vector<std::string> log;

 private:
  fs::path generated_;
  // Tells whether the enemy still exists, which the plain enemyObject pointer cannot.
  wg::Handle<wg::GameObject> alive_;
  bool Seen(const wg::GameObject* g) const {
    for (const auto& h : seen_)
      if (h.Get() == g) return true;
    return false;
  }
  std::vector<wg::Handle<wg::GameObject>> seen_;  // handles: a new object may reuse an address
  size_t audioSeen_ = 0;
};

}  // namespace skill_stage
