#pragma once
// The shipped "Main Scene" loaded in a test scene, its column fully in, with its pages at
// hand and a recorder in place of the desktop's web address opener.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Desktop.h"
#include "game/core/ServerConfig.h"
#include "game/menus/Buttons.h"
#include "game/menus/LevelSelect.h"
#include "game/menus/Settings.h"
#include "game/menus/Store.h"
#include "tests/game/menus_fixture.h"

namespace menus_test {
using namespace wg;

class MainMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    wg::Desktop::SetOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }

  // The shipped menu, its column fully in.
  void Load() {
    ASSERT_TRUE(wg::SceneManager::LoadNow(S(), "Main Scene"));
    Step(40);
    ui_ = S().Find("UI");
    ASSERT_NE(ui_, nullptr);
    buttons_ = Part<Buttons>("Buttons");
    levels_ = Part<LevelSelect>("Level Select");
    store_ = Part<Store>("Store");
    settings_ = Part<Settings>("Settings");
    box_ = Msgbox::Instance.Get();
    ASSERT_NE(box_, nullptr);
  }
  template <class T>
  T* Part(const char* path) {
    wg::GameObject* go = ui_->Find(path);
    T* t = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t;
  }
  wg::GameObject* Obj(const std::string& path) { return ui_->Find(path); }
  wg::Button* Btn(const std::string& path) {
    wg::GameObject* go = Obj(path);
    return go ? go->GetComponent<wg::Button>() : nullptr;
  }
  std::string Text(const std::string& path) {
    wg::GameObject* go = Obj(path);
    wg::Text* t = go ? go->GetComponent<wg::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  std::string Face(const std::string& path) {
    wg::GameObject* go = Obj(path);
    wg::Image* i = go ? go->GetComponent<wg::Image>() : nullptr;
    return i ? i->atlas + ":" + i->frame : "<none>";
  }
  // Presses a column button and waits for the page to open.
  void OpenPage(const char* column) {
    Btn(std::string("Buttons/") + column)->Click();
    Step(60);
  }
  void AnswerBox(bool yes) {
    Step(20);
    if (yes) box_->BtYes();
    else box_->BtNo();
    Step(20);
  }

  wg::GameObject* ui_ = nullptr;
  Buttons* buttons_ = nullptr;
  LevelSelect* levels_ = nullptr;
  Store* store_ = nullptr;
  Settings* settings_ = nullptr;
  Msgbox* box_ = nullptr;
  std::vector<std::string> opened_;
};

}  // namespace menus_test
