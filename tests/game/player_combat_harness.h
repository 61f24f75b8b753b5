#pragma once
// A small level for the hero's combat tests: flat ground, the sound bank, the effect cache,
// the HUD pieces the hero drives (found by name), and the real hero templates with their
// generated art. Enemies are real EnemyHealth objects; birds are stand-ins with the name
// and the operation the melee looks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/core/Library.h"
#include "game/core/SoundManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/level/Effects.h"
#include "game/player/Attacks.h"
#include "game/player/Config.h"
#include "game/player/Controller.h"
#include "game/player/DamageManager.h"
#include "game/player/HealthManager.h"
#include "game/player/PowerManager.h"
#include "game/screens/Information.h"
#include "tests/support/Common.h"

namespace combat_test {
using namespace wg;

namespace fs = std::filesystem;
using wg::test::kDt;

inline fs::path RepoAssets() { return fs::path(WG_TEST_FIXTURES) / ".." / ".." / "assets"; }

// <build>/generated, beside the game binary.
inline fs::path GeneratedDir() {
  if (const char* env = std::getenv("WG_GENERATED_DIR")) return env;
  for (fs::path p = fs::path(WG_BINARY).parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
    if (fs::exists(p / "generated" / "art" / "hero_AscKairo.json")) return p / "generated";
  return {};
}

// The eight hero templates of the level frame.
inline const std::vector<std::string>& HeroNames() {
  static const std::vector<std::string> names{"Asc Kairo", "Asc Rysen",      "Asc Tobin",  "Asc Reltar",
                                              "Asc Harrow", "Asc Kairo Blue", "Asc Zephon", "Asc Miraxo"};
  return names;
}

// What the melee needs of a bird: "Bird" in the object name and a component called "Bird"
// with the operation OnDestroyThis(bool).
class BirdStandIn : public wg::Component {
 public:
  const char* TypeName() const override { return "Bird"; }
  void Operations(wg::OperationTable& t) override {
    t("OnDestroyThis", [this](bool hurtsHero) {
      ++destroyed;
      lastArg = hurtsHero;
      scene()->Destroy(gameObject());
    });
  }
  int destroyed = 0;
  bool lastArg = true;
};

// Runs a call once, in the Update of the frame it is added before, as game code calls.
class DuringFrame : public wg::Component {
 public:
  const char* TypeName() const override { return "DuringFrame"; }
  std::function<void()> call;
  void Update() override {
    if (call) call();
    call = nullptr;
    scene()->Destroy(gameObject());
  }
};

// The first seed from 1 whose draws satisfy `wanted` (which makes the draws itself).
inline uint64_t SeedWhere(const std::function<bool()>& wanted) {
  for (uint64_t seed = 1; seed < 200000; ++seed) {
    wg::Random::InitState(seed);
    if (wanted()) {
      wg::Random::InitState(seed);
      return seed;
    }
  }
  ADD_FAILURE() << "no seed gives the wanted draws";
  return 0;
}

class CombatWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    generated_ = GeneratedDir();
    if (generated_.empty()) GTEST_SKIP() << "no generated art next to the game binary";
    wg::AssetPaths::SetRoots(RepoAssets(), generated_);
    ASSERT_TRUE(wg::PhysicsSettings::Load());
    wg::PreferenceStore::Instance().OpenInMemory();
    wg::Random::InitState(7);
    scene_ = std::make_unique<wg::Scene>();
  }

  void TearDown() override {
    scene_.reset();
  }

  // --- the level -------------------------------------------------------------------------

  void Ground(float left, float right, float top) {
    wg::GameObject* g = scene_->CreateObject("Ground");
    g->layer = wg::Layers::NameToLayer("Ground");
    g->transform().localPosition = {(left + right) / 2, top - 0.5f};
    g->AddComponent<wg::BoxCollider2D>()->SetSize({right - left, 1});
  }

  SoundManager* SoundBank() {
    wg::GameObject* s = scene_->CreateObject("Sound Manager");
    for (int i = 0; i < 6; ++i) s->AddComponent<wg::AudioSource>();
    sm_ = s->AddComponent<SoundManager>();
    return sm_;
  }

  void EffectCache() { scene_->CreateObject("Effects")->AddComponent<Effects>(); }

  // The bars and labels of "Information" that health and power drive; with `hud` also
  // the HUD component with its heart counter, heart mask and lose menu.
  void HudPieces(bool hud = false) {
    hud_ = scene_->CreateObject("Information");
    wg::GameObject* health = scene_->CreateObject("HealthBar", hud_);
    life_ = scene_->CreateObject("Life", health);
    thealth_ = LabelAnimator(scene_->CreateObject("Thealth", health));
    wg::GameObject* power = scene_->CreateObject("PowerBar", hud_);
    tpower_ = LabelAnimator(scene_->CreateObject("TPower", power));
    power1_ = scene_->CreateObject("power1", power);
    power2_ = scene_->CreateObject("power2", power);
    if (!hud) return;
    wg::GameObject* hearts = scene_->CreateObject("Hearts", hud_);
    hearts_ = scene_->CreateObject("Text", hearts)->AddComponent<wg::Text>();
    mask_ = scene_->CreateObject("Mask", scene_->CreateObject("Sprites", hearts));
    loseMenu_ = scene_->CreateObject("Lose Menu", hud_);
    loseMenu_->SetActive(false);
    info_ = hud_->AddComponent<Information>();
  }

  // A copy of a hero template standing on the ground at x.
  wg::GameObject* Hero(const std::string& name = "Asc Kairo", float x = 0) {
    const wg::GameObject* t = wg::Templates::Load(name);
    EXPECT_NE(t, nullptr) << name;
    if (!t) return nullptr;
    hero_ = scene_->Instantiate(*t, wg::Vec2{x, 0.95f});
    ctl_ = hero_->GetComponent<Controller>();
    config_ = hero_->GetComponent<Config>();
    dm_ = hero_->GetComponent<DamageManager>();
    hm_ = hero_->GetComponent<HealthManager>();
    pm_ = hero_->GetComponent<PowerManager>();
    anim_ = hero_->GetComponent<wg::Animator>();
    rgb_ = hero_->GetComponent<wg::Rigidbody2D>();
    return hero_;
  }

  // Ground, bank, cache, HUD pieces and a settled hero.
  void Stage(const std::string& hero = "Asc Kairo", bool hud = false) {
    wg::Input::Reset();
    Ground(-40, 40, 0);
    SoundBank();
    EffectCache();
    HudPieces(hud);
    Hero(hero);
    Frames(20);
    ASSERT_TRUE(ctl_->IsGround);
    wg::AudioBackend::ClearLog();  // the landing dust
  }

  // A real enemy body: a trigger box on "Enemy" with EnemyHealth (and Enemy, switched off,
  // so that hits knock it back).
  wg::GameObject* EnemyAt(float x, int health = 100000, const std::string& name = "Enemy") {
    wg::GameObject* e = scene_->CreateObject(name);
    e->layer = wg::Layers::NameToLayer("Enemy");
    e->transform().localPosition = {x, 0.9f};
    auto* body = e->AddComponent<wg::Rigidbody2D>();
    body->SetGravityScale(0);
    auto* box = e->AddComponent<wg::BoxCollider2D>();
    box->SetSize({0.6f, 1.6f});
    box->SetTrigger(true);
    auto* eh = e->AddComponent<EnemyHealth>();
    eh->TotalHealth = health;
    eh->CurrentHealth = health;
    if (auto* brain = e->AddComponent<Enemy>()) {
      brain->BreakToAll = true;
      brain->SetEnabled(false);
    }
    return e;
  }

  wg::GameObject* BirdAt(float x) {
    wg::GameObject* b = scene_->CreateObject("Bird (3)");
    b->layer = wg::Layers::NameToLayer("Bird");
    b->transform().localPosition = {x, 0.9f};
    b->AddComponent<wg::Rigidbody2D>()->SetGravityScale(0);
    auto* box = b->AddComponent<wg::BoxCollider2D>();
    box->SetSize({0.5f, 0.5f});
    box->SetTrigger(true);
    b->AddComponent<BirdStandIn>();
    return b;
  }

  // --- driving -----------------------------------------------------------------------------

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      wg::Input::BeginFrame();
      scene_->Frame(kDt);
    }
  }

  // Runs `call` inside the next frame (its waits then count from the frame after), and
  // that frame.
  void InFrame(std::function<void()> call) {
    scene_->CreateObject("During frame")->AddComponent<DuringFrame>()->call = std::move(call);
    Frames(1);
  }

  // Presses `k` for one frame and releases it on the next.
  void Tap(wg::Key k) {
    wg::Input::SetKey(wg::Input::Source::Script, k, true);
    Frames(1);
    wg::Input::SetKey(wg::Input::Source::Script, k, false);
    Frames(1);
  }
  void Hold(wg::Key k, bool down) { wg::Input::SetKey(wg::Input::Source::Script, k, down); }

  // Runs frames until the attack in progress has ended (at most `limit`).
  bool UntilAttackEnds(int limit = 240) {
    for (int i = 0; i < limit && ctl_->CurrentAttack != 0; ++i) Frames(1);
    return ctl_->CurrentAttack == 0;
  }

  // Bank indices of the clips started on `source` of the sound manager so far.
  std::vector<int> Played(int source) const {
    std::vector<int> out;
    for (const wg::AudioEvent& e : wg::AudioBackend::Log()) {
      if (e.kind != wg::AudioEvent::Kind::Play || e.object != "Sound Manager" || e.source != source) continue;
      for (size_t i = 0; sm_ && i < sm_->Clips.size(); ++i)
        if (sm_->Clips[i] == e.clip) out.push_back(static_cast<int>(i));
    }
    return out;
  }

  std::string State() const { return std::string(anim_->CurrentStateName()); }

  fs::path generated_;
  std::unique_ptr<wg::Scene> scene_;
  SoundManager* sm_ = nullptr;
  wg::GameObject* hud_ = nullptr;
  wg::GameObject* life_ = nullptr;
  wg::GameObject* power1_ = nullptr;
  wg::GameObject* power2_ = nullptr;
  wg::Animator* thealth_ = nullptr;
  Information* info_ = nullptr;
  wg::Text* hearts_ = nullptr;
  wg::GameObject* mask_ = nullptr;
  wg::GameObject* loseMenu_ = nullptr;
  wg::Animator* tpower_ = nullptr;
  wg::GameObject* hero_ = nullptr;
  Controller* ctl_ = nullptr;
  Config* config_ = nullptr;
  DamageManager* dm_ = nullptr;
  HealthManager* hm_ = nullptr;
  PowerManager* pm_ = nullptr;
  wg::Animator* anim_ = nullptr;
  wg::Rigidbody2D* rgb_ = nullptr;

 private:
  wg::Animator* LabelAnimator(wg::GameObject* label) {
    static const auto controller = wg::AnimatorController::Parse(
        R"({"clips": {"Pose": {"atlas": "none", "frames": ["Pose/0"], "loop": true}},
            "default": "Idle", "states": {"Idle": {"clip": "Pose"}, "Changed": {"clip": "Pose"}}})",
        "HUD label");
    auto* a = label->AddComponent<wg::Animator>();
    a->SetController(controller);
    return a;
  }
};

}  // namespace combat_test
