// The desktop's platform stand-ins: the advert overlay's timing in each mode, the web
// address opener, the store page address and the screenshot folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Screenshots.h"
#include "engine/services/Deployment.h"
#include "engine/services/DesktopAdService.h"
#include "engine/services/Desktop.h"
#include "engine/services/Network.h"
#include "tests/support/Common.h"

namespace {

using namespace wg;
using wg::test::kDt;

struct Events {
  int earned = 0, closed = 0;
};

class DesktopAds : public ::testing::Test {
 protected:
  // The network mode is global, so it is forced online whatever the machine's own state is, and
  // handed back to Auto afterwards.
  void SetUp() override { Network::SetMode(NetworkMode::Online); }
  void TearDown() override { Network::SetMode(NetworkMode::Auto); }

  // Creates an advert, counts its callbacks in e and pumps past the load time. It returns the
  // advert even when the load failed, which the no-fill test relies on. The callbacks hold e by
  // reference, so e must outlive the advert.
  std::shared_ptr<AdvertObject> Loaded(DesktopAdService& s, AdKind kind, Events& e) {
    auto ad = s.Create(kind, "unit");
    ad->onEarned = [&e] { ++e.earned; };
    ad->onClosed = [&e] { ++e.closed; };
    s.Load(ad);
    Run(s, settings_.loadSeconds + 0.1f);
    return ad;
  }
  // Time moves just through Pump, so nothing here waits in real time. Whole steps are taken, and
  // the last may overshoot the asked length by less than one kDt.
  static void Run(DesktopAdService& s, float seconds) {
    for (float t = 0; t < seconds; t += kDt) s.Pump(kDt);
  }

  // The tests' times lean on these: loading takes 0.5 s, a reward is earned after 5 s and an
  // interstitial can be closed after 1 s.
  AdvertSettings settings_{"b", "i", "r", "auto", 0.5f, true, 5, 1};
};

// Looks on both sides of the 0.5 s load: still loading at 0.3 s, loaded by 0.7 s.
TEST_F(DesktopAds, LoadsTakeTheirTimeAndFollowTheNetwork) {
  DesktopAdService s(settings_, AdMode::Manual);
  auto ad = s.Create(AdKind::Rewarded, "unit");
  s.Load(ad);
  Run(s, 0.3f);
  EXPECT_EQ(ad->State(), AdState::Loading);
  Run(s, 0.4f);
  EXPECT_TRUE(ad->IsLoaded());
  // Switched before the second Load, which must then fail instead of waiting for ever.
  Network::SetMode(NetworkMode::Offline);
  auto offline = s.Create(AdKind::Rewarded, "unit");
  s.Load(offline);
  Run(s, 1);
  EXPECT_TRUE(offline->LoadFailed());
}

TEST_F(DesktopAds, NoFillModeNeverLoads) {
  DesktopAdService s(settings_, AdMode::NoFill);
  Events e;
  EXPECT_TRUE(Loaded(s, AdKind::Interstitial, e)->LoadFailed());
}

// Nothing is earned at 4.9 s and one reward at 5.1 s. Ten more seconds must neither pay again nor
// close the advert, since manual mode leaves closing to the player.
TEST_F(DesktopAds, ManualRewardedPaysAfterItsLengthAndWaitsForTheClose) {
  DesktopAdService s(settings_, AdMode::Manual);
  Events e;
  auto ad = Loaded(s, AdKind::Rewarded, e);
  s.Show(ad);
  EXPECT_TRUE(s.Blocking());
  EXPECT_TRUE(s.CanClose()) << "a rewarded advert may be closed early";
  Run(s, 4.9f);
  EXPECT_EQ(e.earned, 0);
  EXPECT_GT(s.RewardIn(), 0);
  Run(s, 0.2f);
  EXPECT_EQ(e.earned, 1);
  Run(s, 10);
  EXPECT_TRUE(s.Blocking()) << "the player closes it";
  s.PressClose();
  Run(s, 0.1f);
  EXPECT_EQ(e.closed, 1);
  EXPECT_EQ(e.earned, 1);
  EXPECT_FALSE(s.Blocking());
}

TEST_F(DesktopAds, AnInterstitialCloseAppearsAfterAMoment) {
  DesktopAdService s(settings_, AdMode::Manual);
  Events e;
  auto ad = Loaded(s, AdKind::Interstitial, e);
  s.Show(ad);
  // Pressed before the first second is over, this has no effect; the press after 1.05 s is the one
  // that closes.
  s.PressClose();
  EXPECT_TRUE(s.Blocking()) << "not closable yet";
  Run(s, 1.05f);
  EXPECT_TRUE(s.CanClose());
  s.PressClose();
  Run(s, 0.05f);
  EXPECT_EQ(e.closed, 1);
}

struct AutoCase {
  const char* name;
  AdMode mode;
  AdKind kind;
  int earned;
  // An upper limit with some slack: the rewarded case has its 5 s plus 0.6 s to be gone by itself.
  float closedBy;  // seconds
};

// DesktopAds is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DesktopAutoModes : public DesktopAds, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(DesktopAutoModes, CloseByThemselves) {
  const AutoCase& c = GetParam();
  DesktopAdService s(settings_, c.mode);
  Events e;
  auto ad = Loaded(s, c.kind, e);
  s.Show(ad);
  Run(s, c.closedBy);
  EXPECT_FALSE(s.Blocking());
  // Runs a little longer so that a callback coming twice, or late, would show in the counts.
  Run(s, 0.1f);
  EXPECT_EQ(e.earned, c.earned);
  EXPECT_EQ(e.closed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopAutoModes,
    ::testing::Values(AutoCase{"AutoRewardRewarded", AdMode::AutoReward, AdKind::Rewarded, 1, 5.6f},
                      AutoCase{"AutoRewardInterstitial", AdMode::AutoReward, AdKind::Interstitial, 0, 1.1f},
                      AutoCase{"CloseEarlyRewarded", AdMode::CloseEarly, AdKind::Rewarded, 0, 1.1f}),
    [](const auto& info) { return std::string(info.param.name); });

// Names match by exact spelling: another case or an empty text gives no mode.
TEST(AdModes, OnlyTheFourNamesAreModes) {
  EXPECT_EQ(ParseAdMode("auto-reward"), AdMode::AutoReward);
  EXPECT_EQ(ParseAdMode("close-early"), AdMode::CloseEarly);
  EXPECT_EQ(ParseAdMode("no-fill"), AdMode::NoFill);
  EXPECT_EQ(ParseAdMode("offline"), AdMode::Offline);
  EXPECT_FALSE(ParseAdMode("Auto-Reward"));
  EXPECT_FALSE(ParseAdMode(""));
}

class DesktopOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stands in for the real opener, so no browser starts and the test sees exactly what would
    // have been handed over.
    Desktop::SetOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  std::vector<std::string> opened_;
};

// An address needs a web scheme and a host and may hold no spaces; a refused one returns false
// without reaching the opener. The accepted one arrives unchanged, its %26 not decoded.
TEST_F(DesktopOpener, OnlyWebAddressesReachTheOpenerWhole) {
  EXPECT_FALSE(Desktop::OpenAddress(""));
  EXPECT_FALSE(Desktop::OpenAddress("file:///etc/passwd"));
  EXPECT_FALSE(Desktop::OpenAddress("https://x.org/a b; rm -rf ~"));
  EXPECT_FALSE(Desktop::OpenAddress("--help"));
  EXPECT_FALSE(Desktop::OpenAddress("https://"));
  EXPECT_TRUE(Desktop::OpenAddress("https://play.example.org/store/apps/details?id=a%26b"));
  EXPECT_EQ(opened_, std::vector<std::string>{"https://play.example.org/store/apps/details?id=a%26b"});
}

// The slash ending the address is not doubled. In the id, a space becomes %20, & becomes %26 and =
// becomes %3D, so they cannot start another query parameter.
TEST(StorePage, IsBuiltFromTheSettingsWithTheIdEncoded) {
  Deployment d;
  EXPECT_EQ(d.StorePage(), "") << "no address set: no page";
  d.storeWebAddress = "https://play.example.org/";
  d.packageId = "org.wish gems&x=1";
  EXPECT_EQ(d.StorePage(), "https://play.example.org/store/apps/details?id=org.wish%20gems%26x%3D1");
}

// The folder named in the first argument wins. Without it the choice depends on whether Pictures
// exists under the home folder, so the same call is made before and after creating it.
TEST(ScreenshotFolder, PicturesFirstThenTheDataFolder) {
  namespace fs = std::filesystem;
  EXPECT_EQ(app::ScreenshotFolderFrom("/home/p/Bilder", "/home/p", nullptr), fs::path("/home/p/Bilder/Wish Gems"));
  const fs::path home = fs::temp_directory_path() / "wg_shots_home";
  // A run that broke off may have left Pictures behind, which would change the first answer.
  fs::remove_all(home);
  fs::create_directories(home);
  EXPECT_EQ(app::ScreenshotFolderFrom(nullptr, home.c_str(), nullptr), home / ".local/share/wishgems/screenshots");
  fs::create_directories(home / "Pictures");
  EXPECT_EQ(app::ScreenshotFolderFrom(nullptr, home.c_str(), nullptr), home / "Pictures/Wish Gems");
  fs::remove_all(home);
}

}  // namespace
