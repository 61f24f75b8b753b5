// The logical control list: edges across frames, several sources on one key, touches.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "tests/support/HeldKeys.h"

using wg::Input;
using wg::Key;
using wg::TouchPhase;
using wg::Vec2;
using Source = wg::Input::Source;

namespace {

// Feeds raw presses, pointer moves and touches into the static `Input` and checks what a reader
// sees after each `Input::BeginFrame()`. Calls made between two frames only queue up a change:
// BeginFrame turns them into held, pressed and released states and into touch phases, so each test
// sets something, starts a frame, then looks. Keys are tracked per source and merged, while
// touches form an ordered list. The last part adds a touch reader, which BeginFrame calls so that
// keys derived from touches belong to the same frame.
class InputKeys : public ::testing::Test {};

using wg::test::KeyState;
using wg::test::StateOf;

TEST_F(InputKeys, EdgesLastOneFrame) {
  Input::SetKey(Source::Keyboard, Key::Space, true);
  Input::BeginFrame();
  // The three flags are held, went down this frame and went up this frame, in that order.
  EXPECT_EQ(StateOf(Key::Space), (KeyState{true, true, false}));
  Input::BeginFrame();
  EXPECT_EQ(StateOf(Key::Space), (KeyState{true, false, false}));
  Input::SetKey(Source::Keyboard, Key::Space, false);
  Input::BeginFrame();
  EXPECT_EQ(StateOf(Key::Space), (KeyState{false, false, true}));
  Input::BeginFrame();
  EXPECT_EQ(StateOf(Key::Space), (KeyState{false, false, false}));
}

TEST_F(InputKeys, TapBetweenFramesStillPresses) {
  // A quick tap in a window can go down and up between two frames.
  Input::SetKey(Source::Keyboard, Key::Space, true);
  // Both calls come before BeginFrame, so the key is already up when the frame starts. The press
  // must still be shown for one frame and the release put off to the next, or game code that polls
  // once a frame would miss the tap.
  Input::SetKey(Source::Keyboard, Key::Space, false);
  Input::BeginFrame();
  EXPECT_EQ(StateOf(Key::Space), (KeyState{true, true, false}));
  Input::BeginFrame();
  EXPECT_EQ(StateOf(Key::Space), (KeyState{false, false, true}));
  Input::BeginFrame();
  EXPECT_EQ(StateOf(Key::Space), (KeyState{false, false, false}));
}

TEST_F(InputKeys, ReleaseAndPressAgainBetweenFramesStaysHeld) {
  Input::SetKey(Source::Keyboard, Key::D, true);
  Input::BeginFrame();
  // D is down at both frame starts, so neither edge may show. The opposite order, down then up, is
  // the tap above and does give edges.
  Input::SetKey(Source::Keyboard, Key::D, false);
  Input::SetKey(Source::Keyboard, Key::D, true);
  Input::BeginFrame();
  EXPECT_EQ(StateOf(Key::D), (KeyState{true, false, false}));
}

TEST_F(InputKeys, KeyHeldWhileAnySourceHoldsIt) {
  Input::SetKey(Source::Keyboard, Key::D, true);
  Input::BeginFrame();
  Input::SetKey(Source::Overlay, Key::D, true);
  Input::BeginFrame();
  EXPECT_EQ(StateOf(Key::D), (KeyState{true, false, false})) << "a second holder is no new press";
  Input::SetKey(Source::Keyboard, Key::D, false);
  Input::BeginFrame();
  EXPECT_EQ(StateOf(Key::D), (KeyState{true, false, false})) << "the overlay still holds D";
  Input::SetKey(Source::Overlay, Key::D, false);
  Input::BeginFrame();
  EXPECT_EQ(StateOf(Key::D), (KeyState{false, false, true}));
}

TEST_F(InputKeys, ReleaseAllLetsGoOfOneSourceOnly) {
  Input::SetKey(Source::Gamepad, Key::A, true);
  Input::SetKey(Source::Gamepad, Key::U, true);
  Input::SetKey(Source::Script, Key::U, true);
  Input::BeginFrame();
  // U is held by both the gamepad and the script here, so only A, which has no other holder, may
  // show a release.
  Input::ReleaseAll(Source::Gamepad);
  Input::BeginFrame();
  EXPECT_EQ(StateOf(Key::A), (KeyState{false, false, true}));
  EXPECT_EQ(StateOf(Key::U), (KeyState{true, false, false}));
}

TEST_F(InputKeys, KeyNamesRoundTrip) {
  // Casting each index to a key relies on the keys being numbered from 0 to kKeyCount - 1 without
  // gaps. Two keys with the same name would also fail here, since a name can lead back to only one
  // of them.
  for (int i = 0; i < wg::kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    EXPECT_EQ(wg::KeyFromName(wg::KeyName(k)), k) << wg::KeyName(k);
  }
  EXPECT_EQ(wg::KeyFromName("space"), std::nullopt) << "names are case-sensitive";
  EXPECT_EQ(wg::KeyFromName(""), std::nullopt);
}

// --- touches -------------------------------------------------------------------------

std::vector<TouchPhase> Phases() {
  // Keeps the order of the touch list, so a test can compare phases by position.
  std::vector<TouchPhase> out;
  for (const auto& t : Input::Touches()) out.push_back(t.phase);
  return out;
}

TEST_F(InputKeys, TouchPhasesAcrossFrames) {
  Input::TouchDown(0, {10, 20});
  Input::BeginFrame();
  EXPECT_EQ(Phases(), std::vector{TouchPhase::Began});
  Input::BeginFrame();
  EXPECT_EQ(Phases(), std::vector{TouchPhase::Stationary});
  // TouchDown for a finger that is already down reports its position; it does not start a second
  // touch. Only a changed position gives Moved.
  Input::TouchDown(0, {10, 20});
  Input::BeginFrame();
  EXPECT_EQ(Phases(), std::vector{TouchPhase::Stationary}) << "same place is no move";
  Input::TouchDown(0, {15, 20});
  Input::BeginFrame();
  EXPECT_EQ(Phases(), std::vector{TouchPhase::Moved});
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{15, 20}));
  Input::TouchUp(0);
  Input::BeginFrame();
  // A lifted touch stays in the list for one frame as Ended, so readers can react to it, and is
  // dropped by the next BeginFrame.
  EXPECT_EQ(Phases(), std::vector{TouchPhase::Ended});
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputKeys, TapWithinOneFrameShowsBeganThenEnded) {
  Input::TouchDown(0, {5, 5});
  Input::TouchUp(0);
  Input::BeginFrame();
  EXPECT_EQ(Phases(), std::vector{TouchPhase::Began});
  Input::BeginFrame();
  EXPECT_EQ(Phases(), std::vector{TouchPhase::Ended});
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputKeys, LiftAndLandAgainInOneFrameKeepsTheNewTouch) {
  Input::TouchDown(0, {1, 1});
  Input::BeginFrame();
  Input::TouchUp(0);
  // The same id is lifted and lands again before the frame starts. The list must then hold two
  // entries with id 0, the ended one first, so an id alone does not identify a touch.
  Input::TouchDown(0, {300, 200});
  Input::BeginFrame();
  ASSERT_EQ(Phases(), (std::vector{TouchPhase::Ended, TouchPhase::Began}));
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{300, 200}));
  // Dropping the ended entry moves the new touch from index 1 to index 0. Removing by id instead
  // would take the new touch away as well.
  Input::BeginFrame();
  ASSERT_EQ(Phases(), std::vector{TouchPhase::Stationary}) << "the new touch must survive";
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{300, 200}));
}

TEST_F(InputKeys, TouchesKeepLandingOrder) {
  // The higher id lands first, so a list sorted by id would fail the checks below.
  Input::TouchDown(2, {1, 0});
  Input::TouchDown(1, {2, 0});
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).id, 2);
  EXPECT_EQ(Input::GetTouch(1).id, 1);
  // Id 0 is also a valid finger id, so this result cannot tell a missing touch from a real one;
  // TouchCount gives the valid range.
  EXPECT_EQ(Input::GetTouch(5).id, 0) << "out of range reads as an empty touch";
}

TEST_F(InputKeys, PointerFollowsFirstTouchThenHover) {
  Input::SetPointer({50, 60});
  Input::BeginFrame();
  EXPECT_EQ(Input::PointerPosition(), (Vec2{50, 60}));
  Input::TouchDown(1, {400, 300});
  Input::TouchDown(2, {900, 300});
  Input::BeginFrame();
  EXPECT_EQ(Input::PointerPosition(), (Vec2{400, 300}));
  Input::TouchUp(1);
  Input::TouchUp(2);
  Input::BeginFrame();
  // The first frame shows both touches as Ended and the second removes them, which is why two are
  // needed before the count is 0.
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Input::PointerPosition(), (Vec2{400, 300})) << "stays where the last touch was";
  Input::SetPointer({70, 80});
  Input::BeginFrame();
  EXPECT_EQ(Input::PointerPosition(), (Vec2{70, 80}));
}

// --- touch readers ---------------------------------------------------------------------

// Reports Space for any touch on the left half and sees the touches of the same frame.
struct HalfScreenReader : wg::TouchReader {
  int reads = 0;
  void ReadTouches(const std::vector<wg::Touch>& touches) override {
    ++reads;
    bool any = false;
    // An ended touch still has a position on the left half. Counting it would keep Space held for
    // one frame after the finger lifts.
    for (auto& t : touches) any = any || (t.phase != TouchPhase::Ended && Covers(t.position));
    // Set on every read, also to false, because the overlay source holds a key until it is told to
    // let go.
    Input::SetKey(Source::Overlay, Key::Space, any);
  }
  // The edge is exclusive: x = 639 is covered, x = 640 is not.
  bool Covers(Vec2 p) const override { return p.x < 640; }
};

TEST_F(InputKeys, ReaderKeysLandOnTheFrameOfTheTouch) {
  HalfScreenReader reader;
  Input::AddTouchReader(&reader);
  // Adding the same reader again must change nothing; otherwise one frame would count two reads.
  Input::AddTouchReader(&reader);
  Input::TouchDown(1, {100, 100});
  Input::BeginFrame();
  EXPECT_EQ(reader.reads, 1) << "registered once";
  EXPECT_EQ(StateOf(Key::Space), (KeyState{true, true, false}));
  EXPECT_TRUE(Input::IsOverControls({100, 100}));
  EXPECT_FALSE(Input::IsOverControls({700, 100}));
  Input::TouchUp(1);
  Input::BeginFrame();
  EXPECT_EQ(StateOf(Key::Space), (KeyState{false, false, true}));
  // Input keeps a pointer to this local object, so it has to be removed before the test returns.
  // The count then stays at 2, one for each frame before the removal.
  Input::RemoveTouchReader(&reader);
  Input::BeginFrame();
  EXPECT_EQ(reader.reads, 2);
  EXPECT_FALSE(Input::IsOverControls({100, 100}));
}

}  // namespace
