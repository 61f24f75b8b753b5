// The loading screen: the interstitial when a level is left, exactly one load, the
// percentage and the bar frame by frame, silence and the time scale.
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "game/ads/Ads.h"
#include "game/core/Loading.h"
#include "tests/game/menus_fixture.h"

using namespace wg;

namespace {

using menus_test::MenuTest;

// Lives outside the fixture because the builder lambda captures nothing. It goes up once for each
// target scene built, so a test that expects exactly one load compares it with 1.
int builds = 0;

// Scenes "Loading Target ..." hold one object named after the scene (in the test's context).
void RegisterTargets() {
  wg::SceneManager::AddBuilder([](const std::string& name, std::vector<std::unique_ptr<wg::GameObject>>& out) {
    // rfind with position 0 matches only at the start of the name, so this is a prefix test. Names
    // such as "Main Scene" or "Level3" return false and add no count.
    if (name.rfind("Loading Target", 0) != 0) return false;
    ++builds;
    out.push_back(std::make_unique<wg::GameObject>(name));
    return true;
  });
}

class LoadingTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    RegisterTargets();
    // The counter outlives a single test, so it goes back to zero before each one.
    builds = 0;
  }

  // The scene name is the input that matters: the tests pass "Main Scene" for the menu and
  // "Level3" for a level. The text and the bar's parent are switched off before Loading is added,
  // so a text found active later was turned on by the load request.
  Loading* Build(const char* sceneName) {
    S().SetName(sceneName);
    S().CreateObject("Ad Manager")->AddComponent<AdManager>();
    wg::GameObject* cam = S().CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<wg::Camera>();
    cam->AddComponent<Ads>();
    wg::GameObject* screen = S().CreateObject("Loading");
    text_ = S().CreateObject("Text", screen)->AddComponent<wg::Text>();
    wg::GameObject* bg = S().CreateObject("Bg", screen);
    bar_ = S().CreateObject("Load", bg);
    text_->gameObject()->SetActive(false);
    bg->SetActive(false);
    Loading* l = screen->AddComponent<Loading>();
    Step(2);  // the manager starts; its first adverts load
    return l;
  }

  // Steps until the scene is replaced; the texts shown on the way.
  std::vector<std::string> StepUntilLoaded(int limit = 60) {
    // Each text is read before the frame is stepped, so the first entry is what OnLoadScene itself
    // left on screen. A text that stays for several frames is stored once: "0%", "0%", "40%" gives
    // two entries. The limit ends the loop if the load never finishes, and the caller's check of
    // the scene name then fails.
    std::vector<std::string> shown;
    for (int i = 0; i < limit && S().Name().rfind("Loading Target", 0) != 0; ++i) {
      // The loop tests the scene name before it gets here. text_ is a raw pointer into the old
      // scene and is not reset when that scene is replaced.
      if (text_ && text_->gameObject()->ActiveInHierarchy() &&
          (shown.empty() || shown.back() != text_->text))
        shown.push_back(text_->text);
      Step();
    }
    return shown;
  }

  wg::Text* text_ = nullptr;
  wg::GameObject* bar_ = nullptr;
};

TEST_F(LoadingTest, ShownPercentageIsCappedAtAHundred) {
  EXPECT_FLOAT_EQ(Loading::Shown(0), 0);
  // The cast truncates, so the shown value for 0.9 must be at least 0.99 and still below 1. By
  // 0.95 the cap has been reached.
  EXPECT_EQ(static_cast<int>(Loading::Shown(0.9f) * 100), 99);
  EXPECT_FLOAT_EQ(Loading::Shown(0.95f), 1);
  EXPECT_FLOAT_EQ(Loading::Shown(1), 1);
}

TEST_F(LoadingTest, FromTheMenuNoInterstitialIsAsked) {
  Loading* l = Build("Main Scene");
  EXPECT_EQ(Loading::Instance.Get(), l);
  l->OnLoadScene("Loading Target A");
  // No frame has run since the request, so OnLoadScene must mute within the call itself.
  EXPECT_EQ(wg::AudioListener::MasterVolume(), 0.0f) << "silent from the request on";
  EXPECT_TRUE(text_->gameObject()->ActiveSelf());
  const auto shown = StepUntilLoaded();
  EXPECT_EQ(S().Name(), "Loading Target A");
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(ads_->ShowCount(), 0);
  ASSERT_GE(shown.size(), 2u) << "the screen shows for a few frames";
  EXPECT_EQ(shown.front(), "0%");
  EXPECT_EQ(Loading::Instance.Get(), nullptr) << "gone with its scene";
}

TEST_F(LoadingTest, AQuickLoadStillShowsTheScreenForAMoment) {
  Loading* l = Build("Main Scene");
  l->OnLoadScene("Loading Target E");
  int frames = 0;
  while (S().Name() == "Main Scene" && frames < 120) Step(), ++frames;
  // kMinShown times 60 turns the minimum time into frames. The upper bound leaves three frames of
  // slack for the load to finish and the scene to change.
  EXPECT_GE(frames, static_cast<int>(Loading::kMinShown * 60)) << "not a flicker";
  EXPECT_LE(frames, static_cast<int>(Loading::kMinShown * 60) + 3) << "and no longer than it needs";
  EXPECT_EQ(S().Name(), "Loading Target E");
}

TEST_F(LoadingTest, LeavingALevelShowsTheInterstitialAndLoadsOnce) {
  Loading* l = Build("Level3");
  // OnLoadScene has to put the scale back to 1 itself, as the check below comes before any frame
  // is stepped.
  wg::Time::SetTimeScale(0);  // left from the pause menu
  l->OnLoadScene("Loading Target B");
  EXPECT_EQ(ads_->ShowCount(), 1);
  EXPECT_EQ(wg::Time::TimeScale(), 1.0f);
  ads_->CloseNow();
  StepUntilLoaded();
  EXPECT_EQ(S().Name(), "Loading Target B");
  // The extra frames give a late second load time to happen; it would raise builds to 2.
  Step(5);
  EXPECT_EQ(builds, 1) << "the interstitial's close starts no second load";
}

TEST_F(LoadingTest, LeavingALevelWithNoInterstitialLoadsOnce) {
  // Must come before Build, whose two steps already load the first adverts.
  ads_->fill = false;
  Loading* l = Build("Level3");
  l->OnLoadScene("Loading Target C");
  EXPECT_EQ(ads_->ShowCount(), 0);
  // With no advert to wait for, the load has to be under way when the call returns.
  EXPECT_TRUE(l->IsLoading);
  StepUntilLoaded();
  Step(5);
  EXPECT_EQ(S().Name(), "Loading Target C");
  EXPECT_EQ(builds, 1);
}

TEST_F(LoadingTest, TheBarFollowsTheShownProgress) {
  Loading* l = Build("Main Scene");
  l->OnLoadScene("Loading Target D");
  std::vector<float> widths;
  // Stops as soon as the scene changes, because bar_ and text_ belong to the old one. The first
  // sample is taken before any step, so it must be 0.
  for (int i = 0; i < 5 && S().Name() == "Main Scene"; ++i) {
    widths.push_back(bar_->transform().localScale.x);
    // The text is rebuilt from the bar's own scale with the same truncation: a scale of 0.456 must
    // read "45%". Bar and text therefore have to be updated in the same frame.
    const std::string pct = std::to_string(static_cast<int>(widths.back() * 100)) + "%";
    EXPECT_EQ(text_->text, pct);
    Step();
  }
  ASSERT_GE(widths.size(), 2u);
  EXPECT_FLOAT_EQ(widths[0], 0);
  EXPECT_GT(widths.back(), 0.3f) << "it fills up as the load goes";
}

}  // namespace
