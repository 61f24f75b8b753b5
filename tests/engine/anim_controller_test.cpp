// Loading animation controllers: the sample file, atlas tags, refusals that point at the
// mistake, the cache, and the short-name hash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimHash.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/render/Atlas.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "tests/support/Common.h"

namespace fs = std::filesystem;

namespace wg {
namespace {

using wg::test::kRepoAssets;

// Drives animation controllers through two entrances that fail differently:
// AnimatorController::Load takes a name, and on bad input logs one error and returns null, while
// AnimatorController::Parse takes the text itself and throws AssetError. The Load tests share a
// fixture that points the asset roots at a scratch tree and diverts error messages into logged_,
// so its SetUp has to run before anything is loaded. They write JSON under the source folder and
// atlases under the generated one, then compare the resulting clips, states and events, or the
// message. The Parse tests touch no files. The last test pins the state-name hashes to fixed
// numbers, since the same name must give the same number in every controller.
void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The stream is a temporary, so it is flushed and closed at the end of this statement, and a
  // Load right after the call sees the whole text. Binary mode keeps line ends as written on every
  // platform.
  std::ofstream(p, std::ios::binary) << text;
}

// Points the asset folders at a scratch pair (source, generated) and puts them back after.
class AnimAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the run's seed and the test's name, so two tests of this fixture never
    // share a folder within a run.
    root_ = fs::temp_directory_path() /
            ("wg_anim_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by an earlier run that stopped before TearDown would otherwise be found by tests
    // that expect them to be absent, such as the "absent" case below.
    fs::remove_all(root_);
    fs::create_directories(root_ / "source" / "anim");
    fs::create_directories(root_ / "generated" / "art");
    AssetPaths::SetRoots(root_ / "source", root_ / "generated");
    // SetLogSink hands back the sink it replaces, which is kept for TearDown. The lambda captures
    // this, so it must not stay installed once the fixture is gone.
    oldSink_ = SetLogSink([this](LogLevel l, const std::string& m) {
      if (l == LogLevel::Error) logged_.push_back(m);
    });
  }
  void TearDown() override {
    // Comes first so that nothing logged from here on reaches logged_, which dies with the
    // fixture.
    SetLogSink(oldSink_);
    fs::remove_all(root_);
  }
  fs::path Source() const { return root_ / "source"; }
  fs::path Generated() const { return root_ / "generated"; }

  // Filled by the sink from SetUp. Tests use it both to prove that nothing went wrong and to read
  // the text of a refusal.
  std::vector<std::string> logged_;  // errors only

 private:
  fs::path root_;
  LogSink oldSink_;
};

// A generated atlas in the format the art generator writes: "<Tag>/<i>" frames, ms durations.
const char* kAtlas = R"({"frames": [
  {"filename": "Idle/0", "frame": {"x":0,"y":0,"w":8,"h":8}, "duration": 100, "pivot": {"x":0.5,"y":0.5}},
  {"filename": "Idle/1", "frame": {"x":8,"y":0,"w":8,"h":8}, "duration": 150, "pivot": {"x":0.5,"y":0.5}},
  {"filename": "Attack1/0", "frame": {"x":0,"y":8,"w":8,"h":8}, "duration": 50, "pivot": {"x":0.5,"y":0.5}},
  {"filename": "Attack1/1", "frame": {"x":8,"y":8,"w":8,"h":8}, "duration": 50, "pivot": {"x":0.5,"y":0.5}},
  {"filename": "Attack1/2", "frame": {"x":16,"y":8,"w":8,"h":8}, "duration": 200, "pivot": {"x":0.5,"y":0.5}},
  {"filename": "Shot/0", "frame": {"x":0,"y":16,"w":8,"h":8}, "duration": 80, "pivot": {"x":0.5,"y":0.5}},
  {"filename": "Shot/1", "frame": {"x":8,"y":16,"w":8,"h":8}, "duration": 80, "pivot": {"x":0.5,"y":0.5}}],
 "meta": {"image": "hero_Test.png", "size": {"w": 24, "h": 24}, "ppu": 64,
          "frameTags": [{"name": "Idle", "from": 0, "to": 1}, {"name": "Attack1", "from": 2, "to": 4}]}})";

TEST_F(AnimAssetsTest, SampleControllerLoadsByName) {
  // Swaps the source root for the repository's own assets, so the shipped sample.json is what gets
  // loaded. The generated root stays the empty scratch folder, which means the sample has to load
  // without any generated atlas.
  AssetPaths::SetRoots(kRepoAssets, Generated());
  auto c = AnimatorController::Load("sample");
  ASSERT_TRUE(c);
  EXPECT_TRUE(logged_.empty());
  // Compares the two returned pointers, so a second controller with equal contents would fail
  // here.
  EXPECT_EQ(c, AnimatorController::Load("sample")) << "loaded once and shared";
  EXPECT_EQ(c->states[static_cast<size_t>(c->defaultState)].name, "Idle");
  // FindState gives a negative number for an unknown name. The check must stop the test first,
  // because the cast to size_t would turn -1 into a huge index.
  ASSERT_GE(c->FindState("Attacks"), 0);
  EXPECT_TRUE(c->states[static_cast<size_t>(c->FindState("Attacks"))].IsHub());
  const AnimClip* attack = c->ClipOf(c->FindState("Attack1"));
  ASSERT_TRUE(attack);
  EXPECT_FLOAT_EQ(attack->length, 0.5f);
  // An assertion rather than an expectation, since the loop below indexes four events and would
  // read past the end of a shorter list.
  ASSERT_EQ(attack->events.size(), 4u);
  // Frame 0, frame 2, the last frame (-1) and the end, in time order.
  const float times[] = {0.0f, 0.15f, 0.25f, 0.5f};
  for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(attack->events[i].time, times[i]) << i;
  // The whole number in the JSON stays an Int instead of becoming a float, and a handler that
  // takes a float can still receive it, as the recorder in the clip call tests does with Damages.
  EXPECT_EQ(attack->events[2].arg.kind, OpArg::Kind::Int);
  EXPECT_EQ(attack->events[2].arg.i, 2);
  const int ground = c->FindParameter("IsGround");
  ASSERT_GE(ground, 0);
  EXPECT_TRUE(c->parameters[static_cast<size_t>(ground)].defaultValue.b);
}

// Covers the three ways a clip gets its frame times. Without "fps" the atlas milliseconds become
// seconds, so 150 gives 0.15. With "fps": 20 every frame lasts 1/20 = 0.05 s, and the 200 ms of
// Attack1/2 is ignored. Shot has no frameTags entry, so its frames are gathered by the "Shot/"
// prefix of their names.
TEST_F(AnimAssetsTest, ClipFramesComeFromAtlasTags) {
  WriteFile(Generated() / "art" / "hero_Test.json", kAtlas);
  // The controller sits in a subfolder of anim, and the name passed to Load below carries that
  // folder with a slash and no extension.
  WriteFile(Source() / "anim" / "Heroes" / "Test.json", R"({
    "clips": {
      "Idle": {"atlas": "hero_Test", "tag": "Idle", "loop": true},
      "Attack1": {"atlas": "hero_Test", "tag": "Attack1", "events": [{"frame": 2, "call": "Damages"},
                                                                      {"frame": -1, "call": "Last"}]},
      "Quick": {"atlas": "hero_Test", "tag": "Attack1", "fps": 20},
      "Shot": {"atlas": "hero_Test", "tag": "Shot"}
    },
    "default": "Idle",
    "states": {"Idle": {"clip": "Idle"}, "Attack1": {"clip": "Attack1"}, "Quick": {"clip": "Quick"},
               "Shot": {"clip": "Shot"}}})");
  auto c = AnimatorController::Load("Heroes/Test");
  // Shows the logged reason when loading fails. The empty check is needed because front() on an
  // empty vector is undefined.
  ASSERT_TRUE(c) << (logged_.empty() ? "" : logged_.front());

  struct Expect {
    const char* state;
    std::vector<std::string> frames;
    std::vector<float> durations;
  };
  const Expect table[] = {
      {"Idle", {"Idle/0", "Idle/1"}, {0.1f, 0.15f}},
      {"Attack1", {"Attack1/0", "Attack1/1", "Attack1/2"}, {0.05f, 0.05f, 0.2f}},
      {"Quick", {"Attack1/0", "Attack1/1", "Attack1/2"}, {0.05f, 0.05f, 0.05f}},
      {"Shot", {"Shot/0", "Shot/1"}, {0.08f, 0.08f}},  // no frameTags entry: found by name
  };
  for (const Expect& e : table) {
    // Adds the state's name to any failure in this pass, as the checks below are the same for
    // every row.
    SCOPED_TRACE(e.state);
    const AnimClip* clip = c->ClipOf(c->FindState(e.state));
    ASSERT_TRUE(clip);
    // Stops before the loop indexes clip->frames by the expected count.
    ASSERT_EQ(clip->frames.size(), e.frames.size());
    for (size_t i = 0; i < e.frames.size(); ++i) {
      EXPECT_EQ(clip->frames[i].atlas, "hero_Test");
      EXPECT_EQ(clip->frames[i].name, e.frames[i]);
      EXPECT_FLOAT_EQ(clip->frames[i].duration, e.durations[i]);
    }
  }
  // Needs no null check: a missing clip would already have failed the ASSERT_TRUE in the loop,
  // which returns from the whole test.
  const AnimClip* attack = c->ClipOf(c->FindState("Attack1"));
  // Frame 2 starts after two frames of 0.05 s, so at 0.1 s. The clip has three frames, so -1 means
  // index 2 and the second event lands on the same time, keeping its place after the first.
  EXPECT_FLOAT_EQ(attack->events[0].time, 0.1f);
  EXPECT_FLOAT_EQ(attack->events[1].time, 0.1f) << "frame -1 is the last frame's start";
  EXPECT_TRUE(c->ClipOf(c->FindState("Idle"))->loop);
}

// Each bad controller is refused with the file, the JSON path and what was expected.
TEST(AnimControllerParse, RefusesMistakesNamingFileAndPath) {
  struct Case {
    const char* json;
    const char* path;      // JSON path in the message ("" when the whole file is at fault)
    const char* expected;  // part of the explanation
  };
  // Shared opening for most cases: one parameter of each type and a two-frame clip "A". It has no
  // outer braces and ends in a comma, so it is valid only once with() has wrapped it around
  // further keys.
  const char* kHead = R"("parameters": {"Speed": "float", "IsGround": "bool", "Attacks": "int", "Go": "trigger"},
                         "clips": {"A": {"atlas": "x", "frames": ["a/0", "a/1"]}},)";
  auto with = [&](const std::string& rest) {
    // Parentheses matter here: this is the constructor that takes a count and a character, giving
    // a string of one brace.
    std::string text(1, '{');
    text.append(kHead).append(rest).push_back('}');
    return text;
  };
  // Leaves the transitions list, the Idle state and the states object open. A case therefore
  // supplies its transition and then "]}}", and with() adds the brace that closes the whole
  // document.
  const std::string idle = R"("default": "Idle", "states": {"Idle": {"clip": "A", "transitions": [)";
  // Each entry pairs a text with the exact JSON path and a fragment of the message. Apart from the
  // malformed and over-nested texts, a case is meant to hold one mistake, so the path shows which
  // rule fired. List positions count from 0: the second condition of a "when" list is reported at
  // /when/1, while a lone condition is reported at /when. The limits come out in the numbers: one
  // frame with no duration makes a 0.1 s clip, so an event at 0.5 s lies outside it, and
  // 4294967296 is 2^32, one more than 32 bits can hold.
  const std::vector<std::pair<std::string, std::pair<const char*, const char*>>> cases = {
      {"{ \"states\": ", {"", "is not valid JSON"}},
      {"[1, 2]", {"", "expected an animation controller"}},
      {with(R"("default": "Idle")"), {"/states", "expected the states"}},
      {with(idle + R"({"to": "Nope", "when": "Speed > 1"}]}})"), {"/states/Idle/transitions/0/to", "got \"Nope\""}},
      {with(idle + R"({"to": "Idle", "when": "Sped > 1"}]}})"),
       {"/states/Idle/transitions/0/when", "expected the name of a parameter, got \"Sped\""}},
      {with(idle + R"({"to": "Idle", "when": ["Speed > 1", "IsGround > 1"]}]}})"),
       {"/states/Idle/transitions/0/when/1", "for bool \"IsGround\""}},
      {with(idle + R"({"to": "Idle", "when": "Attacks == 1.5"}]}})"),
       {"/states/Idle/transitions/0/when", "expected an integer to compare with"}},
      {with(idle + R"({"to": "Idle", "when": "Speed >= 1"}]}})"), {"/states/Idle/transitions/0/when", "got \">=\""}},
      {with(idle + R"({"to": "Idle", "when": "Speed"}]}})"), {"/states/Idle/transitions/0/when", "expected a comparison"}},
      {with(idle + R"({"to": "Idle", "when": "!Go"}]}})"), {"/states/Idle/transitions/0/when", "trigger \"Go\""}},
      {with(idle + R"({"to": "Idle", "exittime": 1}]}})"), {"/states/Idle/transitions/0/exittime", "unknown key"}},
      {with(idle + R"({"to": "Idle"}]}})"), {"/states/Idle/transitions/0", "expected \"when\" or \"exitTime\""}},
      {with(idle + R"({"to": "Idle", "when": {"param": "Speed", "mode": "Above", "value": 1}}]}})"),
       {"/states/Idle/transitions/0/when/mode", "expected a mode"}},
      {with(R"("default": "Idle", "states": {"Idle": {"clip": "B"}})"), {"/states/Idle/clip", "got \"B\""}},
      {with(R"("default": "Hub", "states": {"Hub": {"transitions": [{"to": "Hub", "exitTime": 1}]}})"),
       {"/states/Hub/transitions/0/exitTime", "passes straight through"}},
      {with(R"("default": "Run", "states": {"Idle": {"clip": "A"}, "X": {"clip": "A"}})"), {"/default", "got \"Run\""}},
      {with(R"("states": {"Idle": {"clip": "A"}, "X": {"clip": "A"}})"), {"/default", "expected \"default\""}},
      {with(R"("default": "Idle", "states": {"Idle": {"clip": "A", "speedParameter": "Attacks"}})"),
       {"/states/Idle/speedParameter", "float parameter"}},
      {with(R"("default": "Idle", "states": {"Idle": {"clip": "A"}}, "anyState": [{"to": "Idle", "exitTime": 1}])"),
       {"/anyState/0/exitTime", "unknown key"}},
      {with(R"("default": "Idle", "states": {"Idle": {"clip": "A"}}, "anyState": [{"to": "Idle"}])"),
       {"/anyState/0", "needs conditions"}},
      {R"({"parameters": {"S": "double"}, "states": {"I": {}}})", {"/parameters/S", "float, int, bool or trigger"}},
      {R"({"parameters": {"S": {"type": "trigger", "default": true}}, "states": {"I": {}}})",
       {"/parameters/S/default", "trigger starts unset"}},
      {R"({"parameters": {"S": {"type": "int", "default": 0.5}}, "states": {"I": {}}})",
       {"/parameters/S/default", "expected an integer"}},
      {R"({"clips": {"A": {"atlas": "x", "frames": [{"frame": "a/0", "duration": -1}]}}, "states": {"I": {"clip": "A"}}})",
       {"/clips/A/frames/0/duration", "above 0"}},
      {R"({"clips": {"A": {"frames": ["a/0"]}}, "states": {"I": {"clip": "A"}}})",
       {"/clips/A/frames/0", "expected an atlas"}},
      {R"({"clips": {"A": {"atlas": "x", "frames": ["a/0", "a/1"], "events": [{"frame": 2, "call": "Hit"}]}},
           "states": {"I": {"clip": "A"}}})",
       {"/clips/A/events/0/frame", "the clip has 2 frames"}},
      {R"({"clips": {"A": {"atlas": "x", "frames": ["a/0"], "events": [{"time": 0.5, "call": "Hit"}]}},
           "states": {"I": {"clip": "A"}}})",
       {"/clips/A/events/0/time", "within the clip's 0.1 s"}},
      {R"({"clips": {"A": {"atlas": "x", "frames": ["a/0"], "events": [{"frame": 0}]}}, "states": {"I": {"clip": "A"}}})",
       {"/clips/A/events/0", "expected \"call\""}},
      {R"({"clips": {"A": {"atlas": "x", "frames": ["a/0"], "events": [{"frame": 0, "call": "X", "arg": [1]}]}},
           "states": {"I": {"clip": "A"}}})",
       {"/clips/A/events/0/arg", "expected an int, float, bool or string"}},
      {R"({"clips": {"A": {"atlas": "x"}}, "states": {"I": {"clip": "A"}}})", {"/clips/A", "expected frames"}},
      {R"({"clips": {"A": {"atlas": "x", "tag": "Run", "frames": ["a/0"]}}, "states": {"I": {"clip": "A"}}})",
       {"/clips/A", "either \"tag\" or \"frames\""}},
      {R"({"clips": {"A": {"scale": [{"time": 0.2, "value": [1, 1]}, {"time": 0.1, "value": [2, 2]}]}},
           "states": {"I": {"clip": "A"}}})",
       {"/clips/A/scale/1/time", "increasing order"}},
      {R"({"clips": {"A": {"color": [{"time": 0, "value": "#12345"}], "length": 1}}, "states": {"I": {"clip": "A"}}})",
       {"/clips/A/color/0/value", "expected a colour"}},
      // Numbers that do not fit a float or an int are refused, never cast.
      {R"({"clips": {"A": {"atlas": "x", "frames": [{"frame": "a/0", "duration": 1e300}]}}, "states": {"I": {"clip": "A"}}})",
       {"/clips/A/frames/0/duration", "to 1e9"}},
      {R"({"clips": {"A": {"atlas": "x", "frames": ["a/0"], "events": [{"frame": 1e19, "call": "Hit"}]}},
           "states": {"I": {"clip": "A"}}})",
       {"/clips/A/events/0/frame", "expected an integer"}},
      {R"({"parameters": {"S": {"type": "int", "default": 4294967296}}, "states": {"I": {}}})",
       {"/parameters/S/default", "expected an integer"}},
      {R"({"clips": {"A": {"atlas": "x", "frames": ["a/0"], "events": [{"frame": 0, "call": "X", "arg": -1e40}]}},
           "states": {"I": {"clip": "A"}}})",
       {"/clips/A/events/0/arg", "to 1e9"}},
      {std::string(200, '[') + std::string(200, ']'), {"", "more than 128 deep"}},
  };
  for (const auto& [text, expect] : cases) {
    SCOPED_TRACE(text);
    try {
      // The second argument is just the name to report, as no such file exists. The result is
      // dropped because the call is expected to throw.
      AnimatorController::Parse(text, "anim/bad.json");
      // Reached only if Parse returned normally. An exception of another type is not caught below
      // and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const AssetError& e) {
      const std::string msg = e.what();
      EXPECT_EQ(e.File(), "anim/bad.json");
      // The path has to match in full, whereas the explanation is searched for a fragment, so
      // wording around it can change without breaking the case.
      EXPECT_EQ(e.Where(), expect.first) << msg;
      EXPECT_NE(msg.find("anim/bad.json"), std::string::npos) << msg;
      EXPECT_NE(msg.find(expect.second), std::string::npos) << msg;
    }
  }
}

// Goes through Load rather than Parse, so the mistakes include ones that need the disk: an atlas
// without the tag, an atlas that is not there, and a controller that is not there. For the missing
// tag the message has to name both files involved, the controller and the atlas.
TEST_F(AnimAssetsTest, BadFilesAreRefusedOnceWithoutCrashing) {
  WriteFile(Source() / "anim" / "broken.json",
            R"({"clips": {"A": {"atlas": "x", "frames": ["a/0"]}}, "default": "I",
                "states": {"I": {"clip": "A", "transitions": [{"to": "J", "exitTime": 1}]}}})");
  WriteFile(Source() / "anim" / "tagless.json",
            R"({"clips": {"A": {"atlas": "hero_Test", "tag": "Jump"}}, "states": {"I": {"clip": "A"}}})");
  WriteFile(Source() / "anim" / "noatlas.json",
            R"({"clips": {"A": {"atlas": "missing", "tag": "Jump"}}, "states": {"I": {"clip": "A"}}})");
  WriteFile(Generated() / "art" / "hero_Test.json", kAtlas);
  struct Case {
    const char* name;
    std::vector<std::string> parts;  // each must appear in the one message logged
  };
  const Case table[] = {
      {"broken", {"broken.json", "/states/I/transitions/0/to", "got \"J\""}},
      {"tagless", {"tagless.json", "/clips/A/tag", "hero_Test.json", "found no \"Jump\""}},
      {"noatlas", {"noatlas.json", "/clips/A/atlas", "art/missing.json"}},
      {"absent", {"\"absent\"", "anim/absent.json"}},
      {"../escape", {"anim/../escape.json"}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    // Empties the messages of the previous row, so the count below is for this name alone.
    logged_.clear();
    EXPECT_FALSE(AnimatorController::Load(c.name));
    // The repeat is the point: a refused name still returns null, but its error must not be logged
    // a second time.
    EXPECT_FALSE(AnimatorController::Load(c.name));
    ASSERT_EQ(logged_.size(), 1u) << "refused once, then remembered";
    for (const std::string& part : c.parts) EXPECT_NE(logged_[0].find(part), std::string::npos) << logged_[0];
  }
}

// A failed load must leave the component usable. Play and SetFloat are accepted without a
// controller, the frame runs, and the getters give neutral answers.
TEST_F(AnimAssetsTest, AnimatorWithBadControllerStaysInert) {
  // The test above also loads "broken" but with other text and another error, so a remembered
  // refusal must not carry over from one test to the next.
  WriteFile(Source() / "anim" / "broken.json", "{ not json");
  Scene scene;
  GameObject* go = scene.CreateObject("Enemy");
  auto* anim = go->AddComponent<Animator>();
  anim->SetController("broken");
  anim->Play("Idle");
  anim->SetFloat("Speed", 1);
  scene.Frame(1.0f / 60);
  EXPECT_EQ(anim->Controller(), nullptr);
  EXPECT_EQ(anim->CurrentStateName(), "");
  EXPECT_EQ(anim->CurrentStateHash(), 0);
  // The value 1 set above was not stored, because there is no controller to declare a "Speed"
  // parameter.
  EXPECT_EQ(anim->GetFloat("Speed"), 0.0f);
  ASSERT_FALSE(logged_.empty());
  // Looks at the first message and does not limit how many there are, unlike the test above.
  EXPECT_NE(logged_[0].find("broken.json"), std::string::npos) << logged_[0];
  EXPECT_NE(logged_[0].find("is not valid JSON"), std::string::npos) << logged_[0];
}

TEST(AnimHash, ShortNameHashIsStableFnv1a) {
  // Checked while compiling, so AnimStateHash has to stay usable in constant expressions. The
  // table below expects the same number from Animator::StringToHash, which ties the two functions
  // together.
  static_assert(AnimStateHash("Idle") == 1168775091);
  // The hash is a signed int, so negative results are ordinary values and a sign test cannot tell
  // whether a name was hashed.
  const std::pair<const char*, int> table[] = {
      {"Idle", 1168775091}, {"Jump down", 1894276643}, {"Attacks", 1230763562}, {"", -2128831035}};
  for (auto [name, hash] : table) EXPECT_EQ(Animator::StringToHash(name), hash) << name;
  EXPECT_NE(Animator::StringToHash("Jump up"), Animator::StringToHash("Jump down"));

  // The same name hashes the same in every controller, so a swap can play the stored hash.
  auto a = AnimatorController::Parse(R"({"clips": {"C": {"atlas": "a", "frames": ["x/0"]}}, "default": "Walk",
                                         "states": {"Walk": {"clip": "C"}, "Idle": {"clip": "C"}}})", "a");
  auto b = AnimatorController::Parse(R"({"clips": {"D": {"atlas": "b", "frames": ["y/0", "y/1"]}}, "default": "Idle",
                                         "states": {"Idle": {"clip": "D"}, "Walk": {"clip": "D"}}})", "b");
  const int hash = Animator::StringToHash("Walk");
  EXPECT_EQ(a->states[static_cast<size_t>(a->FindStateByHash(hash))].name, "Walk");
  EXPECT_EQ(b->states[static_cast<size_t>(b->FindStateByHash(hash))].name, "Walk");
}

}  // namespace
}  // namespace wg
