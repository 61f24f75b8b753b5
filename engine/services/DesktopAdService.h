#pragma once
// The desktop's stand-in for the phone's advert service: loads take a set time and fill
// unless the settings, the mode or the network say no; an interstitial or rewarded advert
// shows as a full-screen overlay counted in real time. A rewarded advert pays once it has
// run its length; the player may close it at any time (early closes pay nothing); an
// interstitial's close appears after a moment. The automatic modes close by themselves.
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/services/AdService.h"
#include "engine/services/Deployment.h"

namespace wg {

enum class AdMode {
  Manual,      // the player closes the adverts
  AutoReward,  // adverts run to the end and close themselves
  CloseEarly,  // rewarded adverts close themselves before they pay
  NoFill,      // no advert ever loads
  Offline,     // the network is down: no advert loads
};

std::optional<AdMode> ParseAdMode(std::string_view text);  // "auto-reward", ...

class DesktopAdService : public AdService {
 public:
  static constexpr float kCloseEarlyAfter = 1;   // seconds a close-early advert runs
  static constexpr float kAutoCloseAfter = 0.5f;  // after the reward, in auto-reward

  DesktopAdService(AdvertSettings settings, AdMode mode) : settings_(settings), mode_(mode) {}

  AdMode Mode() const { return mode_; }
  // Seconds the advert on screen has shown.
  float Elapsed() const { return elapsed_; }
  // Seconds until a rewarded advert pays (0 once it has).
  float RewardIn() const;
  // Seconds until an interstitial's close appears.
  float CloseIn() const { return std::max(0.0f, settings_.closableAfter - elapsed_); }
  // The player may close the advert on screen now.
  bool CanClose() const;
  // The overlay's close control.
  void PressClose();

 protected:
  void StartLoad(const std::shared_ptr<AdvertObject>& ad) override;
  bool FillsBanners() const override { return Fills(); }
  void Tick(float realSeconds) override;
  void Shown(const std::shared_ptr<AdvertObject>& ad) override;

 private:
  bool Fills() const;
  void TickLoads(float dt);
  void TickShowing(float dt);

  struct PendingLoad {
    std::shared_ptr<AdvertObject> ad;
    float seconds;
  };
  AdvertSettings settings_;
  AdMode mode_;
  std::vector<PendingLoad> loads_;
  float elapsed_ = 0;
  float earnedAt_ = -1;
};

}  // namespace wg
