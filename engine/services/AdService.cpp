/*
 * Takes adverts and banners through loading, showing and closing, while a derived service supplies
 * the loading itself. FinishLoad, Earn and Close do not call handlers directly: they post events,
 * and Pump runs those in the order posted. showing_ holds the one advert on display and blocks
 * another Show until Close empties it.
 */
#include "engine/services/AdService.h"

#include <utility>

#include "engine/runtime/EngineContext.h"

namespace wg {
namespace {

// Until the app installs a service: nothing ever fills.
class NoAdverts : public AdService {
 protected:
  // Reports failure through the queue, so the advert ends as Failed instead of staying in Loading.
  void StartLoad(const std::shared_ptr<AdvertObject>& ad) override { FinishLoad(ad, false); }
  bool FillsBanners() const override { return false; }
};

struct InstalledService {
  std::shared_ptr<AdService> service = std::make_shared<NoAdverts>();
};
std::shared_ptr<AdService>& Installed() { return EngineContext::Current().Get<InstalledService>().service; }

}  // namespace

AdService& AdService::Current() { return *Installed(); }

void AdService::Install(std::shared_ptr<AdService> service) {
  // Installing null puts the empty service back, so Current has an object to return.
  Installed() = service ? std::move(service) : std::make_shared<NoAdverts>();
}

std::shared_ptr<AdBanner> AdService::CreateBanner(const std::string& unit) {
  auto b = std::make_shared<AdBanner>(unit);
  banners_.push_back(b);
  return b;
}

std::shared_ptr<AdvertObject> AdService::Create(AdKind kind, const std::string& unit) {
  return std::make_shared<AdvertObject>(kind, unit);
}

void AdService::Load(const std::shared_ptr<AdBanner>& banner) {
  if (!banner || !FillsBanners()) return;
  // The queued event does not keep the banner alive; if it has gone by then, nothing happens.
  std::weak_ptr<AdBanner> weak = banner;
  Post([weak] {
    if (auto b = weak.lock()) b->loaded_ = true;
  });
}

void AdService::Load(const std::shared_ptr<AdvertObject>& ad) {
  if (!ad || ad->state_ == AdState::Loading || ad->state_ == AdState::Loaded) return;
  // Failed passes both tests, so an advert that did not fill can be loaded again.
  if (ad->state_ == AdState::Showing || ad->state_ == AdState::Done) return;  // single use
  ad->state_ = AdState::Loading;
  StartLoad(ad);
}

void AdService::Show(const std::shared_ptr<AdBanner>& banner) {
  if (banner) banner->shown_ = true;
}

void AdService::Hide(const std::shared_ptr<AdBanner>& banner) {
  if (banner) banner->shown_ = false;
}

void AdService::Show(const std::shared_ptr<AdvertObject>& ad) {
  if (!ad || !ad->IsLoaded() || showing_) return;
  ad->state_ = AdState::Showing;
  showing_ = ad;
  ++shows_;
  Shown(ad);
}

bool AdService::BannerVisible() const {
  for (auto& b : banners_)
    if (b->Visible()) return true;
  return false;
}

void AdService::FinishLoad(const std::shared_ptr<AdvertObject>& ad, bool filled) {
  Post([ad, filled] {
    // Only the first result counts; a second one finds the state already changed and does nothing.
    if (ad->state_ == AdState::Loading) ad->state_ = filled ? AdState::Loaded : AdState::Failed;
  });
}

void AdService::Post(std::function<void()> event) { queue_.push_back(std::move(event)); }

void AdService::Earn() {
  auto ad = showing_;
  if (!ad || ad->kind_ != AdKind::Rewarded || ad->earned_) return;
  // Set at once rather than in the event, so two calls before the next Pump still give one reward.
  ad->earned_ = true;
  // The queued event holds the advert, so its handlers live until they have run.
  Post([ad] {
    if (ad->onEarned) ad->onEarned();
  });
}

void AdService::Close() {
  // Emptied at once, so a second Close does nothing. An Earn made before it was queued earlier, so
  // onEarned runs before onClosed.
  auto ad = std::exchange(showing_, nullptr);
  if (!ad) return;
  Post([ad] {
    ad->state_ = AdState::Done;
    if (ad->onClosed) ad->onClosed();
  });
}

void AdService::Pump(float realSeconds) {
  // Runs before the queue is taken, so events posted by Tick are handled in this same call.
  Tick(realSeconds);
  // Events posted by these handlers wait for the next frame.
  auto now = std::exchange(queue_, {});
  for (auto& e : now) e();
}

}  // namespace wg
