#pragma once
// A small level for the enemy tests: flat ground, a hero, and an enemy rig built in code
// with an animation controller whose clips have no art (a colour track of known length and
// the clip calls of a real enemy). Stand-ins with the type names the enemy code looks up
// ("ThemNgoc") record what reaches them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Templates.h"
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
#include "game/enemies/TakeHP.h"
#include "game/player/HealthManager.h"
#include "game/screens/Information.h"
#include "tests/support/Common.h"

namespace enemies_test {
using namespace wg;

namespace fs = std::filesystem;

using wg::test::kRepoAssets;

// Clip lengths of the rig's controller (seconds).
constexpr float kAttackClip = 0.4f;  // melee: the blow at 0.2, the end at 0.4
constexpr float kSkillClip = 0.5f;
constexpr float kDeadClip = 0.3f;

// Records the calls that reach a stand-in, by its registered type name.
class Stub : public wg::Component {
 public:
  Stub(const char* type, std::vector<std::string>* log) : type_(type), log_(log) {}
  const char* TypeName() const override { return type_; }
  void Operations(wg::OperationTable& t) override {
    t("Init", [this] { log_->push_back(std::string(type_) + ".Init"); });
    t("DestroyEffectClones", [this] { log_->push_back(std::string(type_) + ".DestroyEffectClones"); });
  }

 private:
  const char* type_;
  std::vector<std::string>* log_;
};

struct RigOptions {
  std::vector<int> Damages{40, 10, 20, 30, 50};
  bool IsAttackDefault = false;
  float DistancePlayerX = 1.5f, DistancePlayerY = 1.0f;
  float Speed = 2;
  float Fly = 3;
  float ZoneHalfWidth = 5;  // Trai / Phai centres from the spawn point
  float ZoneUp = 3, ZoneDown = 3;  // Tren / Duoi centres above and below the spawn point
  float gravityScale = 3;  // 0 keeps the rig exactly where it was put
  bool withAnimator = true;
};

class EnemyWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    wg::Random::InitState(12345);
    wg::PreferenceStore::Instance().OpenInMemory();
    generated_ = fs::path(::testing::TempDir()) /
                 ("wg_enemies_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(generated_);
    WriteRigController();
    wg::AssetPaths::SetRoots(kRepoAssets, generated_);
    ASSERT_TRUE(wg::PhysicsSettings::Load());
  }
  void TearDown() override {
    scene_.reset();
    fs::remove_all(generated_);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene().Frame(wg::Time::kFixedStep);
  }
  static int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

  wg::GameObject* Object(const std::string& name, wg::Vec2 pos, const char* layer = "Default",
                         wg::GameObject* parent = nullptr) {
    wg::GameObject* go = scene().CreateObject(name, parent);
    go->layer = wg::Layers::NameToLayer(layer);
    go->transform().localPosition = pos;
    return go;
  }

  // Ground whose top is y = 0, from x -60 to 60.
  wg::GameObject* Ground() {
    wg::GameObject* g = Object("Ground", {0, -1}, "Ground");
    g->tag = "Ground";
    g->AddComponent<wg::BoxCollider2D>()->SetSize({120, 2});
    return g;
  }

  // A hero standing still (no gravity) with its centre at `pos`.
  wg::GameObject* Hero(wg::Vec2 pos) {
    wg::GameObject* h = Object("Hero", pos, "Player");
    h->tag = "Player";
    auto* rb = h->AddComponent<wg::Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetConstraints(wg::RigidbodyConstraints2D::FreezeRotation);
    h->AddComponent<wg::CapsuleCollider2D>()->SetSize({0.7f, 1.7f});
    hm = h->AddComponent<HealthManager>();
    hero = h;
    return h;
  }

  // The level's HUD, without its panels.
  Information* Hud() { return Object("Information", {0, 0})->AddComponent<Information>(); }

  wg::GameObject* SoundBank() {
    wg::GameObject* bank = Object("Sound Manager", {0, 0});
    sm = bank->AddComponent<SoundManager>();
    sm->Clips = {"c0", "c1", "punch2", "punch3", "punch4", "punch5", "punch6", "c7"};
    return bank;
  }

  // An enemy of 0.7 x 1.8 whose feet stand at y = 0 when `pos`.y is 0.9, facing right.
  wg::GameObject* Rig(wg::Vec2 pos, const RigOptions& o = {}) {
    wg::GameObject* e = Object("Rig", pos, "Enemy");
    e->tag = "Enemy";
    auto* rb = e->AddComponent<wg::Rigidbody2D>();
    rb->SetGravityScale(o.gravityScale);
    rb->SetConstraints(wg::RigidbodyConstraints2D::FreezeRotation);
    e->AddComponent<wg::CapsuleCollider2D>()->SetSize({0.7f, 1.8f});
    if (o.withAnimator) e->AddComponent<wg::Animator>()->SetController("EnemyTest/Rig");
    e->AddComponent<wg::AudioSource>();
    enemy = e->AddComponent<Enemy>();
    enemy->MinSpeed = enemy->MaxSpeed = o.Speed;
    enemy->Fly = o.Fly;
    enemy->DistancePlayerX = o.DistancePlayerX;
    enemy->DistancePlayerY = o.DistancePlayerY;
    enemy->IsAttackDefault = o.IsAttackDefault;
    eh = e->AddComponent<EnemyHealth>();
    eh->MinCoins = 2;
    eh->MaxCoins = 5;
    ed = e->AddComponent<EnemyDamage>();
    ed->Damages = o.Damages;
    const size_t n = o.Damages.size();
    ed->Distaces.assign(n, 1.5f);
    ed->Knocks.assign(n, 4.0f);
    ed->_Effects.assign(n, "Enemy Hit");
    Object("Right", {0.45f, 0}, "Default", e);
    Object("Bottom", {0, -0.92f}, "Default", e);
    wg::GameObject* ui = Object("UI", {0, 1.3f}, "Default", e);
    ui->AddComponent<TakeHP>();
    wg::GameObject* bar = Object("HealthBar", {0, 1.1f}, "Default", e);
    Object("Bar", {0, 0}, "Default", bar);
    // Zone markers about the spawn point: boxes 0.5 wide (Trai, Phai) and 0.5 high (Tren, Duoi).
    Marker("Trai", {-o.ZoneHalfWidth, 0}, {0.5f, o.ZoneUp + o.ZoneDown}, e);
    Marker("Phai", {o.ZoneHalfWidth, 0}, {0.5f, o.ZoneUp + o.ZoneDown}, e);
    Marker("Tren", {0, o.ZoneUp}, {2 * o.ZoneHalfWidth, 0.5f}, e);
    Marker("Duoi", {0, -o.ZoneDown}, {2 * o.ZoneHalfWidth, 0.5f}, e);
    return e;
  }

  // A turn-around marker standing on the ground at x.
  wg::GameObject* LRPoint(float x) {
    wg::GameObject* p = Object("LRPoint", {x, 2}, "LRPoint");
    auto* box = p->AddComponent<wg::BoxCollider2D>();
    box->SetSize({0.3f, 4});
    box->SetTrigger(true);
    return p;
  }

  Stub* AddStub(wg::GameObject* go, const char* type) {
    return static_cast<Stub*>(go->AddComponent(std::make_unique<Stub>(type, &log)));
  }

  bool Logged(const std::string& entry) const {
    return std::find(log.begin(), log.end(), entry) != log.end();
  }
  int CountLogged(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
  // Objects of the scene whose name is `name`, inactive ones too.
  std::vector<wg::GameObject*> Named(const std::string& name) const {
    std::vector<wg::GameObject*> out;
    scene_->ForEachObject([&](wg::GameObject* g) {
      if (g->name == name && !g->IsDestroyed()) out.push_back(g);
      return true;
    });
    return out;
  }

  wg::Scene& scene() { return *scene_; }
  // A new empty scene (table cases that each need their own level).
  void NewScene() {
    scene_.reset();
    hero = nullptr;
    hm = nullptr;
    sm = nullptr;
    enemy = nullptr;
    eh = nullptr;
    ed = nullptr;
    log.clear();
    wg::PreferenceStore::Instance().OpenInMemory();
    Library::ResetRunState();
    wg::Time::Reset();
    scene_ = std::make_unique<wg::Scene>();
  }

  std::unique_ptr<wg::Scene> scene_ = std::make_unique<wg::Scene>();
  wg::GameObject* hero = nullptr;
  HealthManager* hm = nullptr;
  SoundManager* sm = nullptr;
  Enemy* enemy = nullptr;
  EnemyHealth* eh = nullptr;
  EnemyDamage* ed = nullptr;
  std::vector<std::string> log;
  fs::path generated_;  // generated_: this test's art and sound folder

 private:
  void Marker(const char* name, wg::Vec2 local, wg::Vec2 size, wg::GameObject* e) {
    wg::GameObject* m = Object(name, local, "Ignore Raycast", e);
    auto* box = m->AddComponent<wg::BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(true);
  }

  // Track-only clips: a colour key at the start and the end, and the clip calls.
  void WriteRigController() {
    const fs::path p = generated_ / "anim" / "EnemyTest" / "Rig.json";
    fs::create_directories(p.parent_path());
    auto clip = [](float length, const std::string& events) {
      return "{\"length\": " + std::to_string(length) +
             ", \"color\": [{\"time\": 0, \"value\": \"#FFFFFFFF\"}], \"events\": [" + events + "]}";
    };
    const std::string melee = clip(kAttackClip, R"({"time": 0.2, "call": "HandledDamage"}, {"time": "end", "call": "EndAttacks"})");
    const std::string skill = clip(kSkillClip, R"({"time": "end", "call": "EndAttacks"})");
    std::ofstream(p) << "{\"parameters\": {\"Speed\": \"float\", \"Attacks\": \"int\"},\n"
                     << "\"clips\": {\"Idle\": " << clip(0.5f, "") << ", \"hit\": " << clip(0.2f, "")
                     << ", \"Attack1\": " << melee << ", \"Attack2\": " << melee << ", \"Skill\": " << skill
                     << ", \"Dead\": " << clip(kDeadClip, R"({"time": "end", "call": "OnDestroyThis"})") << "},\n"
                     << R"("default": "Idle",
"states": {
  "Idle": {"clip": "Idle", "loop": true, "transitions": [{"to": "Attacks", "when": "Attacks != 0"}]},
  "Attacks": {"transitions": [{"to": "Attack1", "when": "Attacks == 1"}, {"to": "Attack2", "when": "Attacks == 2"},
                              {"to": "Skill", "when": "Attacks > 2"}, {"to": "Idle", "when": "Attacks == 0"}]},
  "Attack1": {"clip": "Attack1", "transitions": [{"to": "Attacks", "when": "Attacks != 1"}]},
  "Attack2": {"clip": "Attack2", "transitions": [{"to": "Attacks", "when": "Attacks != 2"}]},
  "Skill": {"clip": "Skill", "transitions": [{"to": "Attacks", "when": "Attacks == 0"}]},
  "hit": {"clip": "hit"},
  "Dead": {"clip": "Dead"}}})";
  }
};

}  // namespace enemies_test
