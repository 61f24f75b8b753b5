// The main menu's pages as the shipped "Main Scene" lays them out: the button column, level
// select, the store, settings, credits, quitting, sharing and the rating prompt.
#include <string>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/services/Deployment.h"
#include "engine/services/Desktop.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/Loading.h"
#include "game/core/ServerConfig.h"
#include "game/menus/Buttons.h"
#include "game/menus/CreditUI.h"
#include "game/menus/LevelSelect.h"
#include "game/menus/Rate.h"
#include "game/menus/Settings.h"
#include "game/menus/Store.h"
#include "game/menus/UI.h"
#include <SDL.h>

#include "engine/input/KeyBindings.h"
#include "engine/ui/UISystem.h"
#include "game/menus/Controls.h"
#include "game/screens/Information.h"
#include "tests/game/menus_fixture.h"

namespace {

using menus_test::MenuTest;

class MainMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    wg::Desktop::SetOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    wg::Desktop::SetOpener(nullptr);
    ServerConfig::More.clear();
    MenuTest::TearDown();
  }

  // The shipped menu, its column fully in.
  void Load() {
    ASSERT_TRUE(wg::SceneManager::LoadNow(S(), "Main Scene"));
    Step(40);
    ui_ = S().Find("UI");
    ASSERT_NE(ui_, nullptr);
    buttons_ = Part<Buttons>("Buttons");
    levels_ = Part<LevelSelect>("Level Select");
    store_ = Part<Store>("Store");
    settings_ = Part<Settings>("Settings");
    box_ = Msgbox::Instance.Get();
    ASSERT_NE(box_, nullptr);
  }
  template <class T>
  T* Part(const char* path) {
    wg::GameObject* go = ui_->Find(path);
    T* t = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t;
  }
  wg::GameObject* Obj(const std::string& path) { return ui_->Find(path); }
  wg::Button* Btn(const std::string& path) {
    wg::GameObject* go = Obj(path);
    return go ? go->GetComponent<wg::Button>() : nullptr;
  }
  std::string Text(const std::string& path) {
    wg::GameObject* go = Obj(path);
    wg::Text* t = go ? go->GetComponent<wg::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  std::string Face(const std::string& path) {
    wg::GameObject* go = Obj(path);
    wg::Image* i = go ? go->GetComponent<wg::Image>() : nullptr;
    return i ? i->atlas + ":" + i->frame : "<none>";
  }
  // Presses a column button and waits for the page to open.
  void OpenPage(const char* column) {
    Btn(std::string("Buttons/") + column)->Click();
    Step(60);
  }
  void AnswerBox(bool yes) {
    Step(20);
    if (yes) box_->BtYes();
    else box_->BtNo();
    Step(20);
  }

  wg::GameObject* ui_ = nullptr;
  Buttons* buttons_ = nullptr;
  LevelSelect* levels_ = nullptr;
  Store* store_ = nullptr;
  Settings* settings_ = nullptr;
  Msgbox* box_ = nullptr;
  std::vector<std::string> opened_;
};

// --- the column --------------------------------------------------------------------

TEST_F(MainMenuTest, ThePressedColumnIgnoresEveryOtherButtonUntilItIsBack) {
  Load();
  Btn("Buttons/Store")->Click();
  for (const char* b : {"Play", "Settings", "Free Coins", "Credits"}) EXPECT_FALSE(Btn(std::string("Buttons/") + b)->interactable) << b;
  Btn("Buttons/Settings")->Click();  // the same frame, too late
  Step(60);
  EXPECT_TRUE(store_->IsCompleteOpen);
  EXPECT_FALSE(settings_->IsCompleteOpen);
  EXPECT_FALSE(buttons_->OnAction);
  EXPECT_FALSE(Obj("Buttons/Play")->ActiveSelf()) << "away while a page is open";
  EXPECT_FALSE(Obj("Buttons/Facebook")->ActiveSelf());
  store_->OnClose();
  Step(60);
  EXPECT_TRUE(buttons_->OnAction);
  EXPECT_TRUE(Btn("Buttons/Play")->interactable);
  EXPECT_TRUE(Obj("Buttons/Play")->ActiveSelf());
  EXPECT_FALSE(Obj("Buttons/Facebook")->ActiveSelf()) << "never shown";
}

TEST_F(MainMenuTest, MoreGamesWithNoAddressComesBackAtOnce) {
  Load();
  OpenPage("More Games");
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(buttons_->OnAction);
}

TEST_F(MainMenuTest, MoreGamesComesBackWhenThePlayerReturns) {
  ServerConfig::More = "https://games.example.org/more";
  Load();
  OpenPage("More Games");
  EXPECT_EQ(opened_, std::vector<std::string>{"https://games.example.org/more"});
  EXPECT_FALSE(buttons_->OnAction);
  Step(120);
  EXPECT_FALSE(buttons_->OnAction) << "not before the focus comes back";
  wg::Application::ReportFocus(false);
  wg::Application::ReportFocus(true);
  Step(40);
  EXPECT_TRUE(buttons_->OnAction);
}

TEST_F(MainMenuTest, CreditsScrollFromTheTopAndGoOnFromWhereTheyWereLeft) {
  Load();
  OpenPage("Credits");
  auto* credits = Part<CreditUI>("Credit UI");
  ASSERT_TRUE(credits->gameObject()->ActiveSelf());
  wg::ScrollView* list = credits->scrollRect.Get();
  ASSERT_NE(list, nullptr);
  const float start = list->verticalNormalizedPosition;
  EXPECT_GT(start, 0.99f);
  Step(100);
  EXPECT_NEAR(list->verticalNormalizedPosition, start - 100 * CreditUI::kStep, 1e-4f) << "a step a frame";
  credits->PauseAutoScroll();
  list->SetNormalizedPosition(0.5f);
  Step(10);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition, 0.5f);
  credits->ResumeAutoScroll();
  Step(10);
  EXPECT_NEAR(list->verticalNormalizedPosition, 0.5f - 10 * CreditUI::kStep, 1e-4f);
  credits->Close();
  Step(40);
  EXPECT_TRUE(buttons_->OnAction);
  OpenPage("Credits");
  EXPECT_GT(list->verticalNormalizedPosition, 0.99f) << "from the top again";
}

// --- level select ------------------------------------------------------------------

struct PageCase {
  const char* name;
  const char* current;
  int page;
};

class LevelPages : public MainMenuTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(LevelPages, TheFirstPageShownHoldsTheCurrentLevel) {
  Library::CurrentLevel(GetParam().current);
  std::vector<std::string> errors;
  auto old = wg::SetLogSink([&](wg::LogLevel l, const std::string& m) {
    if (l == wg::LogLevel::Error) errors.push_back(m);
  });
  Load();
  wg::SetLogSink(old);
  EXPECT_EQ(levels_->TotalPage, 4);
  EXPECT_EQ(levels_->CurrentPage, GetParam().page);
  if (std::string(GetParam().name) == "Unreadable") {
    EXPECT_EQ(errors, std::vector<std::string>{"Can't convert string to integer"});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelPages,
                         ::testing::Values(PageCase{"Fresh", "Level1", 0}, PageCase{"Ten", "Level10", 0},
                                           PageCase{"Eleven", "Level11", 1}, PageCase{"Twenty", "Level20", 1},
                                           PageCase{"TwentyOne", "Level21", 2}, PageCase{"AfterTheLast", "Level33", 3},
                                           PageCase{"HandEditedPastTheEnd", "Level99", 3},
                                           PageCase{"Unreadable", "Levelx", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, LevelButtonsShowStarsTheCurrentLevelAndLocks) {
  Library::CurrentLevel("Level4");
  Library::LevelStar("Level1", 2);
  Library::LevelStar("Level3", 3);
  Load();
  EXPECT_EQ(Face("Level Select/Levels/Level (1)"), "ui:level_button/3");
  EXPECT_EQ(Face("Level Select/Levels/Level (2)"), "menus:level_done/0") << "cleared without stars";
  EXPECT_EQ(Face("Level Select/Levels/Level (3)"), "ui:level_button/4");
  EXPECT_EQ(Face("Level Select/Levels/Level (4)"), "ui:level_button/0");
  EXPECT_EQ(Face("Level Select/Levels/Level (5)"), "ui:level_button/1");
  EXPECT_TRUE(Obj("Level Select/Levels/Level (5)/Lock")->ActiveSelf());
  EXPECT_FALSE(Obj("Level Select/Levels/Level (4)/Lock")->ActiveSelf());
  EXPECT_EQ(Text("Level Select/Levels/Level (10)/Text"), "10");
  OpenPage("Play");
  EXPECT_TRUE(Btn("Level Select/Levels/Level (4)")->interactable);
  EXPECT_FALSE(Btn("Level Select/Levels/Level (5)")->interactable);
  EXPECT_FALSE(Btn("Level Select/Back")->interactable);
  EXPECT_TRUE(Btn("Level Select/Next")->interactable);
  EXPECT_EQ(Face("Level Select/Pages/Page (1)"), "ui:page_dot/0");
  EXPECT_EQ(Face("Level Select/Pages/Page (2)"), "ui:page_dot/1");
  Library::LevelStar("Level2", 1);  // read afresh at every refresh
  Btn("Level Select/Next")->Click();
  Btn("Level Select/Back")->Click();
  EXPECT_EQ(Face("Level Select/Levels/Level (2)"), "ui:level_button/2");
  for (int i = 0; i < 3; ++i) Btn("Level Select/Next")->Click();
  EXPECT_EQ(levels_->CurrentPage, 3);
  EXPECT_FALSE(Btn("Level Select/Next")->interactable) << "the last page";
  EXPECT_EQ(Text("Level Select/Levels/Level (3)/Text"), "33");
}

TEST_F(MainMenuTest, ALevelStartsThroughTheLoadingScreenOnceThePanelHasClosed) {
  Load();
  Btn("Buttons/Play")->Click();
  Step(22);  // the column is away, the panel is opening
  ASSERT_FALSE(levels_->IsCompleteOpen);
  levels_->OnLoadLevel(1);  // too early: ignored, or the menu would be left with no buttons
  levels_->OnClose(0);
  Step(40);
  ASSERT_TRUE(levels_->IsCompleteOpen);
  EXPECT_FALSE(Loading::Instance->IsLoading);
  Btn("Level Select/Levels/Level (1)")->Click();
  Step(30);
  EXPECT_TRUE(Loading::Instance->IsLoading);
  EXPECT_EQ(Loading::Instance->TargetScene, "Level1");
  EXPECT_EQ(ads_->ShowCount(), 0) << "no interstitial on the way into a level";
}

TEST_F(MainMenuTest, ClosingLevelSelectBringsTheColumnBackAndLoadsNothing) {
  Load();
  OpenPage("Play");
  Btn("Level Select/Close")->Click();
  Step(40);
  EXPECT_TRUE(buttons_->OnAction);
  EXPECT_FALSE(Loading::Instance->IsLoading);
}

TEST_F(MainMenuTest, TheLevelAfterTheLastIsNotAvailable) {
  Library::CurrentLevel("Level33");
  Load();
  OpenPage("Play");
  Btn("Level Select/Levels/Level (3)")->Click();
  Step(30);
  EXPECT_EQ(box_->text->text, "This level is not currently available, please wait for the next update!");
  EXPECT_TRUE(levels_->IsCompleteOpen) << "the panel stays";
  EXPECT_FALSE(Loading::Instance->IsLoading);
}

// --- store -------------------------------------------------------------------------

class StoreTest : public MainMenuTest {
 protected:
  void Open() {
    Load();
    OpenPage("Store");
  }
  std::string Item(const char* hero, const char* part) {
    return Text(std::string("Store/ScrollRect/Content/") + hero + "/" + part);
  }
};

TEST_F(StoreTest, TheDefaultHeroIsGrantedAndSelected) {
  Open();
  EXPECT_TRUE(Library::ActiveCharacter("Asc Kairo", false));
  EXPECT_EQ(Item("Asc Kairo", "BuyorSelected/Text"), "Selected");
  EXPECT_EQ(Face("Store/ScrollRect/Content/Asc Kairo/BuyorSelected"), "ui:btn_rect_green/0");
  EXPECT_EQ(Item("Asc Tobin", "BuyorSelected/Text"), "$3000");
  EXPECT_EQ(Item("Asc Tobin", "Level"), "Level1");
  EXPECT_EQ(Text("Store/Coins/Text"), "00");
  EXPECT_EQ(Obj("Store/ScrollRect/Content")->ChildCount(), 8u) << "every hero of the roster";
}

struct BuyCase {
  const char* name;
  int coins;
  const char* hero;
  bool yes;
  const char* message;  // "" when no box opens
  bool owned;
  int coinsAfter;
};

class StoreBuy : public StoreTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(StoreBuy, BuyingAsks) {
  const BuyCase& c = GetParam();
  Library::Coins(c.coins);
  Open();
  store_->BuyorSelected(c.hero);
  Step(20);
  EXPECT_EQ(box_->IsShow ? box_->text->text : "", c.message);
  if (std::string(c.message) == "Do you really want to buy!") AnswerBox(c.yes);
  EXPECT_EQ(Library::ActiveCharacter(c.hero, false), c.owned);
  EXPECT_EQ(Library::Coins(), c.coinsAfter);
  EXPECT_EQ(Library::CurrentCharcter(), "Asc Kairo") << "buying does not select";
  if (c.owned && std::string(c.hero) != "Asc Kairo") {
    EXPECT_EQ(Item(c.hero, "BuyorSelected/Text"), "Select");
    EXPECT_EQ(Text("Store/Coins/Text"), Information::TwoDigits(c.coinsAfter));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreBuy,
    ::testing::Values(BuyCase{"TheSelectedHero", 5000, "Asc Kairo", true, "", true, 5000},
                      BuyCase{"TooFewCoins", 2999, "Asc Tobin", true, "You don't have enough coins to buy.", false, 2999},
                      BuyCase{"ExactlyThePriceYes", 3000, "Asc Tobin", true, "Do you really want to buy!", true, 0},
                      BuyCase{"AnsweredNo", 3000, "Asc Tobin", false, "Do you really want to buy!", false, 3000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AnOwnedHeroIsSelectedAtOnce) {
  Library::ActiveCharacter("Asc Tobin", true);
  Open();
  store_->BuyorSelected("Asc Tobin");
  EXPECT_EQ(Library::CurrentCharcter(), "Asc Tobin");
  EXPECT_EQ(Item("Asc Tobin", "BuyorSelected/Text"), "Selected");
  EXPECT_EQ(Item("Asc Kairo", "BuyorSelected/Text"), "Select");
  EXPECT_FALSE(box_->IsBusy()) << "no question";
}

TEST_F(StoreTest, AHeroWithNoPriceIsNotSold) {
  Open();
  Obj("Store/ScrollRect/Content/Asc Zephon/BuyorSelected/Text")->GetComponent<wg::Text>()->text = "$soon";
  store_->BuyorSelected("Asc Zephon");
  EXPECT_EQ(box_->text->text, "This character is not currently sold in this version.");
  EXPECT_EQ(Msgbox::Instance->Ok->gameObject()->GetComponent<wg::Image>()->color, Library::HexToColor(Msgbox::kClError));
}

struct UpgradeCase {
  const char* name;
  int level;
  int coins;
  const char* message;
};

class StoreUpgrade : public StoreTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(StoreUpgrade, UpgradeMessages) {
  const UpgradeCase& c = GetParam();
  Library::LevelCharacter("Asc Kairo", c.level);
  Library::Coins(c.coins);
  Open();
  store_->Upgrade("Asc Kairo");
  EXPECT_EQ(box_->text->text, c.message);
  EXPECT_EQ(Library::Coins(), c.coins) << "nothing paid before the answer";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreUpgrade,
    ::testing::Values(UpgradeCase{"AtTheTop", 10, 99999, "You upgraded to maximum."},
                      UpgradeCase{"HandEditedPastTheTop", 12, 99999, "You upgraded to maximum."},
                      UpgradeCase{"NineToTen", 9, 9000, "Do you really want to pay 9000 coins to increase 45% damages?"},
                      UpgradeCase{"TwoToThree", 2, 2000, "Do you really want to pay 2000 coins to increase 10% damages?"},
                      UpgradeCase{"TooFewCoins", 2, 1999, "You do not have enough coins to upgrade."}),
    [](const auto& info) { return std::string(info.param.name); });

// Seeds whose first draw of 1..10 lands on each side of 5.
uint64_t SeedFor(bool success) {
  for (uint64_t s = 1;; ++s) {
    wg::Random::InitState(s);
    if ((wg::Random::Range(1, 11) >= 5) == success) return s;
  }
}

TEST_F(StoreTest, AnUpgradeIsPaidWhetherItWorksOrNot) {
  for (bool success : {true, false}) {
    SCOPED_TRACE(success);
    Library::LevelCharacter("Asc Kairo", 3);
    Library::Coins(5000);
    scene_ = std::make_unique<wg::Scene>();
    Open();
    store_->Upgrade("Asc Kairo");
    Step(20);
    wg::Random::InitState(SeedFor(success));
    box_->BtYes();
    Step(20);
    EXPECT_EQ(Library::Coins(), 2000);
    EXPECT_EQ(Library::LevelCharacter("Asc Kairo", -1), success ? 4 : 3);
    EXPECT_EQ(box_->text->text, success ? "Upgrade successfully." : "Upgrade failed.");
    EXPECT_EQ(Item("Asc Kairo", "Level"), success ? "Level4" : "Level3");
    EXPECT_EQ(Text("Store/Coins/Text"), "2000");
  }
}

TEST_F(StoreTest, TheNotOwnedHeroCannotBeUpgraded) {
  Library::Coins(5000);
  Open();
  store_->Upgrade("Asc Tobin");
  EXPECT_FALSE(box_->IsBusy());
}

TEST_F(StoreTest, AutoReviewWalksTheStopsBackAndForthUntilTouched) {
  Load();
  store_->PointReviewCharacters = {1, 0.5f, 0};
  store_->WaitReview = 0.2f;
  store_->SpeedMoveCharacter = 0.5f;
  Step(200);
  EXPECT_EQ(store_->CountIndexPoints, 1) << "not running while closed";
  store_->OnOpen();
  EXPECT_FLOAT_EQ(store_->WaitReview, 0.1f) << "the first move comes after half the pause";
  std::vector<int> targets;
  for (int i = 0; i < 900 && targets.size() < 5; ++i) {
    const int before = store_->CountIndexPoints;
    Step();
    if (store_->CountIndexPoints != before) targets.push_back(store_->CountIndexPoints);
  }
  EXPECT_EQ(targets, (std::vector<int>{2, 1, 0, 1, 2}));
  EXPECT_FLOAT_EQ(store_->WaitReview, 0.2f) << "the first stop doubles it back";
  store_->BuyorSelected("Asc Kairo");
  const float at = store_->scrollrect->verticalNormalizedPosition;
  Step(120);
  EXPECT_FLOAT_EQ(store_->scrollrect->verticalNormalizedPosition, at) << "an item button stops it";
  store_->OnClose();
  Step(40);
  EXPECT_FLOAT_EQ(store_->scrollrect->verticalNormalizedPosition, 1) << "back at the top once closed";
  EXPECT_EQ(store_->CountIndexPoints, 1);
}

// --- settings ----------------------------------------------------------------------

TEST_F(MainMenuTest, SettingsShowTheSavedValuesAndSaveEachChange) {
  Load();
  auto* music = Obj("Settings/SliderMS")->GetComponent<wg::Slider>();
  auto* fx = Obj("Settings/SliderSFX")->GetComponent<wg::Slider>();
  auto* label = Obj("Settings/ShowLevel")->GetComponent<wg::Toggle>();
  auto* damage = Obj("Settings/ShowDamage")->GetComponent<wg::Toggle>();
  auto* full = Obj("Settings/FullScreen")->GetComponent<wg::Toggle>();
  EXPECT_FLOAT_EQ(music->value, 0.75f);
  EXPECT_FLOAT_EQ(fx->value, 1);
  EXPECT_TRUE(label->isOn);
  EXPECT_TRUE(damage->isOn);
  EXPECT_FALSE(full->isOn);
  for (const char* key : {"Music", "SoundFx", "ShowLevel", "ShowDamages"})
    EXPECT_FALSE(wg::PreferenceStore::Instance().HasKey(key)) << key << ": loading the controls saves nothing";
  OpenPage("Settings");
  music->UserSetValue(0.3f);
  fx->UserSetValue(0);
  label->UserSetIsOn(false);
  damage->UserSetIsOn(false);
  full->UserSetIsOn(true);
  EXPECT_FLOAT_EQ(Library::Music(), 0.3f);
  EXPECT_FLOAT_EQ(Library::SoundFx(), 0);
  EXPECT_FALSE(Library::ShowLevel());
  EXPECT_FALSE(Library::ShowDamages());
  EXPECT_TRUE(Settings::SavedFullScreen());
  EXPECT_TRUE(wg::Application::Fullscreen());
  Btn("Settings/Close")->Click();
  Step(40);
  EXPECT_TRUE(buttons_->OnAction);
}

// --- quit, share, rating -----------------------------------------------------------

TEST_F(MainMenuTest, BackAsksBeforeQuittingAndBackAgainDismisses) {
  Load();
  Press(wg::Key::Back);
  EXPECT_EQ(box_->text->text, "Do you really want to quit?");
  Step(20);
  Press(wg::Key::Back);
  Step(30);
  EXPECT_FALSE(box_->IsBusy());
  EXPECT_FALSE(wg::Platform::QuitRequested());
  Press(wg::Key::Back);
  AnswerBox(false);
  EXPECT_FALSE(wg::Platform::QuitRequested());
  Press(wg::Key::Back);
  AnswerBox(true);
  EXPECT_TRUE(wg::Platform::QuitRequested());
}

TEST_F(MainMenuTest, BackLeavesAnotherMessageAlone) {
  Load();
  box_->Show("Hello", MsgboxButtons::OK, MsgboxStatus::Information);
  Step(20);
  Press(wg::Key::Back);
  EXPECT_EQ(box_->text->text, "Hello");
  EXPECT_TRUE(box_->IsShow);
}

TEST_F(MainMenuTest, TheFirstShareIsPaidOnceWhenThePlayerComesBack) {
  Load();
  Btn("Buttons/Share")->Click();
  auto* sheet = Obj("Share Sheet");
  EXPECT_TRUE(sheet->ActiveSelf());
  EXPECT_EQ(wg::Desktop::ClipboardText(), wg::Deployment::Current().StorePage());
  EXPECT_TRUE(Library::IsShare());
  EXPECT_EQ(Library::Coins(), 0) << "paid on the return, not before";
  Btn("Share Sheet/Sheet/Done")->Click();
  Step(20);
  EXPECT_EQ(Library::Coins(), 2000);
  EXPECT_EQ(box_->text->text, "You've just received 2000 coins.");
  Step(20);
  box_->BtOk();
  Step(30);
  Btn("Buttons/Share")->Click();
  Btn("Share Sheet/Sheet/Done")->Click();
  Step(20);
  EXPECT_EQ(Library::Coins(), 2000) << "once per installation";
}

struct RateCase {
  const char* name;
  bool played, rated;
  bool lucky;  // the 1-in-4 draw comes up
  bool shown;
};

class RatePrompt : public MainMenuTest, public ::testing::WithParamInterface<RateCase> {};

uint64_t RateSeed(bool lucky) {
  for (uint64_t s = 1;; ++s) {
    wg::Random::InitState(s);
    if ((wg::Random::Range(0, 4) == 0) == lucky) return s;
  }
}

TEST_P(RatePrompt, ShownNowAndThenAfterPlayUntilRated) {
  const RateCase& c = GetParam();
  Library::isPlayed(c.played);
  Library::Rating(c.rated);
  const uint64_t seed = RateSeed(c.lucky);
  wg::Random::InitState(seed);
  Load();
  EXPECT_EQ(Obj("Rate")->ActiveSelf(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, RatePrompt,
                         ::testing::Values(RateCase{"NeverPlayed", false, false, true, false},
                                           RateCase{"AlreadyRated", true, true, true, false},
                                           RateCase{"PlayedAndLucky", true, false, true, true},
                                           RateCase{"PlayedUnlucky", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, FiveStarsOpenTheStorePageAndThankOnTheReturn) {
  Load();
  auto* rate = ui_->GetComponent<Rate>();
  Obj("Rate")->SetActive(true);
  Btn("Rate/Board/Stars/Star 5")->Click();
  EXPECT_FALSE(Obj("Rate")->ActiveSelf());
  EXPECT_EQ(opened_, std::vector<std::string>{"https://play.example.org/store/apps/details?id=org.wishgems.game"});
  EXPECT_FALSE(Library::Rating());
  wg::Application::ReportFocus(false);
  wg::Application::ReportFocus(true);
  EXPECT_TRUE(Library::Rating());
  EXPECT_EQ(box_->text->text, "Thank you for the stars rating of us.");
  EXPECT_FALSE(rate->isRating);
}

TEST_F(MainMenuTest, FewerStarsThankAtOnceAndLaterRecordsNothing) {
  Load();
  Obj("Rate")->SetActive(true);
  Btn("Rate/Board/Later")->Click();
  EXPECT_FALSE(Obj("Rate")->ActiveSelf());
  EXPECT_FALSE(Library::Rating());
  Obj("Rate")->SetActive(true);
  Btn("Rate/Board/Stars/Star 3")->Click();
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(Library::Rating());
  EXPECT_EQ(box_->text->text, "Thank you for the stars rating of us.");
}

}  // namespace

namespace {

class KeyboardMenu : public MainMenuTest {
 protected:
  wg::Selectable* Focused() { return S().System<wg::UISystem>().Navigator().Focused(); }
  std::string FocusName() {
    wg::Selectable* f = Focused();
    return f ? f->gameObject()->name : "<none>";
  }
};

TEST_F(KeyboardMenu, ThePlayerReachesALevelWithKeysAlone) {
  Load();
  Press(wg::Key::S);
  EXPECT_EQ(FocusName(), "Play") << "the first key lands on the first button";
  Press(wg::Key::S);
  EXPECT_EQ(FocusName(), "Store");
  Press(wg::Key::W);
  Press(wg::Key::Space);
  Step(60);
  ASSERT_TRUE(levels_->IsCompleteOpen);
  Press(wg::Key::S);
  EXPECT_EQ(FocusName(), "Level (1)") << "the page's first usable level";
  Press(wg::Key::D);
  EXPECT_EQ(FocusName(), "Next") << "locked levels are skipped";
  Press(wg::Key::A);
  Press(wg::Key::J);
  Step(30);
  EXPECT_EQ(Loading::Instance->TargetScene, "Level1");
}

TEST_F(KeyboardMenu, AnOpenMessageKeepsTheFocus) {
  Load();
  Press(wg::Key::S);
  box_->Show("Hello", MsgboxButtons::OK, MsgboxStatus::Information);
  Step(20);
  Press(wg::Key::D);
  EXPECT_EQ(FocusName(), "OK");
  Press(wg::Key::S);
  Press(wg::Key::W);
  EXPECT_EQ(FocusName(), "OK") << "nothing under the backdrop";
}

TEST_F(KeyboardMenu, SidewaysKeysMoveAFocusedSlider) {
  Load();
  OpenPage("Settings");
  auto* music = Obj("Settings/SliderMS")->GetComponent<wg::Slider>();
  S().System<wg::UISystem>().Navigator().Focus(music);
  Press(wg::Key::A);
  EXPECT_NEAR(Library::Music(), 0.7f, 1e-5f);
}

}  // namespace

namespace {

class ControlsPage : public MainMenuTest {
 protected:
  void TearDown() override {
    wg::KeyBindings::ResetDefaults();
    MainMenuTest::TearDown();
  }
  // A real key press as the window reports it.
  static void KeyDown(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    wg::Platform::HandleEvent(e);
    e.type = SDL_KEYUP;
    wg::Platform::HandleEvent(e);
  }
};

TEST_F(ControlsPage, AnActionTakesTheNextKeyAndTheProfileKeepsIt) {
  Load();
  OpenPage("Settings");
  Btn("Settings/Open Controls")->Click();
  ASSERT_TRUE(Obj("Settings/Controls")->ActiveSelf());
  EXPECT_EQ(Text("Settings/Controls/Row J/Key/Text"), "J");
  Btn("Settings/Controls/Row J/Key")->Click();
  EXPECT_EQ(Text("Settings/Controls/Row J/Key/Text"), "press a key");
  KeyDown(SDLK_h);
  Step();
  EXPECT_EQ(Text("Settings/Controls/Row J/Key/Text"), "H");
  EXPECT_EQ(wg::KeyBindings::ForKeycode(SDLK_h), wg::Key::J);
  EXPECT_FALSE(wg::KeyBindings::ForKeycode(SDLK_j)) << "the old key is given up";
  EXPECT_EQ(wg::PreferenceStore::Instance().GetString(Controls::kKeyboardKey), "J=" + std::to_string(SDLK_h));

  // The next run starts with it.
  wg::KeyBindings::ResetDefaults();
  Controls::LoadSaved();
  EXPECT_EQ(wg::KeyBindings::ForKeycode(SDLK_h), wg::Key::J);

  Btn("Settings/Controls/Row K/Key")->Click();
  KeyDown(SDLK_ESCAPE);  // cancels the wait
  Step();
  EXPECT_EQ(wg::KeyBindings::ForKeycode(SDLK_k), wg::Key::K);
  EXPECT_FALSE(wg::Platform::QuitRequested());

  Btn("Settings/Controls/Defaults")->Click();
  EXPECT_EQ(wg::KeyBindings::ForKeycode(SDLK_j), wg::Key::J);
  EXPECT_EQ(wg::PreferenceStore::Instance().GetString(Controls::kKeyboardKey), "");
  Btn("Settings/Controls/Done")->Click();
  EXPECT_FALSE(Obj("Settings/Controls")->ActiveSelf());
}

TEST_F(ControlsPage, AGamepadButtonIsBoundTheSameWay) {
  Load();
  OpenPage("Settings");
  Btn("Settings/Open Controls")->Click();
  Btn("Settings/Controls/Row K/Pad")->Click();
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_RIGHTSTICK;
  wg::Platform::HandleEvent(e);
  Step();
  EXPECT_EQ(wg::KeyBindings::ForButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK), wg::Key::K);
  EXPECT_EQ(Text("Settings/Controls/Row K/Pad/Text"), "R3");
  EXPECT_NE(wg::PreferenceStore::Instance().GetString(Controls::kGamepadKey), "");
}

}  // namespace
