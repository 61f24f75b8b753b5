#pragma once
// The panel that comes up with the seventh wish gem: rates the level by the hearts left
// (up to three stars), keeps the best rating, unlocks the next level, counts the kills and
// the coin bonus up on screen, offers a gift for a rewarded advert, and leads on to the next
// level, a replay or the main menu. The panel's own animation paces the reveal through
// OpenStars (once per slot) and Handles (twice).
#include <string>
#include <vector>

#include "engine/runtime/Component.h"

namespace wg {

class Animator;
class Text;
class HealthManager;

class LevelClear : public wg::Component {
  WG_COMPONENT(LevelClear)
 public:
  static constexpr int kMaxStars = 3;
  static constexpr int kMaxCountSteps = 15;

  wg::Handle<wg::Animator> anim;
  wg::Handle<HealthManager> hm;
  wg::Handle<wg::Text> TotalKill;
  wg::Handle<wg::Text> Bonus;
  std::vector<wg::Handle<wg::GameObject>> FxStars;  // "Star1/Fx Star" .. "Star3/Fx Star"
  std::string Namelevel;
  int CountIndex = 0;
  int CurrentStar = 0;
  int CountFXStar = 0;
  int IndexNextLevel = 0;
  int CurrentLv = 0;
  bool OnShow = false;
  std::string Star_0_0;  // frame of an unearned middle star (slot 2), in the slot's atlas
  std::string Star_1_1;  // frame of an unearned side star (slots 1 and 3)

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;

  // Called by the panel's animation.
  void OpenStars();
  void CloseStars();
  void Handles();
  // Called by the panel's buttons.
  void OnNext();
  void OnReload();
  void OnMainScene();
  void ShowRewardAds();

  void SetStarAndLevel();
  wg::Sequence WaitPlus();

  // The counter's pace: how many steps, by how much, how far apart (seconds).
  struct Count {
    int steps, increment;
    float wait;
  };
  static Count CountFor(int value);

 private:
  void FindParts();
  void ShowUnearnedStars();
  void Unlock();
};

}  // namespace wg
