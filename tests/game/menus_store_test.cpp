// The store as the shipped main menu lays it out: the roster, buying, selecting,
// upgrading with its chance and cost, and the auto review.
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

// --- store -------------------------------------------------------------------------

class StoreTest : public MainMenuTest {
 protected:
  // Tests that depend on coins, owned heroes or levels save them before this call, because the
  // page shows them as soon as it is open.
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
  // Passing false only reads whether the hero is owned; passing true, as a later test does, marks
  // it as owned. Here nothing granted the hero beforehand, so the game did so itself.
  EXPECT_TRUE(Library::ActiveCharacter("Asc Kairo", false));
  EXPECT_EQ(Item("Asc Kairo", "BuyorSelected/Text"), "Selected");
  EXPECT_EQ(Face("Store/ScrollRect/Content/Asc Kairo/BuyorSelected"), "ui:btn_rect_green/0");
  EXPECT_EQ(Item("Asc Tobin", "BuyorSelected/Text"), "$3000");
  EXPECT_EQ(Item("Asc Tobin", "Level"), "Level1");
  // Amounts are padded to two digits, so an empty purse reads "00".
  EXPECT_EQ(Text("Store/Coins/Text"), "00");
  EXPECT_EQ(Obj("Store/ScrollRect/Content")->ChildCount(), 8u) << "every hero of the roster";
}

struct BuyCase {
  const char* name;
  int coins;
  const char* hero;
  // The answer to the purchase question; it has no effect in the cases where that question does
  // not appear.
  bool yes;
  const char* message;  // "" when no box opens
  bool owned;
  int coinsAfter;
};

class StoreBuy : public StoreTest, public ::testing::WithParamInterface<BuyCase> {};

// The price is 3000: with 2999 coins the purchase is refused without a question, while exactly
// 3000 is enough and leaves 0. Answering no keeps both the coins and the hero's state.
TEST_P(StoreBuy, BuyingAsks) {
  const BuyCase& c = GetParam();
  Library::Coins(c.coins);
  Open();
  store_->BuyorSelected(c.hero);
  Step(20);
  // A hidden box counts as an empty message, whatever its text field holds.
  EXPECT_EQ(box_->IsShow ? box_->text->text : "", c.message);
  if (std::string(c.message) == "Do you really want to buy!") AnswerBox(c.yes);
  EXPECT_EQ(Library::ActiveCharacter(c.hero, false), c.owned);
  EXPECT_EQ(Library::Coins(), c.coinsAfter);
  EXPECT_EQ(Library::CurrentCharcter(), "Asc Kairo") << "buying does not select";
  // The default hero is left out because it is also the selected one, so its button reads
  // "Selected" rather than "Select".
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
  // Selecting updates both rows within the call: the new hero's label turns to "Selected" and the
  // previous hero's back to "Select", with no frame stepped between.
  store_->BuyorSelected("Asc Tobin");
  EXPECT_EQ(Library::CurrentCharcter(), "Asc Tobin");
  EXPECT_EQ(Item("Asc Tobin", "BuyorSelected/Text"), "Selected");
  EXPECT_EQ(Item("Asc Kairo", "BuyorSelected/Text"), "Select");
  EXPECT_FALSE(box_->IsBusy()) << "no question";
}

TEST_F(StoreTest, AHeroWithNoPriceIsNotSold) {
  Open();
  // The price is taken from the row's own label when the button is pressed, so a label without a
  // number after the dollar sign makes the hero unsellable.
  Obj("Store/ScrollRect/Content/Asc Zephon/BuyorSelected/Text")->GetComponent<wg::Text>()->text = "$soon";
  store_->BuyorSelected("Asc Zephon");
  EXPECT_EQ(box_->text->text, "This character is not currently sold in this version.");
  EXPECT_EQ(Msgbox::Instance->Ok->gameObject()->GetComponent<wg::Image>()->color, Library::HexToColor(Msgbox::kClError));
}

// The cost is 1000 coins times the present level and the increase 5% times it: level 9 costs 9000
// for 45%, level 2 costs 2000 for 10%.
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

// Level 10 is the top, and a saved 12 has to be treated the same way instead of being given a
// price. The last case is one coin short of the 2000 needed at level 2.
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
  // The upper bound of Range is exclusive, so this draws 1 to 10, and 5 or more counts as success.
  // The check uses up the draw, so the seed must be set again before the upgrade.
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
    // The second round needs a new scene, since the first one still shows its result message. Open
    // then finds all the page pointers again, as the old ones died with their scene.
    scene_ = std::make_unique<wg::Scene>();
    Open();
    store_->Upgrade("Asc Kairo");
    Step(20);
    // Seeded only now, after loading and the frames before the answer, so that draws made there
    // cannot shift the upgrade's roll.
    wg::Random::InitState(SeedFor(success));
    box_->BtYes();
    Step(20);
    // Level 3 costs 3000, so 5000 falls to 2000 on success and on failure alike; only the level
    // differs.
    EXPECT_EQ(Library::Coins(), 2000);
    // A level of -1 reads the saved level without changing it.
    EXPECT_EQ(Library::LevelCharacter("Asc Kairo", -1), success ? 4 : 3);
    EXPECT_EQ(box_->text->text, success ? "Upgrade successfully." : "Upgrade failed.");
    EXPECT_EQ(Item("Asc Kairo", "Level"), success ? "Level4" : "Level3");
    EXPECT_EQ(Text("Store/Coins/Text"), "2000");
  }
}

TEST_F(StoreTest, TheNotOwnedHeroCannotBeUpgraded) {
  // With 5000 coins the purse cannot be the reason that nothing happens; only the missing
  // ownership can.
  Library::Coins(5000);
  Open();
  store_->Upgrade("Asc Tobin");
  EXPECT_FALSE(box_->IsBusy());
}

TEST_F(StoreTest, AutoReviewWalksTheStopsBackAndForthUntilTouched) {
  Load();
  // Three stops, top, middle and bottom, with a short pause and a set speed, so that a full walk
  // fits into the frames allowed below.
  store_->PointReviewCharacters = {1, 0.5f, 0};
  store_->WaitReview = 0.2f;
  store_->SpeedMoveCharacter = 0.5f;
  Step(200);
  EXPECT_EQ(store_->CountIndexPoints, 1) << "not running while closed";
  store_->OnOpen();
  EXPECT_FLOAT_EQ(store_->WaitReview, 0.1f) << "the first move comes after half the pause";
  std::vector<int> targets;
  // Records the index each time it changes. The limit of 900 frames ends the loop if the walk
  // stalls, and the comparison then fails instead of the test hanging.
  for (int i = 0; i < 900 && targets.size() < 5; ++i) {
    const int before = store_->CountIndexPoints;
    Step();
    if (store_->CountIndexPoints != before) targets.push_back(store_->CountIndexPoints);
  }
  // The index starts at 1, runs on to the last stop, 2, turns back through 1 to 0 and turns again,
  // never leaving the three stops.
  EXPECT_EQ(targets, (std::vector<int>{2, 1, 0, 1, 2}));
  EXPECT_FLOAT_EQ(store_->WaitReview, 0.2f) << "the first stop doubles it back";
  // This hero is already selected, so the press opens no box and changes no selection; its effect
  // here is to stop the walk.
  store_->BuyorSelected("Asc Kairo");
  const float at = store_->scrollrect->verticalNormalizedPosition;
  Step(120);
  EXPECT_FLOAT_EQ(store_->scrollrect->verticalNormalizedPosition, at) << "an item button stops it";
  store_->OnClose();
  Step(40);
  EXPECT_FLOAT_EQ(store_->scrollrect->verticalNormalizedPosition, 1) << "back at the top once closed";
  // Closing also puts the index back to its starting value, so the next opening begins the same
  // walk.
  EXPECT_EQ(store_->CountIndexPoints, 1);
}

}  // namespace
