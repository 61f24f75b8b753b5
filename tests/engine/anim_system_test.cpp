// AnimatorSystem steps only live animators, in the order they were last enabled, and keeps
// its place when a clip call wakes, disables or destroys animators in the middle of a step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Scene.h"
#include "tests/support/Common.h"

namespace wg {
namespace {

using wg::test::kDt;
constexpr float kClipSeconds = 10;

// A clip long enough never to end, calling "Poke" on its third step (0.033 s < 0.04 <= 0.05 s).
std::shared_ptr<const AnimatorController> Ticker() {
  static auto c = AnimatorController::Parse(R"({
    "clips": {"Tick": {"atlas": "t", "frames": ["t/0", "t/1"], "frameDuration": 5,
                       "events": [{"time": 0.04, "call": "Poke"}]}},
    "states": {"Tick": {"clip": "Tick"}}})",
                                            "ticker.json");
  return c;
}

// Answers the clip's "Poke": writes its object's name down, then does what the test asks.
class Poked : public Component {
  WG_COMPONENT(Poked)
 public:
  std::vector<std::string>* log = nullptr;
  std::function<void()> then;

  void Operations(OperationTable& t) override {
    t("Poke", [this] {
      if (log) log->push_back(gameObject()->name);
      if (then) then();
    });
  }
};

// Steps taken since the clip last started over.
int StepsTaken(const Animator* a) { return static_cast<int>(std::lround(a->NormalizedTime() * kClipSeconds / kDt)); }

class AnimatorSystemTest : public ::testing::Test {
 protected:
  Animator* Add(const std::string& name) {
    GameObject* go = scene.CreateObject(name);
    auto* poked = go->AddComponent<Poked>();
    poked->log = &log;
    pokes.push_back(poked);
    auto* a = go->AddComponent<Animator>();
    a->SetController(Ticker());
    return a;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kDt);
  }
  size_t Listed() { return scene.System<AnimatorSystem>().Count(); }

  Scene scene;
  std::vector<std::string> log;
  std::vector<Poked*> pokes;
};

TEST_F(AnimatorSystemTest, AsleepAnimatorsAreNotSteppedAndWokenOnesStepLast) {
  Animator* a = Add("A");
  Animator* b = Add("B");
  Animator* c = Add("C");
  Frames(1);
  b->gameObject()->SetActive(false);
  Frames(5);
  EXPECT_EQ(Listed(), 2u);
  EXPECT_EQ(StepsTaken(a), 6);
  EXPECT_EQ(StepsTaken(b), 0) << "asleep: not stepped";
  EXPECT_EQ(StepsTaken(c), 6);

  b->gameObject()->SetActive(true);
  EXPECT_EQ(Listed(), 3u);
  log.clear();
  for (Animator* x : {a, b, c}) x->Play("Tick", 0);
  Frames(3);
  EXPECT_EQ(StepsTaken(b), 3) << "woken: it steps again, from the default state";
  EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "B"})) << "a woken animator steps after those awake";
}

TEST_F(AnimatorSystemTest, DisabledDuringAStepIsSkippedAndReenabledStartsNextFrame) {
  Animator* a = Add("A");
  Animator* b = Add("B");
  Animator* c = Add("C");
  Animator* d = Add("D");
  pokes[1]->then = [&] {
    a->SetEnabled(false);  // behind the walk: already stepped
    c->SetEnabled(false);  // ahead of it: skipped
    d->SetEnabled(false);  // ahead, and enabled again: goes last, from the next frame
    d->SetEnabled(true);
  };
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Listed(), 2u);
  EXPECT_EQ(StepsTaken(b), 3);
  EXPECT_EQ(StepsTaken(c), 0) << "disabled ahead of the walk: not stepped";
  EXPECT_EQ(StepsTaken(d), 0) << "enabled again during the step: waits for the next frame";
  Frames(2);
  EXPECT_EQ(StepsTaken(a), 0);
  EXPECT_EQ(StepsTaken(b), 5);
  EXPECT_EQ(StepsTaken(d), 2);
}

TEST_F(AnimatorSystemTest, DestroyedDuringAStepGoesAtTheEndOfTheFrame) {
  Add("A");
  Animator* b = Add("B");
  Handle<Animator> c(Add("C"));
  Handle<Animator> d(Add("D"));
  pokes[1]->then = [&] {
    scene.Destroy(pokes[0]->gameObject());
    scene.Destroy(c->gameObject());
    scene.Destroy(d.Get());  // the component alone
  };
  Frames(3);
  // D's animator, doomed but still live, steps to the end of this frame; C's object takes no more calls.
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_FALSE(c.Get());
  EXPECT_FALSE(d.Get());
  EXPECT_EQ(Listed(), 1u);
  Frames(2);
  EXPECT_EQ(StepsTaken(b), 5);
}

}  // namespace
}  // namespace wg
