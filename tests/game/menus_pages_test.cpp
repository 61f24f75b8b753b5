// The main menu's pages as the shipped "Main Scene" lays them out: the button column, level
// select, settings, credits, quitting, sharing and the rating prompt.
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
#include "game/menus/_Gb.h"
#include "game/core/MainAudio.h"
#include "game/screens/Information.h"
#include "tests/game/menus_main_scene.h"

using namespace wg;

namespace {

using menus_test::MainMenuTest;

// --- the column --------------------------------------------------------------------

TEST_F(MainMenuTest, ThePressedColumnIgnoresEveryOtherButtonUntilItIsBack) {
  Load();
  // The click locks the whole column at once, before any frame passes, so a second click in the
  // same frame cannot open another page. OnAction stays false while a page is open and turns true
  // when the column is back and usable.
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

TEST_F(MainMenuTest, TheColumnsEndCallDoesNothingWithNoActionPending) {
  Load();
  // This is the call that ends the column's closing animation. Without a button press before it
  // there is no page to open, so the column must stay where it is.
  buttons_->OnCloseThis();
  EXPECT_TRUE(buttons_->OnAction);
  EXPECT_TRUE(Obj("Buttons/Play")->ActiveSelf());
  EXPECT_FALSE(levels_->IsCompleteOpen);
}

TEST_F(MainMenuTest, MoreGamesWithNoAddressComesBackAtOnce) {
  Load();
  // No page opens for this button. The 60 frames inside OpenPage cover the column leaving and,
  // since no address is opened, returning by itself.
  OpenPage("More Games");
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(buttons_->OnAction);
}

TEST_F(MainMenuTest, MoreGamesComesBackWhenThePlayerReturns) {
  ServerConfig::More = "https://games.example.org/more";
  Load();
  OpenPage("More Games");
  // The address reaches the recorder installed by the fixture, which reports success, so the
  // column now waits for the player instead of returning.
  EXPECT_EQ(opened_, std::vector<std::string>{"https://games.example.org/more"});
  EXPECT_FALSE(buttons_->OnAction);
  Step(120);
  EXPECT_FALSE(buttons_->OnAction) << "not before the focus comes back";
  // Losing and then regaining the focus stands for a visit to the browser. The return starts the
  // column's way back, and the 40 frames let it finish.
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
  // Position 1 is the top. Scrolling may already have begun during the frames of OpenPage, so the
  // start is read here rather than taken as exactly 1.
  const float start = list->verticalNormalizedPosition;
  EXPECT_GT(start, 0.99f);
  Step(100);
  EXPECT_NEAR(list->verticalNormalizedPosition, start - 100 * CreditUI::kStep, 1e-4f) << "a step a frame";
  credits->PauseAutoScroll();
  // Moves the list by hand during the pause. Resuming must continue from 0.5, not from the place
  // where the automatic scroll had stopped.
  list->SetNormalizedPosition(0.5f);
  Step(10);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition, 0.5f);
  credits->ResumeAutoScroll();
  Step(10);
  EXPECT_NEAR(list->verticalNormalizedPosition, 0.5f - 10 * CreditUI::kStep, 1e-4f);
  // Reopening, unlike resuming, starts over: the list was left just under 0.5 and has to be near 1
  // after the second OpenPage.
  credits->Close();
  Step(40);
  EXPECT_TRUE(buttons_->OnAction);
  OpenPage("Credits");
  EXPECT_GT(list->verticalNormalizedPosition, 0.99f) << "from the top again";
}

// --- level select ------------------------------------------------------------------

struct PageCase {
  // Names the test instance, and the test body also compares it with "Unreadable" to decide
  // whether the log is checked, so renaming that case would silently drop the check.
  const char* name;
  const char* current;
  // Counted from 0 with ten levels to a page: level 10 gives (10 - 1) / 10 = 0, level 11 gives 1
  // and level 33 gives 3. Level 99 would give 9 and is held to the last page, 3.
  int page;
};

class LevelPages : public MainMenuTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(LevelPages, TheFirstPageShownHoldsTheCurrentLevel) {
  // Saved before Load, because the page is chosen while the scene comes up and is checked without
  // opening the panel.
  Library::CurrentLevel(GetParam().current);
  std::vector<std::string> errors;
  // Collects errors during Load only. The sink refers to the local vector, so the old one is put
  // back before the test ends.
  auto old = wg::SetLogSink([&](wg::LogLevel l, const std::string& m) {
    if (l == wg::LogLevel::Error) errors.push_back(m);
  });
  Load();
  wg::SetLogSink(old);
  EXPECT_EQ(levels_->TotalPage, 4);
  EXPECT_EQ(levels_->CurrentPage, GetParam().page);
  // "Levelx" carries no number, so the page falls back to 0 and exactly one error is logged.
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

// With stars the frame is the star count plus one: 2 stars give frame 3, 3 give frame 4, and the
// single star saved later gives frame 2. Frame 0 is the current level and frame 1 a locked one.
// Level 2 lies below the current level 4 but has no stars, so it uses a picture from another
// atlas.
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
  // Level 4 is on page 0, so there is nothing to go back to. Among the page dots, frame 0 marks
  // the page shown and frame 1 another page.
  EXPECT_FALSE(Btn("Level Select/Back")->interactable);
  EXPECT_TRUE(Btn("Level Select/Next")->interactable);
  EXPECT_EQ(Face("Level Select/Pages/Page (1)"), "ui:page_dot/0");
  EXPECT_EQ(Face("Level Select/Pages/Page (2)"), "ui:page_dot/1");
  Library::LevelStar("Level2", 1);  // read afresh at every refresh
  // Going forward and back redraws page 0, which is what picks up the star saved above.
  Btn("Level Select/Next")->Click();
  Btn("Level Select/Back")->Click();
  EXPECT_EQ(Face("Level Select/Levels/Level (2)"), "ui:level_button/2");
  // Three presses lead from page 0 to page 3, where Next has to switch itself off.
  for (int i = 0; i < 3; ++i) Btn("Level Select/Next")->Click();
  EXPECT_EQ(levels_->CurrentPage, 3);
  EXPECT_FALSE(Btn("Level Select/Next")->interactable) << "the last page";
  // The same ten buttons serve every page, so the number is worked out from both: page 3 times 10
  // plus button 3 is 33.
  EXPECT_EQ(Text("Level Select/Levels/Level (3)/Text"), "33");
}

TEST_F(MainMenuTest, ALevelStartsThroughTheLoadingScreenOnceThePanelHasClosed) {
  Load();
  Btn("Buttons/Play")->Click();
  // The timing matters: at 22 frames the column has gone but IsCompleteOpen is still false. If
  // either animation changes length, this count may need to change with it.
  Step(22);  // the column is away, the panel is opening
  ASSERT_FALSE(levels_->IsCompleteOpen);
  levels_->OnLoadLevel(1);  // too early: ignored, or the menu would be left with no buttons
  levels_->OnClose(0);
  Step(40);
  ASSERT_TRUE(levels_->IsCompleteOpen);
  // The early calls were dropped, not queued: the panel finished opening and no load followed from
  // them.
  EXPECT_FALSE(Loading::Instance->IsLoading);
  // The click closes the panel first, and the loading screen takes over within the 30 frames after
  // it, with the level's number turned into the scene name "Level1".
  Btn("Level Select/Levels/Level (1)")->Click();
  Step(30);
  EXPECT_TRUE(Loading::Instance->IsLoading);
  EXPECT_EQ(Loading::Instance->TargetScene, "Level1");
  EXPECT_EQ(ads_->ShowCount(), 0) << "no interstitial on the way into a level";
}

TEST_F(MainMenuTest, ClosingLevelSelectBringsTheColumnBackAndLoadsNothing) {
  Load();
  OpenPage("Play");
  // Closing without a level chosen must end at the column, with the loading screen left untouched.
  Btn("Level Select/Close")->Click();
  Step(40);
  EXPECT_TRUE(buttons_->OnAction);
  EXPECT_FALSE(Loading::Instance->IsLoading);
}

TEST_F(MainMenuTest, TheLevelAfterTheLastIsNotAvailable) {
  // Making 33 the current level does two things: the panel opens on page 3, where the third button
  // is level 33, and that button is unlocked, so the click gets as far as the message.
  Library::CurrentLevel("Level33");
  Load();
  OpenPage("Play");
  Btn("Level Select/Levels/Level (3)")->Click();
  Step(30);
  EXPECT_EQ(box_->text->text, "This level is not currently available, please wait for the next update!");
  EXPECT_TRUE(levels_->IsCompleteOpen) << "the panel stays";
  EXPECT_FALSE(Loading::Instance->IsLoading);
}

// --- settings ----------------------------------------------------------------------

TEST_F(MainMenuTest, SettingsShowTheSavedValuesAndSaveEachChange) {
  Load();
  auto* music = Obj("Settings/SliderMS")->GetComponent<wg::Slider>();
  auto* fx = Obj("Settings/SliderSFX")->GetComponent<wg::Slider>();
  auto* label = Obj("Settings/ShowLevel")->GetComponent<wg::Toggle>();
  auto* damage = Obj("Settings/ShowDamage")->GetComponent<wg::Toggle>();
  auto* full = Obj("Settings/FullScreen")->GetComponent<wg::Toggle>();
  // Nothing has been saved yet, so these are the defaults: music 0.75, effects 1, both labels on
  // and full screen off.
  EXPECT_FLOAT_EQ(music->value, 0.75f);
  EXPECT_FLOAT_EQ(fx->value, 1);
  EXPECT_TRUE(label->isOn);
  EXPECT_TRUE(damage->isOn);
  EXPECT_FALSE(full->isOn);
  // The values alone cannot tell a default from a saved copy of it, so the keys themselves are
  // looked up. Filling the controls must not count as a change by the player.
  for (const char* key : {"Music", "SoundFx", "ShowLevel", "ShowDamages"})
    EXPECT_FALSE(wg::PreferenceStore::Instance().HasKey(key)) << key << ": loading the controls saves nothing";
  OpenPage("Settings");
  // The UserSet calls act as the player's own changes, so each one has to reach the saved
  // settings, which are read back through Library.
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
  // Full screen is the one setting here that is checked twice, once as saved and once as applied
  // to the running application.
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
  // Back on the open question counts as no: the box closes and no quit is requested.
  Press(wg::Key::Back);
  Step(30);
  EXPECT_FALSE(box_->IsBusy());
  EXPECT_FALSE(wg::Platform::QuitRequested());
  Press(wg::Key::Back);
  AnswerBox(false);
  EXPECT_FALSE(wg::Platform::QuitRequested());
  Press(wg::Key::Back);
  // Yes is tried last, because the checks above need the quit request still unset.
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

// Pressing Share puts the store page on the clipboard and records the share at once, but the coins
// wait for Done. On the second share that record already exists, so the balance stays at 2000.
TEST_F(MainMenuTest, TheFirstShareIsPaidOnceWhenThePlayerComesBack) {
  Load();
  Btn("Buttons/Share")->Click();
  auto* sheet = Obj("Share Sheet");
  EXPECT_TRUE(sheet->ActiveSelf());
  EXPECT_EQ(wg::Desktop::ClipboardText(), wg::Deployment::Current().StorePage());
  EXPECT_EQ(Text("Share Sheet/Sheet/Subject"), "Wish Gems");
  EXPECT_EQ(Text("Share Sheet/Sheet/Body"), "https://play.example.org/store/apps/details?id=org.wishgems.game");
  EXPECT_TRUE(Library::IsShare());
  EXPECT_EQ(Library::Coins(), 0) << "paid on the return, not before";
  Btn("Share Sheet/Sheet/Done")->Click();
  Step(20);
  EXPECT_EQ(Library::Coins(), 2000);
  EXPECT_EQ(box_->text->text, "You've just received 2000 coins.");
  Step(20);
  // The reward message is answered and given time to close before the column is used again.
  box_->BtOk();
  Step(30);
  Btn("Buttons/Share")->Click();
  Btn("Share Sheet/Sheet/Done")->Click();
  Step(20);
  EXPECT_EQ(Library::Coins(), 2000) << "once per installation";
}

// The prompt needs three things together: a game played, no rating yet and a lucky draw.
struct RateCase {
  const char* name;
  bool played, rated;
  bool lucky;  // the 1-in-4 draw comes up
  bool shown;
};

class RatePrompt : public MainMenuTest, public ::testing::WithParamInterface<RateCase> {};

// Tries seeds from 1 upwards until the first draw from 0 to 3 is 0, or is not 0 when lucky is
// false. The test draw uses up that first number, so the caller has to seed again with the result.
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
  // Seeded directly before Load so that the prompt's own draw is the first one. Another random
  // draw placed ahead of it during loading would upset these cases.
  wg::Random::InitState(seed);
  Load();
  EXPECT_EQ(Obj("Rate")->ActiveSelf(), c.shown);
}

// Each hidden case fails exactly one condition. The first two keep the lucky draw, so only the
// missing play or the existing rating can be hiding the prompt.
INSTANTIATE_TEST_SUITE_P(Cases, RatePrompt,
                         ::testing::Values(RateCase{"NeverPlayed", false, false, true, false},
                                           RateCase{"AlreadyRated", true, true, true, false},
                                           RateCase{"PlayedAndLucky", true, false, true, true},
                                           RateCase{"PlayedUnlucky", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, FiveStarsOpenTheStorePageAndThankOnTheReturn) {
  Load();
  auto* rate = ui_->GetComponent<Rate>();
  // Switched on directly, which skips the conditions and the draw tested above.
  Obj("Rate")->SetActive(true);
  Btn("Rate/Board/Stars/Star 5")->Click();
  EXPECT_FALSE(Obj("Rate")->ActiveSelf());
  EXPECT_EQ(opened_, std::vector<std::string>{"https://play.example.org/store/apps/details?id=org.wishgems.game"});
  // Opening the store page is not yet a rating. It is recorded when the focus comes back, inside
  // the focus report itself, since no frame is stepped before the checks.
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
  // Later hides the prompt and leaves the rating unset, so it may appear again. Three stars, in
  // contrast, are recorded and thanked for at once, with no store page opened.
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

