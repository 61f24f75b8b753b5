// Clip calls: when they fire, to whom, in which order, and what happens when the callee
// pulls the rug (destroys, swaps, replays, freezes, deactivates).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "tests/support/Common.h"

namespace wg {
namespace {

using wg::test::kDt;

// Runs the sample controller's Attack1 and Idle clips through whole scene frames and compares the
// calls they make with an exact list. A recorder component offers handlers under the names the
// clips call, and the Animator on the same object invokes them as playback passes each event's
// time. Every call is stored with its frame number, so one comparison covers order, receiver and
// timing. Some tests act from inside a handler, to show what becomes of the calls still due in
// that frame. The frame counter in Time is shared state, so a loop that replays a scenario resets
// it first.
std::shared_ptr<const AnimatorController> EventSample() {
  // A function-local static is parsed on the first call and then shared by the tests. Reading by
  // path avoids any need to set the asset roots.
  static auto c = AnimatorController::ReadFile(std::string(WG_TEST_FIXTURES) + "/../../assets/anim/sample.json");
  return c;
}

std::shared_ptr<const AnimatorController> PlainController() {
  // Its single state is entered without a "default" key, and its clip has no events, so swapping
  // to it adds nothing to a log.
  static auto c = AnimatorController::Parse(
      R"({"clips": {"S": {"atlas": "p", "frames": ["s/0"], "loop": true}}, "states": {"Rest": {"clip": "S"}}})",
      "plain.json");
  return c;
}

// "Damages(2)@15": the call, its argument and the frame (1 = the first Frame()).
using Calls = std::vector<std::string>;

// The frame counter is still 0 while the first frame runs, hence the + 1. For example "2:",
// "Damages" and "0" on the ninth frame give "2:Damages(0)@9".
std::string Entry(const std::string& who, const std::string& call, const std::string& arg) {
  return who + call + (arg.empty() ? "" : "(" + arg + ")") + "@" + std::to_string(Time::FrameCount() + 1);
}

std::string Num(float v) {
  char buf[32];
  // %g drops trailing zeros, so 2.0f is written as "2" and the expected lists can say Damages(2).
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Receives the sample's clip calls, writes them down and may act on them.
class AnimCallRecorder : public Component {
  WG_COMPONENT(AnimCallRecorder)
 public:
  // Not owned, and may be null, in which case nothing is recorded.
  Calls* log = nullptr;
  std::string who;  // prefix in the log, to tell receivers apart
  // Receives the call and its argument joined without brackets, so Damages with 0 arrives as
  // "Damages0".
  std::function<void(const std::string&)> onCall;

  void Operations(OperationTable& t) override {
    t("Begin", [this] { Note("Begin", ""); });
    // Takes a float although the clip stores a whole number, so the argument is converted on the
    // way in.
    t("Damages", [this](float v) { Note("Damages", Num(v)); });
    t("EndAttacks", [this] { Note("EndAttacks", ""); });
    t("Step", [this](std::string s) { Note("Step", s); });
  }

 private:
  void Note(const std::string& call, const std::string& arg) {
    // Written before onCall runs, so a call is on record even when its hook destroys or disables
    // this component.
    if (log) log->push_back(Entry(who, call, arg));
    if (onCall) onCall(call + arg);
  }
};

class AnimEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    go = scene.CreateObject("Hero");
    recorder = go->AddComponent<AnimCallRecorder>();
    recorder->log = &log;
    anim = go->AddComponent<Animator>();
    anim->SetController(EventSample());
  }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) scene.Frame(dt);
  }

  Scene scene;
  GameObject* go = nullptr;
  AnimCallRecorder* recorder = nullptr;
  Animator* anim = nullptr;
  Calls log;
};

// An event fires on the frame whose step reaches its time. With 60 frames a second, 0.15 s is
// reached after 9 steps, 0.25 s after 15 and 0.5 s after 30. An event at 0 s counts as reached in
// the first step.
TEST_F(AnimEventsTest, CallsFireOncePerCrossingFromFirstFrameToEnd) {
  anim->Play("Attack1");
  Frames(40);
  // Attack1: frame 0 at 0 s, frame 2 at 0.15 s, the last frame at 0.25 s, the end at 0.5 s.
  // Idle follows on frame 31 and fires its frame-0 call the same frame.
  EXPECT_EQ(log, (Calls{"Begin@1", "Damages(0)@9", "Damages(2)@15", "EndAttacks@30", "Step(idle)@31"}));
}

TEST_F(AnimEventsTest, SeveralCallsInOneFrameKeepTheirOrder) {
  anim->Play("Attack1");
  // One step as long as the whole clip, so the event at the very end is due too. Idle does not
  // start until the next frame.
  Frames(1, 0.5f);
  EXPECT_EQ(log, (Calls{"Begin@1", "Damages(0)@1", "Damages(2)@1", "EndAttacks@1"}));
  Frames(1, 0.5f);
  EXPECT_EQ(log.size(), 5u) << "a clip that has ended fires nothing more";
  EXPECT_EQ(log.back(), "Step(idle)@2");
}

TEST_F(AnimEventsTest, LoopingClipsFireOnEveryPass) {
  Frames(180);  // Idle: a 1 s loop with a call at frame 0
  EXPECT_EQ(log, (Calls{"Step(idle)@1", "Step(idle)@60", "Step(idle)@120", "Step(idle)@180"}));
  log.clear();
  // The call at 3 s already fired on frame 180, so just the starts at 4 s and 5 s are left.
  Frames(1, 2.5f);  // 3 s to 5.5 s: two more passes start within one frame
  EXPECT_EQ(log, (Calls{"Step(idle)@181", "Step(idle)@181"}));
}

TEST_F(AnimEventsTest, NothingFiresWhilePlaybackIsFrozen) {
  struct Case {
    const char* name;
    float timeScale, speed;
    int damagesFrame;  // of Damages(0) at 0.15 s, counted from the change at frame 5
  };
  // In the last row 5 frames reach 5/60 s. The remaining 4/60 s take 8 frames at half speed, so
  // the call comes on frame 13.
  const Case table[] = {
      {"speed 0 holds", 1, 0, -1}, {"time scale 0 holds", 0, 1, -1}, {"half time scale", 0.5f, 1, 5 + 8}};
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    Time::Reset();
    log.clear();
    anim->speed = 1;
    // The explicit start time 0 matters: the previous case can leave the animator inside Attack1,
    // and Begin must fire again.
    anim->Play("Attack1", 0);
    Frames(5);  // 5/60 s
    Time::SetTimeScale(c.timeScale);
    anim->speed = c.speed;
    Frames(100);
    if (c.damagesFrame < 0) {
      EXPECT_EQ(log, (Calls{"Begin@1"}));
      Time::SetTimeScale(1);
      anim->speed = 1;
      // 5 frames before the hold and 4 after it make 9/60 = 0.15 s, on frame 5 + 100 + 4 = 109.
      Frames(4);
      EXPECT_EQ(log, (Calls{"Begin@1", "Damages(0)@109"})) << "resumes where it held";
    } else {
      // At half speed the 100 frames run past the end of the attack, so more calls follow and just
      // the second is checked.
      ASSERT_GE(log.size(), 2u);
      EXPECT_EQ(log[1], "Damages(0)@" + std::to_string(c.damagesFrame));
    }
  }
}

TEST_F(AnimEventsTest, OnlyEnabledComponentsOfTheAnimatorsObjectReceive) {
  auto* off = go->AddComponent<AnimCallRecorder>();
  off->log = &log;
  off->who = "off:";
  off->SetEnabled(false);
  auto* second = go->AddComponent<AnimCallRecorder>();
  second->log = &log;
  second->who = "2:";
  GameObject* child = scene.CreateObject("Sprites", go);
  auto* onChild = child->AddComponent<AnimCallRecorder>();
  onChild->log = &log;
  onChild->who = "child:";
  anim->Play("Attack1");
  Frames(9);
  EXPECT_EQ(log, (Calls{"Begin@1", "2:Begin@1", "Damages(0)@9", "2:Damages(0)@9"}));
}

TEST_F(AnimEventsTest, CalleeCanFreezeThePoseMidFrame) {
  recorder->onCall = [&](const std::string& c) {
    if (c == "Damages0") anim->speed = 0;  // SetSpeedAnimator(0) at a key pose
  };
  auto* sprite = go->AddComponent<SpriteRenderer>();
  anim->Play("Attack1");
  Frames(1, 0.5f);
  EXPECT_EQ(log, (Calls{"Begin@1", "Damages(0)@1"}));
  // The step would have gone to 0.5 s, but playback stops at 0.15 s, which is 0.3 of the clip and
  // the start of frame 2.
  EXPECT_NEAR(anim->NormalizedTime(), 0.3f, 1e-5) << "held at the call's own time";
  EXPECT_EQ(sprite->frame, "Attack1/2");
  Frames(10);
  EXPECT_EQ(log.size(), 2u);
  anim->speed = 1;
  Frames(1, 0.5f);
  EXPECT_EQ(log, (Calls{"Begin@1", "Damages(0)@1", "Damages(2)@12", "EndAttacks@12"}))
      << "the freezing call does not fire again";
}

TEST_F(AnimEventsTest, CalleeMayDestroySwapReplayOrDeactivate) {
  struct Case {
    const char* name;
    std::function<void(Scene&, GameObject*, Animator*)> act;  // on Damages(0)
    Calls expected;
    std::function<void(GameObject*, Animator*)> check;
  };
  // The expected calls are the same in every row: Damages(2) and EndAttacks, due in the same step,
  // are not recorded. The rows differ in the state left behind. In the last one just the receiver
  // is off, so Attack1 plays on.
  const Case table[] = {
      {"destroy", [](Scene& s, GameObject* g, Animator*) { s.Destroy(g); }, {"Begin@1", "Damages(0)@1"},
       [](GameObject* g, Animator*) { EXPECT_EQ(g, nullptr); }},
      {"swap controller", [](Scene&, GameObject*, Animator* a) { a->SetController(PlainController()); },
       {"Begin@1", "Damages(0)@1"}, [](GameObject*, Animator* a) { EXPECT_TRUE(a->IsInState("Rest")); }},
      {"play another state", [](Scene&, GameObject*, Animator* a) { a->Play("Attack2", 0); },
       {"Begin@1", "Damages(0)@1"}, [](GameObject*, Animator* a) { EXPECT_TRUE(a->IsInState("Attack2")); }},
      {"end the attack through the hub", [](Scene&, GameObject*, Animator* a) { a->Play("Attacks"); },
       {"Begin@1", "Damages(0)@1"}, [](GameObject*, Animator* a) { EXPECT_TRUE(a->IsInState("Idle")); }},
      {"deactivate", [](Scene&, GameObject* g, Animator*) { g->SetActive(false); }, {"Begin@1", "Damages(0)@1"},
       [](GameObject* g, Animator*) { EXPECT_FALSE(g->ActiveSelf()); }},
      {"disable the receiver", [](Scene&, GameObject* g, Animator*) { g->GetComponent<AnimCallRecorder>()->SetEnabled(false); },
       {"Begin@1", "Damages(0)@1"}, [](GameObject*, Animator* a) { EXPECT_TRUE(a->IsInState("Attack1")); }},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    Time::Reset();
    // A fresh scene for each row, since destroying or deactivating the object would spoil it for
    // the next.
    Scene s;
    Calls calls;
    GameObject* g = s.CreateObject("Enemy");
    auto* r = g->AddComponent<AnimCallRecorder>();
    r->log = &calls;
    auto* a = g->AddComponent<Animator>();
    a->SetController(EventSample());
    // Becomes null when the object is destroyed, while the raw pointers g, r and a would dangle.
    // They are used below only if it still holds.
    Handle<GameObject> gh(g);
    r->onCall = [&, g, a](const std::string& call) {
      if (call == "Damages0") c.act(s, g, a);
    };
    a->Play("Attack1");
    s.Frame(0.5f);  // every call of Attack1 is due in this one frame
    EXPECT_EQ(calls, c.expected);
    c.check(gh.Get(), gh ? a : nullptr);
    if (gh) {
      // Removes the hook so that the extra frames run without acting again.
      r->onCall = nullptr;
      for (int i = 0; i < 3; ++i) s.Frame(kDt);
      EXPECT_EQ(std::count(calls.begin(), calls.end(), "Damages(0)@1"), 1);
    }
  }
}

// Writes down what runs on frame 9, in order.
class AnimFrameProbe : public Component {
  WG_COMPONENT(AnimFrameProbe)
 public:
  Calls* log = nullptr;
  void Start() override { StartSequence(Every()); }
  void Update() override { Mark("update"); }
  void LateUpdate() override { Mark("late"); }
  void Operations(OperationTable& t) override {
    t("Damages", [this] { Mark("call"); });
  }
  void Mark(const std::string& what) {
    // Keeps just the frame on which Damages(0) is due. The log is not checked for null, so it has
    // to be set before then.
    if (Time::FrameCount() + 1 == 9) log->push_back(what);
  }
  Sequence Every() {
    // Never finishes by itself. It waits before marking, so it adds one mark per resumed frame.
    for (;;) {
      co_await NextFrame();
      Mark("sequence");
    }
  }
};

TEST_F(AnimEventsTest, CallsComeAfterUpdateAndSequencesAndBeforeLateUpdate) {
  auto* probe = go->AddComponent<AnimFrameProbe>();
  Calls order;
  probe->log = &order;
  anim->Play("Attack1");
  Frames(10);  // Damages(0) fires on frame 9
  EXPECT_EQ(order, (Calls{"update", "sequence", "call", "late"}));
}

}  // namespace
}  // namespace wg
