// The reward character and the level's other advert paths, through the real Ads and
// AdManager over the scripted advert service: watched, closed early, no fill, a dead hero;
// the lose screen's continue; the death's interstitial.
#include <string>

#include "engine/render/Camera.h"
#include "game/ads/Ads.h"
#include "game/player/HealthManager.h"
#include "game/player/PowerManager.h"
#include "game/screens/Information.h"
#include "game/screens/Launch.h"
#include "game/screens/Lose.h"
#include "tests/game/menus_fixture.h"

using namespace wg;

namespace {

using menus_test::MenuTest;

class LevelAdverts : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    if (!scene_) scene_ = std::make_unique<wg::Scene>();  // again, for a second round
    S().CreateObject("Ad Manager")->AddComponent<AdManager>();
    S().SetName("Level1");
    wg::GameObject* cam = S().CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<wg::Camera>();
    auto a = std::make_unique<Ads>();
    a->ADSAction = ADSActions::Revival;
    ads = static_cast<Ads*>(cam->AddComponent(std::move(a)));
    wg::GameObject* hero = S().CreateObject("Hero");
    hero->tag = "Player";
    hm = hero->AddComponent<HealthManager>();
    pm = hero->AddComponent<PowerManager>();
    S().CreateObject("Touch Overlay");
    wg::GameObject* hud = S().CreateObject("Information");
    loseMenu = S().CreateObject("Lose Menu", hud);
    S().CreateObject("Continue", loseMenu);
    S().CreateObject("Lamp1", loseMenu);
    lose = loseMenu->AddComponent<Lose>();
    info = hud->AddComponent<Information>();
    alert = AddAlert();
    wg::GameObject* npc = S().CreateObject("Launch");
    cloud = S().CreateObject("CloudSpeak", npc);
    launch = npc->AddComponent<Launch>();
    Step(2);  // start pass, then the first adverts load
    loseMenu->SetActive(false);
  }
  // A death with no heart left, as the hero's health decides it.
  void LastDeath() {
    hm->TotalHeart = 1;
    hm->ChangedHealth(hm->CurrentHealth);
    if (ads_->Blocking()) ads_->CloseNow();  // the death's interstitial
    Step(2);
  }

  Ads* ads = nullptr;
  HealthManager* hm = nullptr;
  PowerManager* pm = nullptr;
  Information* info = nullptr;
  Lose* lose = nullptr;
  Launch* launch = nullptr;
  Alert* alert = nullptr;
  wg::GameObject *loseMenu = nullptr, *cloud = nullptr;
};

TEST_F(LevelAdverts, ATapShowsTheAdvertAndHoldsTheGame) {
  launch->ShowAds();
  EXPECT_TRUE(launch->IsShow);
  EXPECT_EQ(wg::Time::TimeScale(), 0);
  EXPECT_EQ(ads->launch.Get(), launch);
  EXPECT_EQ(ads_->ShowCount(), 1);
  launch->ShowAds();  // a second tap while it shows does nothing
  EXPECT_EQ(ads_->ShowCount(), 1);
}

// Watched to the end: coins (two times in three) or full health and power, said on the
// alert line; then the character walks off and is gone.
TEST_F(LevelAdverts, AWatchedAdvertRewardsOnceThenTheCharacterWalksOff) {
  bool sawCoins = false, sawRefill = false;
  for (int seed = 1; seed <= 12 && !(sawCoins && sawRefill); ++seed) {
    SCOPED_TRACE(seed);
    TearDown();
    SetUp();
    wg::Random::InitState(static_cast<uint64_t>(seed));
    hm->CurrentHealth = 100;
    pm->CurrentPower = 0;
    const int coins = Library::Coins();
    launch->ShowAds();
    ads_->CompleteWatch();
    Step(1);
    EXPECT_EQ(wg::Time::TimeScale(), 1);
    EXPECT_FALSE(cloud->ActiveSelf());
    const int gain = Library::Coins() - coins;
    if (gain == 0) {
      sawRefill = true;
      EXPECT_EQ(alert->text->text, "You get rewards with blood and KI.");
      EXPECT_EQ(hm->CurrentHealth, hm->TotalHealth);
      EXPECT_EQ(pm->CurrentPower, pm->TotalPower);
    } else {
      sawCoins = true;
      EXPECT_GE(gain, 600);
      EXPECT_LE(gain, 799);
      EXPECT_EQ(alert->text->text, "You receive " + std::to_string(gain) + " coins.");
      EXPECT_EQ(hm->CurrentHealth, 100);
    }
    EXPECT_FALSE(ads->launch);
    // Walk at 0.2 s, running at 0.4 s, gone 1 s later.
    wg::GameObject* npc = launch->gameObject();
    Step(11);
    EXPECT_FALSE(launch->IsMove);
    Step(13);
    EXPECT_TRUE(launch->IsMove);
    wg::Handle<wg::GameObject> gone(npc);
    Step(61);
    EXPECT_FALSE(gone) << "destroyed once it has run off";
  }
  EXPECT_TRUE(sawCoins && sawRefill);
}

TEST_F(LevelAdverts, ClosedEarlyItStaysAndTheNextAdvertRevivesAsItSays) {
  launch->ShowAds();
  ads_->CloseNow();
  Step(2);
  EXPECT_EQ(wg::Time::TimeScale(), 1);
  EXPECT_EQ(alert->text->text, "The ad failed to be shown.");
  EXPECT_TRUE(launch->IsShow);  // it answers no more taps this level
  EXPECT_TRUE(cloud->ActiveSelf());
  EXPECT_FALSE(ads->launch) << "the failed advert's claim is gone";
  // The lose screen's continue pays the revival, not the character's reward.
  LastDeath();
  ASSERT_TRUE(loseMenu->ActiveSelf());
  const int coins = Library::Coins();
  lose->OnContinueGame();
  ads_->CompleteWatch();
  Step(2);
  EXPECT_EQ(Library::Coins(), coins);
  EXPECT_FALSE(hm->IsDead);
  EXPECT_EQ(hm->TotalHeart, 1);
  EXPECT_FALSE(loseMenu->ActiveSelf());
  EXPECT_FALSE(loseMenu->Find("Continue")->ActiveSelf());
}

TEST_F(LevelAdverts, WithNoAdvertTheCharacterStaysTappable) {
  ads_->fill = false;
  AdManager::RequestRewardedAd();
  Step(2);
  launch->ShowAds();
  EXPECT_FALSE(launch->IsShow);
  EXPECT_EQ(wg::Time::TimeScale(), 1);
  EXPECT_FALSE(ads->launch);
  EXPECT_EQ(alert->text->text, "Please try again, this ads are currently loaded!");
  ads_->fill = true;
  AdManager::RequestRewardedAd();
  Step(2);
  launch->ShowAds();
  EXPECT_TRUE(launch->IsShow);
}

TEST_F(LevelAdverts, ADeadHeroCannotTapTheCharacter) {
  hm->TotalHeart = 2;
  hm->ChangedHealth(hm->CurrentHealth);
  ASSERT_TRUE(hm->IsDead);
  launch->ShowAds();
  EXPECT_FALSE(launch->IsShow);
  EXPECT_EQ(ads_->ShowCount(), 1) << "only the death's interstitial";
  EXPECT_FALSE(ads->launch);
}

TEST_F(LevelAdverts, AContinueClosedEarlyLeavesTheLoseScreenUp) {
  LastDeath();
  lose->OnContinueGame();
  ads_->CloseNow();
  Step(2);
  EXPECT_EQ(alert->text->text, "The ad failed to be shown.");
  EXPECT_TRUE(loseMenu->ActiveSelf());
  EXPECT_TRUE(loseMenu->Find("Continue")->ActiveSelf());
  EXPECT_TRUE(hm->IsDead);
}

// A death asks for an interstitial; the revival goes on once, whether one shows or not.
TEST_F(LevelAdverts, ADeathShowsAnInterstitialAndRevivesOnce) {
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready);
    TearDown();
    SetUp();
    if (!ready) {
      ads_->fill = false;
      AdManager::RequestInterstitial();
      Step(2);
    }
    const int shows = ads_->ShowCount();
    hm->TotalHeart = 3;
    hm->ChangedHealth(hm->CurrentHealth);
    EXPECT_EQ(ads_->ShowCount(), shows + (ready ? 1 : 0));
    if (ready) ads_->CloseNow();
    Step(100);  // 0.7 + 0.8 s
    EXPECT_FALSE(hm->IsDead);
    EXPECT_EQ(hm->TotalHeart, 2);
  }
}

}  // namespace
