/*
 * Runs adverts on timers that Tick advances: first the pending loads, then the advert on screen.
 * Shown resets the clock, and from there the kind of advert and the mode decide when it pays and
 * closes. In the modes that do not close by themselves, closing comes through PressClose.
 */
#include "engine/services/DesktopAdService.h"

#include <algorithm>

#include "engine/services/Network.h"

namespace wg {

std::optional<AdMode> ParseAdMode(std::string_view text) {
  if (text == "auto-reward") return AdMode::AutoReward;
  if (text == "close-early") return AdMode::CloseEarly;
  if (text == "no-fill") return AdMode::NoFill;
  if (text == "offline") return AdMode::Offline;
  return std::nullopt;
}

bool DesktopAdService::Fills() const {
  if (mode_ == AdMode::NoFill || mode_ == AdMode::Offline) return false;
  return settings_.fill && Network::Reachable();
}

void DesktopAdService::StartLoad(const std::shared_ptr<AdvertObject>& ad) {
  loads_.push_back({ad, std::max(0.0f, settings_.loadSeconds)});
}

void DesktopAdService::Shown(const std::shared_ptr<AdvertObject>&) {
  elapsed_ = 0;
  // Negative means not paid yet; TickShowing stores the time of the reward here, which keeps Earn
  // to one call per showing.
  earnedAt_ = -1;
}

void DesktopAdService::Tick(float dt) {
  TickLoads(dt);
  TickShowing(dt);
}

void DesktopAdService::TickLoads(float dt) {
  for (auto it = loads_.begin(); it != loads_.end();) {
    it->seconds -= dt;
    if (it->seconds > 0) {
      ++it;
      continue;
    }
    // Fills is asked when the load ends, so a network lost during the wait counts. FinishLoad must
    // not add to loads_ here, as that would invalidate the iterator.
    FinishLoad(it->ad, Fills());
    it = loads_.erase(it);
  }
}

void DesktopAdService::TickShowing(float dt) {
  auto ad = Showing();
  if (!ad) return;
  elapsed_ += dt;
  const bool rewarded = ad->Kind() == AdKind::Rewarded;
  // Half the watch time keeps short adverts unpaid: 5 seconds closes at 1, but 1 second closes at
  // 0.5. Testing this before the reward means one long frame cannot pay either.
  if (rewarded && mode_ == AdMode::CloseEarly && elapsed_ >= std::min(kCloseEarlyAfter, settings_.watchSeconds * 0.5f))
    return Close();
  if (rewarded && earnedAt_ < 0 && elapsed_ >= settings_.watchSeconds) {
    earnedAt_ = elapsed_;
    Earn();
  }
  if (mode_ != AdMode::AutoReward && mode_ != AdMode::CloseEarly) return;
  if (!rewarded && elapsed_ >= settings_.closableAfter) return Close();
  // With a reward at 5 seconds, the advert closes at 5.5.
  if (rewarded && earnedAt_ >= 0 && elapsed_ >= earnedAt_ + kAutoCloseAfter) Close();
}

float DesktopAdService::RewardIn() const {
  auto ad = Showing();
  if (!ad || ad->Kind() != AdKind::Rewarded || earnedAt_ >= 0) return 0;
  return std::max(0.0f, settings_.watchSeconds - elapsed_);
}

bool DesktopAdService::CanClose() const {
  auto ad = Showing();
  if (!ad) return false;
  return ad->Kind() == AdKind::Rewarded || elapsed_ >= settings_.closableAfter;
}

void DesktopAdService::PressClose() {
  if (CanClose()) Close();
}

}  // namespace wg
