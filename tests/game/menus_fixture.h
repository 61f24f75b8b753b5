#pragma once
// Menu scenes built in code from the shipped animation controllers, stepped at exact
// 1/60 s frames with the scripted advert service, an in-memory profile and a fixed seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Templates.h"
#include "engine/input/Input.h"
#include "engine/input/Platform.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/Application.h"
#include "engine/services/Deployment.h"
#include "engine/services/FakeAdService.h"
#include "engine/services/Network.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/core/Library.h"
#include "game/menus/Alert.h"
#include "game/menus/Msgbox.h"
#include "tests/support/Common.h"

namespace menus_test {
using namespace wg;

namespace fs = std::filesystem;
using wg::test::kDt;
using wg::test::kRepoAssets;

inline fs::path GeneratedDir() {
  if (const char* env = std::getenv("WG_GENERATED_DIR")) return env;
  for (fs::path p = fs::path(WG_BINARY).parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
    if (fs::exists(p / "generated" / "art" / "ui.json")) return p / "generated";
  return "no-generated";
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wg::AssetPaths::SetRoots(kRepoAssets, GeneratedDir());
    ASSERT_TRUE(wg::PhysicsSettings::Load());
    wg::Deployment::Load(kRepoAssets / "deployment.json");
    wg::PreferenceStore::Instance().OpenInMemory();
    wg::Random::InitState(7);
    wg::Network::SetMode(wg::NetworkMode::Online);
    ads_ = std::make_shared<wg::FakeAdService>();
    wg::AdService::Install(ads_);
  }
  void TearDown() override { scene_.reset(); }

  wg::Scene& S() { return *scene_; }
  // One frame: the advert service's events first, then the scene, then pending loads.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      wg::Input::BeginFrame();
      ads_->Pump(kDt);
      scene_->Frame(kDt);
      wg::SceneManager::Update(*scene_);
    }
  }

  static wg::Button* AddButton(wg::Scene& s, const char* name, wg::GameObject* parent) {
    wg::GameObject* go = s.CreateObject(name, parent);
    go->AddComponent<wg::Image>();
    return go->AddComponent<wg::Button>();
  }

  // The message box as the menu scene lays it out: backdrop and animator on the box,
  // "Info" with the text and the three buttons.
  Msgbox* AddMsgbox(wg::GameObject* parent = nullptr) {
    wg::GameObject* box = S().CreateObject("Msgbox", parent);
    box->AddComponent<wg::Image>();
    box->AddComponent<wg::Animator>()->SetController("Menus/Msgbox");
    wg::GameObject* info = S().CreateObject("Info", box);
    S().CreateObject("Text", info)->AddComponent<wg::Text>();
    const char* names[] = {"OK", "Yes", "No"};
    const char* ops[] = {"BtOk", "BtYes", "BtNo"};
    for (int i = 0; i < 3; ++i) {
      wg::Button* b = AddButton(S(), names[i], info);
      b->onClickAction.target = box;
      b->onClickAction.operation = ops[i];
    }
    return box->AddComponent<Msgbox>();
  }

  Alert* AddAlert() {
    wg::GameObject* go = S().CreateObject("Alert");
    go->AddComponent<wg::Text>();
    return go->AddComponent<Alert>();
  }

  // A key pressed for one frame, as the devices report it.
  void Press(wg::Key k) {
    wg::Input::SetKey(wg::Input::Source::Script, k, true);
    Step();
    wg::Input::SetKey(wg::Input::Source::Script, k, false);
    Step();
  }

  // Frames until the box is hidden again, at most `limit`.
  int FramesUntilHidden(Msgbox* box, int limit = 120) {
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (!box->IsBusy() && !box->Info->ActiveSelf()) return i;
    }
    return -1;
  }

  std::unique_ptr<wg::Scene> scene_ = std::make_unique<wg::Scene>();
  std::shared_ptr<wg::FakeAdService> ads_;
};

}  // namespace menus_test
