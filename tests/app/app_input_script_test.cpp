/*
 * Checks the text format of input scripts and their playback. Parse feeds a string through
 * ParseInputScript; the first tests look at the resulting events or at the message of the
 * InputScriptError, and the last one hands the events to an InputPlayer and reads the global Input
 * state frame by frame.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/InputScript.h"

using namespace wg;
using namespace wg::app;

namespace {

std::vector<InputEvent> Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseInputScript(in, "t.txt");
}

// Seven lines, of which the comment and the blank one give no event. The frames come as 5, 0, 3,
// 4, 6 and must leave sorted, so the K written first ends up at index 3.
TEST(InputScript, ParsesEveryEventKindInFrameOrder) {
  auto ev = Parse("# c\n\n5 up K\n0 down Space  # trailing\n3 tap 10 20.5\n4 touch 2 1 2\n6 release 2\n");
  ASSERT_EQ(ev.size(), 5u);
  EXPECT_EQ(ev[0].frame, 0u);
  EXPECT_EQ(ev[0].kind, InputEvent::Kind::Down);
  EXPECT_EQ(ev[0].key, Key::Space);
  EXPECT_EQ(ev[1].kind, InputEvent::Kind::Tap);
  EXPECT_FLOAT_EQ(ev[1].position.y, 20.5f);
  EXPECT_EQ(ev[2].id, 2);
  EXPECT_EQ(ev[3].key, Key::K);
  EXPECT_EQ(ev[4].kind, InputEvent::Kind::Release);
}

TEST(InputScript, AMalformedLineNamesItsNumber) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"0 down D\nx down D\n", "line 2: expected a frame number"},
      {"0 down Q\n", "line 1: unknown key \"Q\""},
      {"0 tap 1\n", "line 1: expected a number"},
      {"0 down D extra\n", "line 1: unexpected \"extra\""},
      {"-1 down D\n", "line 1: expected a frame number"},
      {"0 release -2\n", "line 1: expected a finger id"},
      {"5 tap 0 1e10\n", "line 1: expected a number from -100000 to 100000"},
      {"5 touch 3 nan 0\n", "line 1: expected a number"},
      {"0 release 70000\n", "line 1: expected a finger id from 0 to 65535"},
      {"99999999999999999999 down D\n", "line 1: expected a frame number"},
      {"0 down D\n1 down \x01\x02\n", "line 2: unknown key \"\\x01\\x02\""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Parse(c.text);
      ADD_FAILURE() << c.text;
    } catch (const InputScriptError& e) {
      // A substring search, since the message also carries the file name.
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// A huge or binary line gives one short message, not the line itself.
TEST(InputScript, AHugeOrBinaryLineGivesAShortMessage) {
  // The length 10 is needed: without it the string would end at the embedded zero byte, before the
  // K.
  for (const std::string& text : {"0 down " + std::string(1 << 20, 'K') + "\n", std::string("0 down \0K\n", 10)}) {
    try {
      Parse(text);
      ADD_FAILURE() << "accepted";
    } catch (const InputScriptError& e) {
      const std::string msg = e.what();
      EXPECT_LT(msg.size(), 120u) << msg;
      EXPECT_EQ(msg.find('\0'), std::string::npos);
      EXPECT_NE(msg.find("t.txt: line 1: "), std::string::npos) << msg;
    }
  }
}

TEST(InputScript, EventsTakeEffectAtTheStartOfTheirFrame) {
  InputPlayer p(Parse("1 down J\n2 up J\n2 tap 5 6\n"));
  bool down[4], held[4];
  int touches[4];
  for (uint64_t f = 0; f < 4; ++f) {
    // Apply comes before BeginFrame so that the events of frame f already count in f: J pressed at
    // 1 reads as down at 1.
    p.Apply(f);
    Input::BeginFrame();
    down[f] = Input::GetKeyDown(Key::J);
    held[f] = Input::GetKey(Key::J);
    touches[f] = Input::TouchCount();
  }
  EXPECT_FALSE(down[0]);
  EXPECT_TRUE(down[1] && held[1]);
  EXPECT_FALSE(held[2]);
  EXPECT_EQ(touches[2], 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);  // frame 3: the tap lifted
  EXPECT_EQ(touches[3], 1);
  // Input is shared by the whole process; leftovers would reach later tests.
  Input::Reset();
}

}  // namespace
