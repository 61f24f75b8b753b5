// The message box: answers after the close animation, replacing messages, tints, the
// answer given while it is still opening, and the level's alert line.
#include <vector>

#include "tests/game/menus_fixture.h"

using namespace wg;

namespace {

using menus_test::MenuTest;

// Puts one message box into the scene that MenuTest sets up. box_ is a plain pointer into that
// scene, so a test that replaces scene_ must not use it afterwards.
class MsgboxTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    box_ = AddMsgbox();
  }
  // Thirty frames are taken as enough for the opening animation to end; tests of an early answer
  // call Step with a smaller count instead.
  void OpenFully() { Step(30); }
  Msgbox* box_ = nullptr;
};

TEST_F(MsgboxTest, StartsHiddenAndRegistered) {
  EXPECT_EQ(Msgbox::Instance.Get(), box_);
  EXPECT_FALSE(box_->Info->ActiveSelf());
  EXPECT_FALSE(box_->Panel->Enabled()) << "the backdrop blocks nothing while hidden";
  EXPECT_FALSE(box_->IsBusy());
}

// The click only sets IsClosing, and the callback waits until the box is hidden, more than one
// frame later. The 60 frames after that would expose a second run.
TEST_F(MsgboxTest, OkCallbackRunsOnceAfterTheCloseAnimation) {
  int runs = 0;
  box_->Show("Hello", MsgboxButtons::OK, MsgboxStatus::Information, [&] { ++runs; });
  EXPECT_TRUE(box_->Info->ActiveSelf());
  EXPECT_TRUE(box_->Panel->Enabled());
  EXPECT_EQ(box_->text->text, "Hello");
  EXPECT_TRUE(box_->Ok->gameObject()->ActiveSelf());
  EXPECT_FALSE(box_->Yes->gameObject()->ActiveSelf());
  OpenFully();
  box_->Ok->Click();
  EXPECT_EQ(runs, 0) << "never at the click";
  EXPECT_TRUE(box_->IsClosing);
  EXPECT_GT(FramesUntilHidden(box_), 1);
  EXPECT_EQ(runs, 1);
  Step(60);
  EXPECT_EQ(runs, 1);
  // The stored answer has to be back at None, or the next box would start with one already given.
  EXPECT_EQ(box_->msgBoxAction, MsgBoxActions::None);
}

TEST_F(MsgboxTest, YesAndNoAnswerTheQuestion) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    std::vector<bool> answers;
    // The YesNoCallback wrapper selects the form of Show whose callback receives the answer as a
    // bool.
    box_->Show("Sure?", MsgboxButtons::YesNo, YesNoCallback{[&](bool a) { answers.push_back(a); }});
    EXPECT_FALSE(box_->Ok->gameObject()->ActiveSelf());
    EXPECT_TRUE(box_->No->gameObject()->ActiveSelf());
    OpenFully();
    (yes ? box_->Yes : box_->No)->Click();
    ASSERT_GT(FramesUntilHidden(box_), 0);
    // Comparing whole vectors checks the value and the count together: one call, carrying the
    // button that was clicked.
    EXPECT_EQ(answers, std::vector<bool>{yes});
  }
}

TEST_F(MsgboxTest, ASecondBoxReplacesTextAndCallback) {
  int first = 0, second = 0;
  box_->Show("one", MsgboxButtons::OK, MsgboxStatus::Information, [&] { ++first; });
  OpenFully();
  // The first box is open and unanswered here. Showing another drops its callback without running
  // it, so first stays 0 while the answer goes to second.
  box_->Show("two", MsgboxButtons::OK, MsgboxStatus::Error, [&] { ++second; });
  EXPECT_EQ(box_->text->text, "two");
  OpenFully();
  box_->BtOk();
  ASSERT_GT(FramesUntilHidden(box_), 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(MsgboxTest, OkButtonIsTintedByStatus) {
  // Reads the image each time it is called, so each check sees the colour left by the latest Show.
  const auto tint = [&] { return box_->Ok->gameObject()->GetComponent<wg::Image>()->color; };
  box_->Show("bad", MsgboxButtons::OK, MsgboxStatus::Error);
  EXPECT_EQ(tint(), Library::HexToColor("#F843008F"));
  box_->Show("fine", MsgboxButtons::OK, MsgboxStatus::Information);
  EXPECT_EQ(tint(), Library::HexToColor("#A2F8008F"));
  const wg::Color before = tint();
  box_->Show("?", MsgboxButtons::YesNo, YesNoCallback{[](bool) {}});
  EXPECT_EQ(tint(), before) << "a question leaves the tint alone";
}

TEST_F(MsgboxTest, ClosingAHiddenBoxDoesNothing) {
  // A close on a hidden box must not set IsClosing, since there is no visible box whose closing
  // could end that state.
  box_->OnCloseMsgBox();
  EXPECT_FALSE(box_->IsClosing);
  Step(30);
  EXPECT_FALSE(box_->Info->ActiveSelf());
}

TEST_F(MsgboxTest, AClickWhileClosingChangesOnlyTheAnswer) {
  std::vector<bool> answers;
  box_->Show("?", MsgboxButtons::YesNo, YesNoCallback{[&](bool a) { answers.push_back(a); }});
  OpenFully();
  box_->BtYes();
  // Two frames in, the box is still closing and no callback has run, so the answer can still
  // change from yes to no.
  Step(2);
  box_->BtNo();  // the close under way goes on; the last click decides
  ASSERT_GT(FramesUntilHidden(box_), 0);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

// Answered before "Open" finished, the box used to stay up with dead buttons, and the
// next box answered itself with the stale answer.
TEST_F(MsgboxTest, AnAnswerDuringTheOpeningClosesTheBoxAndTheNextAsksAgain) {
  int oks = 0;
  box_->Show("quick", MsgboxButtons::OK, MsgboxStatus::Information, [&] { ++oks; });
  // Three frames is far short of the thirty that OpenFully allows, so the answer arrives in the
  // middle of the opening.
  Step(3);
  box_->BtOk();
  ASSERT_GT(FramesUntilHidden(box_), 0) << "the box closes";
  EXPECT_EQ(oks, 1);
  EXPECT_FALSE(box_->Panel->Enabled());

  std::vector<bool> answers;
  box_->Show("Buy?", MsgboxButtons::YesNo, YesNoCallback{[&](bool a) { answers.push_back(a); }});
  // Sixty frames would be enough for a leftover OK to close this box and call its callback
  // unasked.
  Step(60);
  EXPECT_TRUE(answers.empty()) << "nobody answered";
  EXPECT_TRUE(box_->IsShow);
  box_->BtNo();
  ASSERT_GT(FramesUntilHidden(box_), 0);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(MsgboxTest, AShowDuringTheCloseForgetsTheOldAnswer) {
  int first = 0;
  std::vector<bool> answers;
  box_->Show("one", MsgboxButtons::OK, MsgboxStatus::Information, [&] { ++first; });
  OpenFully();
  box_->BtOk();
  // The close is under way but not finished, so the OK callback is still waiting. The new Show
  // cancels both the close and that callback, which is why first stays 0 although OK was pressed.
  Step(2);
  box_->Show("two?", MsgboxButtons::YesNo, YesNoCallback{[&](bool a) { answers.push_back(a); }});
  Step(60);
  EXPECT_TRUE(box_->IsShow) << "the new question waits for its answer";
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(first, 0);
}

TEST_F(MsgboxTest, TheInstanceEmptiesWithItsScene) {
  // Assigning the new scene destroys the old one together with its box. Only the registered
  // Instance is read afterwards, because box_ now dangles.
  scene_ = std::make_unique<wg::Scene>();
  EXPECT_EQ(Msgbox::Instance.Get(), nullptr);
}

class AlertTest : public MenuTest {};

TEST_F(AlertTest, ClearsAfterThreeSecondsOfGameTime) {
  Alert* a = AddAlert();
  EXPECT_EQ(Alert::Current(), a);
  a->Show("hello", 3);
  EXPECT_TRUE(a->IsShow);
  EXPECT_EQ(a->text->text, "hello");
  // The limits fit 60 frames a second, where three seconds are 180 frames: still shown at 175,
  // gone at 185.
  Step(175);
  EXPECT_TRUE(a->IsShow);
  Step(10);
  EXPECT_FALSE(a->IsShow);
  EXPECT_EQ(a->text->text, "");
}

TEST_F(AlertTest, ASecondAlertRestartsTheCount) {
  Alert* a = AddAlert();
  a->Show("one", 3);
  Step(120);
  a->Show("two", 3);
  // That makes 240 frames since the first alert, past its 180, but only 120 since the second. The
  // 65 below bring the second to 185 and clear it.
  Step(120);
  EXPECT_EQ(a->text->text, "two") << "the first one's time-out is gone";
  Step(65);
  EXPECT_FALSE(a->IsShow);
}

TEST_F(AlertTest, HeldWhileTheGameIsPaused) {
  Alert* a = AddAlert();
  a->Show("paused", 3);
  wg::Time::SetTimeScale(0);
  // Six hundred frames would be ten seconds at normal speed, more than three times the alert's
  // life, yet none of them count while the time scale is 0.
  Step(600);
  EXPECT_TRUE(a->IsShow);
  wg::Time::SetTimeScale(1);
  // The full three seconds are still due after the pause, hence 181 frames rather than a
  // remainder.
  Step(181);
  EXPECT_FALSE(a->IsShow);
}

TEST_F(AlertTest, ClearAlertRemovesItAtOnceAndIsHarmlessWhenHidden) {
  Alert* a = AddAlert();
  a->ClearAlert();
  EXPECT_FALSE(a->IsShow);
  a->Show("x", 3);
  a->ClearAlert();
  EXPECT_FALSE(a->IsShow);
  EXPECT_EQ(a->text->text, "");
  a->Show("y", 3);
  Step(100);
  EXPECT_EQ(a->text->text, "y") << "the cleared alert's wait was stopped";
}

TEST_F(AlertTest, TheRegisteredAlertEmptiesWithItsScene) {
  AddAlert();
  // Both ways of reaching the alert, Alert::Current and Library::alert, have to empty when its
  // scene is destroyed, or later callers would hold a dead object.
  scene_ = std::make_unique<wg::Scene>();
  EXPECT_EQ(Alert::Current(), nullptr);
  EXPECT_FALSE(Library::alert);
}

}  // namespace
