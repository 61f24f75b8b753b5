#pragma once
// The advert service the game talks to: banners, interstitials and rewarded adverts, each
// loaded and shown through one implementation (the scripted fake for tests, the desktop
// stand-in for play). Every event (load finished, reward earned, closed) is queued and
// delivered by Pump at a frame boundary, never inside the Load, IsLoaded or Show that
// caused it, so callers may store their callbacks after Show returns.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wg {

enum class AdKind { Interstitial, Rewarded };
enum class AdState { Idle, Loading, Loaded, Failed, Showing, Done };

// One full-screen advert; single use: once shown it is never loaded again.
class AdvertObject {
 public:
  AdvertObject(AdKind kind, std::string unit) : kind_(kind), unit_(std::move(unit)) {}
  AdKind Kind() const { return kind_; }
  const std::string& Unit() const { return unit_; }
  AdState State() const { return state_; }
  bool IsLoaded() const { return state_ == AdState::Loaded; }
  // The last load ended without an advert (no fill, no network).
  bool LoadFailed() const { return state_ == AdState::Failed; }

  std::function<void()> onClosed;
  std::function<void()> onEarned;  // rewarded adverts only

 private:
  friend class AdService;
  AdKind kind_;
  std::string unit_;
  AdState state_ = AdState::Idle;
  bool earned_ = false;
};

class AdBanner {
 public:
  explicit AdBanner(std::string unit) : unit_(std::move(unit)) {}
  const std::string& Unit() const { return unit_; }
  bool Loaded() const { return loaded_; }
  bool Shown() const { return shown_; }
  // Visible on screen: shown and loaded.
  bool Visible() const { return shown_ && loaded_; }

 private:
  friend class AdService;
  std::string unit_;
  bool loaded_ = false;
  bool shown_ = false;
};

class AdService {
 public:
  virtual ~AdService() = default;

  // The service of this run; a fake that never fills until one is installed.
  static AdService& Current();
  static void Install(std::shared_ptr<AdService> service);

  virtual void Initialize() {}
  std::shared_ptr<AdBanner> CreateBanner(const std::string& unit);
  std::shared_ptr<AdvertObject> Create(AdKind kind, const std::string& unit);
  void Load(const std::shared_ptr<AdBanner>& banner);
  void Load(const std::shared_ptr<AdvertObject>& ad);
  void Show(const std::shared_ptr<AdBanner>& banner);
  void Hide(const std::shared_ptr<AdBanner>& banner);
  // Shows a loaded advert; anything else is ignored.
  void Show(const std::shared_ptr<AdvertObject>& ad);

  // Advances loads and overlays by `realSeconds` and delivers the events queued before
  // this call. The app calls it once a frame.
  void Pump(float realSeconds);
  // The advert on screen, if any.
  std::shared_ptr<AdvertObject> Showing() const { return showing_; }
  // A full-screen advert is up: it takes every input.
  bool Blocking() const { return showing_ != nullptr; }
  const std::vector<std::shared_ptr<AdBanner>>& Banners() const { return banners_; }
  bool BannerVisible() const;
  int ShowCount() const { return shows_; }

  // The player's part, for the implementations: the reward is earned (once) and the
  // advert is closed (earned always comes first).
  void Earn();
  void Close();

 protected:
  // How a load ends is the implementation's: it calls FinishLoad now or later.
  virtual void StartLoad(const std::shared_ptr<AdvertObject>& ad) = 0;
  virtual bool FillsBanners() const { return true; }
  virtual void Tick(float realSeconds) { (void)realSeconds; }
  virtual void Shown(const std::shared_ptr<AdvertObject>& ad) { (void)ad; }
  void FinishLoad(const std::shared_ptr<AdvertObject>& ad, bool filled);
  void Post(std::function<void()> event);

 private:
  std::vector<std::function<void()>> queue_;
  std::vector<std::shared_ptr<AdBanner>> banners_;
  std::shared_ptr<AdvertObject> showing_;
  int shows_ = 0;
};

}  // namespace wg
