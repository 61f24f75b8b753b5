#pragma once
// The main menu's hero panel: every hero with its price, buy, select and upgrade for
// coins (a chance of failure, paid either way), the balance, and an auto review that
// walks the list back and forth while nobody touches it.
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/ContextField.h"

namespace wg {

class Buttons;
class Animator;
class ScrollView;
class Text;

class Store : public wg::Component {
  WG_COMPONENT(Store)
 public:
  static constexpr int kMaxLevel = 10;
  static constexpr int kCostPerLevel = 1000;
  static constexpr int kPercentPerLevel = 5;

  // The pending purchase or upgrade, read by the question's answer; kept in the engine
  // context, so every run and test starts with none.
  struct Pending {
    std::string name;
    int cost = 0;
  };
  struct FormBuy {
    static constexpr wg::ContextField<Pending, std::string, &Pending::name> name{};
    static constexpr wg::ContextField<Pending, int, &Pending::cost> cost{};
  };

  wg::Handle<wg::Animator> anim;
  wg::Handle<Buttons> buttons;
  wg::Handle<wg::Text> Coins;
  wg::Handle<wg::ScrollView> scrollrect;
  wg::Handle<wg::GameObject> Content;
  std::vector<float> PointReviewCharacters;
  float WaitReview = 2;
  float CountWaitTime = 0;
  float SpeedMoveCharacter = 0.9f;
  int CountIndexPoints = 1;
  bool IsOpen = false;
  bool IsCompleteOpen = false;
  bool IsCancelAutoReview = true;
  bool IsNextReview = true;
  bool FisrtReview = true;
  std::string atlas = "menus";
  std::string GreenButton, YellowButton;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;
  void Update() override;

  void OnOpen();
  void OnClose();
  void BuyorSelected(const std::string& name);
  void Upgrade(const std::string& name);
  void CallbackBuyItems(bool IsYes);
  void CallbackUpgrade(bool IsYes);
  void CancelAutoReview();
  void ResetAutoReview();
  void SetStateItems();
  void UpdateCoins();
  void SetActiveButtons(bool set);
  void SetbtonOpen();
  void ClosePage();

 private:
  void Tell(const std::string& message, bool error);
  void Ask(const std::string& question, void (Store::*answer)(bool));
  void AutoReview(float dt);
};

}  // namespace wg
