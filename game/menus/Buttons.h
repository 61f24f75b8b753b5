#pragma once
// The main menu's button column (play, store, settings, free coins, more games, credits).
// A press sends the whole column away ("Move Back"); once it has gone the chosen page or
// action opens, and every page brings the column back with OnOpen ("Move"). Three effects
// decorate the play button while the column shows.
#include "engine/runtime/Component.h"

namespace wg {

class LevelSelect;
class Store;
class Settings;
class CreditUI;
class Animator;

enum class BtActions { None = 0, OnLoadLevel = 1, Store = 2, Settings = 3, FreeCoins = 4, OnMoreGames = 5, Credit = 6 };

class Buttons : public wg::Component {
  WG_COMPONENT(Buttons)
 public:
  wg::Handle<wg::Animator> anim;
  wg::Handle<LevelSelect> levelSelect;
  wg::Handle<Store> store;
  wg::Handle<Settings> settings;
  wg::Handle<CreditUI> creditUI;
  wg::Handle<wg::GameObject> Xet, GB, Sparks;
  wg::Handle<wg::GameObject> play;  // the play button, set on the scene object
  bool OpenFxPlay = true;
  bool OnClose = false;
  bool OnAction = true;
  bool IsMoreGames = false;
  bool IsClosing = false;
  BtActions btAction = BtActions::None;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Awake() override;
  void Start() override;

  void OnLoadLevel() { Choose(BtActions::OnLoadLevel); }
  void OnStore() { Choose(BtActions::Store); }
  void OnSettings() { Choose(BtActions::Settings); }
  void OnFreeCoins() { Choose(BtActions::FreeCoins); }
  void OnMoreGames() { Choose(BtActions::OnMoreGames); }
  void OnCredit() { Choose(BtActions::Credit); }
  void OnOpen();
  void OnCloseThis();
  void OpenOrCloseFxPlay();
  void HandleOpenOrClose(bool IsXet, bool IsGB, bool IsSparks);
  void SetActionButtons(bool set);
  void SetChildButtons(bool set);
  void OnBackButtons();
  void OnClickBack();
  void OnFocus(bool focused);

 private:
  void Choose(BtActions action);
  bool IsEffect(const wg::GameObject* go) const;
  bool Run(BtActions action);
};

}  // namespace wg
