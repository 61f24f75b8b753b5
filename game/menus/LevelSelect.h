#pragma once
// The main menu's level panel: ten levels a page, each current, cleared (with its best
// stars) or locked; Next and Back flip pages; a level that is open starts through the
// loading screen once the panel has closed. The panel answers nothing until it has
// finished opening.
#include <string>
#include <vector>

#include "engine/runtime/Component.h"

namespace wg {

class Buttons;
class Animator;
class Button;
class Image;

class LevelSelect : public wg::Component {
  WG_COMPONENT(LevelSelect)
 public:
  static constexpr int kPerPage = 10;

  wg::Handle<wg::Animator> anim;
  wg::Handle<Buttons> buttons;
  wg::Handle<wg::Image> Next, Back;
  wg::Handle<wg::Button> BtNext, BtBack;
  wg::Handle<wg::GameObject> Levels, Pages;
  int CurrentPage = 0;
  int TotalPage = 0;
  bool IsOpen = false;
  bool IsCompleteOpen = false;
  // Faces, atlas frames of `atlas`.
  std::string atlas = "menus";
  std::string CurrentLevel, LockLevel, UnLockLevel1, UnLockLevel2, UnLockLevel3;
  std::string ShowPage, HidePage, BtActive, BtInactive;
  int IndexLevel = 0;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;

  void OnOpen();
  void OnLoadLevel(int Index);
  void OnClose(int Index);
  void ChangedCurrentPage(int Value);
  void SetbtonOpen();
  void ClosePage();
  void CalculatePages();
  void SetButtons();
  void SetIconPages();
  void SetBtNextAndBack();
  void SetActiveButtons(bool set);

  // The level number of CurrentLevel ("Level12" -> 12); false when it cannot be read.
  static bool CurrentNumber(int& out);

 private:
  void SetFace(wg::GameObject* slot, const std::string& face);
  std::vector<std::string> startFaces_;  // each slot's face as the scene set it
};

}  // namespace wg
