#pragma once
// The level's heads-up display on the canvas "Information": the coin balance (rolling
// towards the saved value), the wish gems of this level, the hearts left with the lost part
// of the current heart greyed out, and the switch for the level-clear and lose panels
// (which hide the touch controls while they are up). The seventh gem clears the level.
#include <string>

#include "engine/runtime/Component.h"

namespace wg {

class Text;
class Image;
class HealthManager;

class Information : public wg::Component {
  WG_COMPONENT(Information)
 public:
  static constexpr int kGemsToClear = 7;
  static constexpr int kRollFrames = 15;  // a gain of at least this many rolls in this many frames

  wg::Handle<HealthManager> hm;             // the hero's, found by tag "Player" at start
  wg::Handle<wg::Text> TCoins;              // "Coins/Text"
  wg::Handle<wg::Text> TBalls;              // "Balls/Text"
  wg::Handle<wg::Text> THearts;             // "Hearts/Text"
  wg::Handle<wg::GameObject> HeartMask;     // "Hearts/Sprites/Mask": y scale = health lost
  wg::Handle<wg::GameObject> LoseMenu;      // "Lose Menu"
  wg::Handle<wg::GameObject> TouchOverlay;  // the scene's "Touch Overlay"
  wg::Handle<wg::Image> Portrait;           // "Portrait/Hero": shows the hero's current form
  int DefCoins = 0;                         // the saved balance after the last change
  int CurrentCoins = 0;                     // the balance shown now
  int TempCount = 1;                        // step per frame towards DefCoins
  int TotalWishGem = 0;
  bool isLevelClear = false;     // set by the level-clear panel once the result is settled
  wg::SequenceHandle _HideLose;  // the lose screen shrinking away

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void PlusCoins(int Value);
  void PlusWishGem();
  // Hearts left and the fraction of the current heart's health that is lost.
  void ChangedHearts(int Total, float Value_Mask);
  void ShowLevelClear();
  void ShowLoseMenu(bool isShow);
  void UpdateCoins();

  // "05", "00", "123": counters show at least two digits.
  static std::string TwoDigits(int value);

 private:
  void FindChildren();
  void FollowHeroForm();
  void SetOverlay(bool active);
};

}  // namespace wg
