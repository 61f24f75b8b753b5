// Adverts through the real AdManager and Ads over the scripted service: results, retries,
// callbacks held weakly, the banner per scene, and every reward and refusal of the menu
// and the level.
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/ads/Ads.h"
#include "game/screens/Information.h"
#include "tests/game/menus_fixture.h"

using namespace wg;

namespace {

using menus_test::MenuTest;

// Stand-ins for the components that register with Ads, counting the calls they get.
class CallSpy : public wg::Component {
 public:
  // The type name and the operation name are given per instance, so one class can take the place
  // of several components. The pointers are kept, not copied, so the strings must outlive the spy;
  // the tests pass literals.
  explicit CallSpy(const char* type, const char* op) : type_(type), op_(op) {}
  const char* TypeName() const override { return type_; }
  void Operations(wg::OperationTable& t) override {
    t(op_, [this] { ++calls; });
  }
  int calls = 0;

 private:
  const char* type_;
  const char* op_;
};

// Tests call StartManager first and then MainMenu or Level. The pointers at the end are set by
// those two and stay null in a test that does not call the matching one.
class AdvertTest : public MenuTest {
 protected:
  // The boot scene's manager, kept across loads.
  void StartManager() {
    // A test that needs a failing first load has to set ads_->fill before this call.
    S().CreateObject("Ad Manager")->AddComponent<AdManager>();
    Step();  // start pass, then the first loads report
    Step();
  }

  // "Main Scene": the camera's Ads with the column it brings back.
  Ads* MainMenu() {
    S().SetName("Main Scene");
    AddMsgbox();
    wg::GameObject* ui = S().CreateObject("UI");
    wg::GameObject* column = S().CreateObject("Buttons", ui);
    // The scene object takes ownership of the spy; buttons_ is a plain pointer for reading its
    // call count.
    buttons_ = static_cast<CallSpy*>(column->AddComponent(std::make_unique<CallSpy>("Buttons", "OnOpen")));
    return AddAds(ADSActions::Reward);
  }

  // A level: HUD with the level-clear gift, the alert line, lose screen and reward character.
  Ads* Level() {
    S().SetName("Level1");
    wg::GameObject* hud = S().CreateObject("Information");
    wg::GameObject* clear = S().CreateObject("Level Clear", hud);
    gift_ = S().CreateObject("Gift", clear);
    info_ = hud->AddComponent<Information>();
    alert_ = AddAlert();
    Ads* ads = AddAds(ADSActions::Revival);
    // The Ads component exists before the lose screen and the reward character, so lose is linked
    // afterwards. The launch link is left to the tests that want a claim.
    lose_ = static_cast<CallSpy*>(S().CreateObject("Lose Menu")->AddComponent(
        std::make_unique<CallSpy>("Lose", "OnRevivalPlayer")));
    launch_ = static_cast<CallSpy*>(S().CreateObject("Launch")->AddComponent(
        std::make_unique<CallSpy>("Launch", "OnReward")));
    ads->lose = lose_;
    return ads;
  }

  Ads* AddAds(ADSActions action) {
    wg::GameObject* cam = S().CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<wg::Camera>();
    auto ads = std::make_unique<Ads>();
    // The action is set while the component is still detached, so it is in place before the scene
    // first runs it.
    ads->ADSAction = action;
    return static_cast<Ads*>(cam->AddComponent(std::move(ads)));
  }

  std::string Box() const { return Msgbox::Instance ? Msgbox::Instance->text->text : ""; }
  // Closes the message box with OK and lets it finish.
  void AnswerOk() {
    // The box gets 30 steps to open before OK is pressed and 30 more to close, after which its
    // effects can be checked.
    Step(30);
    Msgbox::Instance->BtOk();
    Step(30);
  }

  CallSpy *buttons_ = nullptr, *lose_ = nullptr, *launch_ = nullptr;
  wg::GameObject* gift_ = nullptr;
  Information* info_ = nullptr;
  Alert* alert_ = nullptr;
};

// --- AdManager ---------------------------------------------------------------------

TEST_F(AdvertTest, NothingLoadedReportsFalseBeforeReturningAndAsksAgain) {
  ads_->fill = false;
  StartManager();
  ASSERT_TRUE(AdManager::Rewarded()->LoadFailed());
  // Taken after the failed first loads, so the check below counts just the retry.
  const int loads = ads_->loadsStarted;
  ads_->fill = true;  // the network is back
  std::vector<bool> results;
  EXPECT_FALSE(AdManager::ShowRewardedAd([&](bool d) { results.push_back(d); }));
  // Checked without a Step in between: when no advert is ready, the callback has to run inside
  // ShowRewardedAd, and exactly once.
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(ads_->loadsStarted, loads + 1) << "a failed load is retried when an advert is wanted";
  // The retry reports a step later, which is why the advert is loaded only for the next request
  // and nothing was shown for this one.
  Step();
  EXPECT_TRUE(AdManager::Rewarded()->IsLoaded()) << "the retry can succeed";
  EXPECT_EQ(ads_->ShowCount(), 0);
}

// A way to end the advert and the complete list of results expected. Comparing the whole list also
// catches a second report for the same advert.
struct WatchCase {
  const char* name;
  bool earn;
  std::vector<bool> results;
};

class AdvertWatch : public AdvertTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(AdvertWatch, EachRewardedAdvertReportsExactlyOneResult) {
  StartManager();
  std::vector<bool> results;
  // A game paused before the advert; the close has to bring the scale back to 1.
  wg::Time::SetTimeScale(0);
  ASSERT_TRUE(AdManager::ShowRewardedAd([&](bool d) { results.push_back(d); }));
  EXPECT_TRUE(ads_->Blocking());
  if (GetParam().earn) ads_->CompleteWatch();
  else ads_->CloseNow();
  EXPECT_TRUE(results.empty()) << "never inside the call that caused it";
  // Several steps, so that a late duplicate result would have time to arrive as well.
  Step(3);
  EXPECT_EQ(results, GetParam().results);
  EXPECT_EQ(wg::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(AdManager::Rewarded()->IsLoaded()) << "the next one was asked for at the show";
}

INSTANTIATE_TEST_SUITE_P(Results, AdvertWatch,
                         ::testing::Values(WatchCase{"EarnedThenClosed", true, {true}},
                                           WatchCase{"ClosedEarly", false, {false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvertTest, AnInterstitialCallbackRunsOnceAndTheCloseOnlyRestoresTime) {
  StartManager();
  int runs = 0;
  // ShowInterstitial either returns true and leaves the callback to its caller, or returns false
  // after running it itself. A caller that ignored the return value would lose the action in the
  // first case or, by repeating it, run it twice in the second.
  wg::Time::SetTimeScale(0);
  ASSERT_TRUE(AdManager::ShowInterstitial([&] { ++runs; }));
  EXPECT_EQ(runs, 0) << "the caller runs its own on true";
  ads_->CloseNow();
  Step(2);
  EXPECT_EQ(runs, 0) << "the close does not run it again";
  EXPECT_EQ(wg::Time::TimeScale(), 1.0f);

  // With no fill, the new request fails during the step, which leaves no interstitial ready for
  // the second half.
  ads_->fill = false;
  AdManager::RequestInterstitial();
  Step();
  EXPECT_FALSE(AdManager::ShowInterstitial([&] { ++runs; }));
  EXPECT_EQ(runs, 1) << "not ready: run at once";
}

TEST_F(AdvertTest, AResultForAGoneOwnerIsDropped) {
  StartManager();
  auto owner = std::make_unique<wg::GameObject>("gone");
  int runs = 0;
  ASSERT_TRUE(AdManager::ShowRewardedAd([&](bool) { ++runs; }, owner.get()));
  // The owner dies while the advert is open. The result that follows must not reach the callback,
  // whose captures may be gone along with it.
  owner.reset();
  ads_->CompleteWatch();
  Step(2);
  EXPECT_EQ(runs, 0);
}

TEST_F(AdvertTest, TheBannerShowsInTheMainMenuOnly) {
  S().SetName("Boot");
  StartManager();
  // The scene's name decides about the banner, and each change takes effect with the next step.
  // The last part returns to the menu, so hiding must not be final.
  EXPECT_FALSE(ads_->BannerVisible());
  S().SetName("Main Scene");
  Step();
  EXPECT_TRUE(ads_->BannerVisible());
  S().SetName("Level1");
  Step();
  EXPECT_FALSE(ads_->BannerVisible());
  S().SetName("Main Scene");
  Step();
  EXPECT_TRUE(ads_->BannerVisible());
}

TEST_F(AdvertTest, ASecondManagerRemovesItself) {
  StartManager();
  const int loads = ads_->loadsStarted;
  AdManager* first = AdManager::Instance();
  S().CreateObject("Ad Manager")->AddComponent<AdManager>();
  // One step is enough for the second manager to go, and it must not start any loads of its own
  // before that.
  Step();
  EXPECT_EQ(AdManager::Instance(), first);
  EXPECT_EQ(ads_->loadsStarted, loads);
  EXPECT_EQ(S().FindObjectsOfType<AdManager>().size(), 1u);
}

// --- Ads in the main menu ----------------------------------------------------------

struct MenuCase {
  // One outcome of asking for free coins: whether an advert is available, whether there is a
  // network, whether it is watched to the end, and then the coins, message and cooldown that must
  // follow.
  const char* name;
  bool fill;
  bool online;
  bool earn;
  int coins;
  const char* message;
  int cooldown;
};

class MenuFreeCoins : public AdvertTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuFreeCoins, RewardAndMessages) {
  const MenuCase& c = GetParam();
  ads_->fill = c.fill;
  wg::Network::SetMode(c.online ? wg::NetworkMode::Online : wg::NetworkMode::Offline);
  StartManager();
  Ads* ads = MainMenu();
  const bool shown = ads->ShowRewardedAd();
  // Whether an advert is shown depends on the fill alone; the network state just chooses between
  // the two refusal messages.
  EXPECT_EQ(shown, c.fill);
  if (shown) {
    if (c.earn) ads_->CompleteWatch();
    else ads_->CloseNow();
    // A shown advert reports a step or so after it ends. A refusal needs no step, its message is
    // there when the call returns.
    Step(2);
  }
  EXPECT_EQ(Library::Coins(), c.coins);
  EXPECT_EQ(Library::CoolDownFreeCoins(), c.cooldown);
  EXPECT_EQ(Box(), c.message);
  EXPECT_EQ(buttons_->calls, 0) << "the column waits for the message";
  AnswerOk();
  EXPECT_EQ(buttons_->calls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuFreeCoins,
    ::testing::Values(
        MenuCase{"Watched", true, true, true, 1000, "You've just received 1000 coins.", 60},
        MenuCase{"ClosedEarly", true, true, false, 0, "Please watch complete advertisement to receive bonus!", 0},
        MenuCase{"NoFillOnline", false, true, false, 0, "Please try again, this ads are currently loaded!", 0},
        MenuCase{"NoFillOffline", false, false, false, 0, "Please connect network to load ads!", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvertTest, TheCooldownRefusesInTheMenuAndSurvivesARestart) {
  StartManager();
  Ads* ads = MainMenu();
  ASSERT_TRUE(ads->ShowRewardedAd());
  ads_->CompleteWatch();
  Step(2);
  AnswerOk();
  // Answering the box took 60 steps, or one second, so this makes 18 seconds in total at 60 steps
  // each: 60 - 18 = 42.
  Step(18 * 60 - 60);
  EXPECT_EQ(Library::CoolDownFreeCoins(), 42);
  const int shows = ads_->ShowCount();
  EXPECT_FALSE(ads->ShowRewardedAd());
  EXPECT_EQ(Box(), "Please wait after 42s");
  EXPECT_EQ(ads_->ShowCount(), shows) << "no advert asked for";
  EXPECT_EQ(Msgbox::Instance->Ok->gameObject()->GetComponent<wg::Image>()->color,
            Library::HexToColor(Msgbox::kClInformation));

  // The app closes; the next start counts on from the saved value.
  scene_ = std::make_unique<wg::Scene>();
  AdManager::ResetAll();
  StartManager();
  MainMenu();
  // Two more seconds in the new scene bring 42 down to 40.
  Step(2 * 60 + 1);
  EXPECT_EQ(Library::CoolDownFreeCoins(), 40);
}

TEST_F(AdvertTest, ANegativeCooldownIsOverAtOnce) {
  // Such a value must neither block an advert nor be counted or corrected: it is still -5 after
  // two seconds.
  Library::CoolDownFreeCoins(-5);
  StartManager();
  Ads* ads = MainMenu();
  Step(120);
  EXPECT_EQ(Library::CoolDownFreeCoins(), -5);
  EXPECT_TRUE(ads->ShowRewardedAd());
}

TEST_F(AdvertTest, EveryAdsAsksForSixtyFramesASecond) {
  // Set to a different rate first, so the 60 below can only come from the Ads component.
  wg::Application::SetTargetFrameRate(30);
  MainMenu();
  EXPECT_EQ(wg::Application::TargetFrameRate(), 60);
}

// --- Ads in a level ----------------------------------------------------------------

TEST_F(AdvertTest, TheRewardCharactersClaimPaysItsRewardOnce) {
  StartManager();
  Ads* ads = Level();
  // With launch set, the reward goes to that character and not to the lose screen, although lose
  // is linked as well. The claim is cleared once it is paid, so it cannot be paid twice.
  ads->launch = launch_;
  ASSERT_TRUE(ads->ShowRewardedAd());
  ads_->CompleteWatch();
  Step(2);
  EXPECT_EQ(launch_->calls, 1);
  EXPECT_EQ(lose_->calls, 0);
  EXPECT_FALSE(ads->launch);
}

TEST_F(AdvertTest, AFailedAdvertEndsTheRewardCharactersClaim) {
  StartManager();
  Ads* ads = Level();
  ads->launch = launch_;
  ASSERT_TRUE(ads->ShowRewardedAd());
  // A failed advert has to clear the claim too; otherwise the next advert, asked for by the lose
  // screen, would pay the reward character.
  ads_->CloseNow();
  Step(2);
  EXPECT_EQ(alert_->text->text, "The ad failed to be shown.");
  EXPECT_FALSE(ads->launch);
  // The lose screen's continue now revives, as it says.
  ASSERT_TRUE(ads->ShowRewardedAd());
  ads_->CompleteWatch();
  // The second advert is complete, and now the revival gets its call while launch_ still has none.
  Step(2);
  EXPECT_EQ(launch_->calls, 0);
  EXPECT_EQ(lose_->calls, 1);
}

TEST_F(AdvertTest, NoFillInALevelSaysSoOnTheAlertLine) {
  ads_->fill = false;
  wg::Network::SetMode(wg::NetworkMode::Offline);
  StartManager();
  Ads* ads = Level();
  EXPECT_FALSE(ads->ShowRewardedAd());
  EXPECT_EQ(alert_->text->text, "Please connect network to load ads!");
}

TEST_F(AdvertTest, AfterTheClearTheGiftPaysCoinsAndHides) {
  StartManager();
  Ads* ads = Level();
  // A cleared level sends the result to the gift instead of the revival, which the last check of
  // lose_->calls confirms.
  info_->isLevelClear = true;
  for (bool earn : {true, false}) {
    // The previous round hid the gift, so it has to be shown again for the check below to mean
    // anything.
    gift_->SetActive(true);
    // The second round starts with the coins of the first, so the gain is measured as a
    // difference.
    const int before = Library::Coins();
    ASSERT_TRUE(ads->ShowRewardedAd());
    if (earn) ads_->CompleteWatch();
    else ads_->CloseNow();
    Step(2);
    EXPECT_FALSE(gift_->ActiveSelf()) << "hidden on every result";
    const int gain = Library::Coins() - before;
    if (earn) {
      // The amount may vary between 800 and 999, so the message is compared with the coins really
      // added, not with a fixed number.
      EXPECT_GE(gain, 800);
      EXPECT_LE(gain, 999);
      EXPECT_EQ(alert_->text->text, "You've just received " + std::to_string(gain) + " coins.");
    } else {
      EXPECT_EQ(gain, 0);
      EXPECT_EQ(alert_->text->text, "The ad failed to be shown.");
    }
  }
  EXPECT_EQ(lose_->calls, 0);
}

TEST_F(AdvertTest, TheCooldownIsIgnoredInALevel) {
  // The same value makes the menu refuse with a waiting message.
  Library::CoolDownFreeCoins(42);
  StartManager();
  Ads* ads = Level();
  EXPECT_TRUE(ads->ShowRewardedAd());
}

}  // namespace
