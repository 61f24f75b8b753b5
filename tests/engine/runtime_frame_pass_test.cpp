// The frame passes call only the components with work, in creation order, and a change
// made during a pass lands exactly as a walk over every component would have it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "support/EventLog.h"

using namespace wg;
using wg::test::EventLog;

namespace {

// Logs its frame calls as "<object>.<call>"; `OnUpdate` runs inside its Update.
class PassProbe : public Component {
  // LateSubclass leaves this macro out, and its expected mask differs for that reason; a type that
  // overrides a frame call needs the macro for a mask that matches its overrides.
  WG_COMPONENT(PassProbe)
 public:
  std::function<void()> OnUpdate;
  void Log(const char* what) { EventLog().push_back(gameObject()->name + "." + what); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("Fixed"); }
  void Update() override {
    Log("Update");
    // The callback is moved out and the member emptied before the call, so the change happens in
    // one frame and the frame after it shows nothing but the aftermath. Calling the member in
    // place would repeat the change in each later Update.
    if (auto once = std::exchange(OnUpdate, nullptr)) once();
  }
  void LateUpdate() override { Log("Late"); }
};

// The body is empty because the tests look at the hook mask and the list size, not at a log entry.
class UpdateOnly : public Component {
  WG_COMPONENT(UpdateOnly)
 public:
  void Update() override {}
};

// Start is not a frame call, so this type's mask is zero and it must stay off the update list
// however often the scene runs.
class NoFrameCalls : public Component {
  WG_COMPONENT(NoFrameCalls)
 public:
  void Start() override {}
};

// Overrides a call without a WG_COMPONENT of its own: the passes must still reach it.
class LateSubclass : public UpdateOnly {
 public:
  void LateUpdate() override { EventLog().push_back("LateSubclass.Late"); }
};

// LateSubclass overrides one call on top of the one its base has, yet the whole mask is expected.
// Without a macro of its own it cannot be given a mask of its overrides, and reporting
// UpdateOnly's narrower one would lose its LateUpdate. An empty call too many is the accepted
// price.
TEST(FrameHooks, AreTheCallsTheTypeOverrides) {
  EXPECT_EQ(PassProbe().FrameHooks(), kAllFrameHooks);
  EXPECT_EQ(UpdateOnly().FrameHooks(), kUpdateHook);
  EXPECT_EQ(NoFrameCalls().FrameHooks(), 0u);
  EXPECT_EQ(LateSubclass().FrameHooks(), kAllFrameHooks);
}

// Walks the list size through 0, 1, 1, 2, 1. After the first frame just Moving counts: Plain has
// no Update, Sleeping is inactive and Off is disabled. Waking Sleeping changes nothing until the
// next frame starts it, and destroying it shows once a frame has ended.
TEST(FramePasses, ListOnlyLiveStartedComponentsWithAnUpdate) {
  Scene scene;
  scene.CreateObject("Plain")->AddComponent<NoFrameCalls>();
  scene.CreateObject("Moving")->AddComponent<UpdateOnly>();
  GameObject* sleeping = scene.CreateObject("Sleeping");
  sleeping->AddComponent<UpdateOnly>();
  sleeping->SetActive(false);
  // Here the component is switched off while its object stays active, the other way to be kept off
  // the list besides an inactive object.
  scene.CreateObject("Off")->AddComponent<UpdateOnly>()->SetEnabled(false);
  EXPECT_EQ(scene.UpdateListSize(), 0u);  // nothing has started yet
  scene.Frame(Time::kFixedStep);
  EXPECT_EQ(scene.UpdateListSize(), 1u);
  sleeping->SetActive(true);
  EXPECT_EQ(scene.UpdateListSize(), 1u);  // it waits for its start
  scene.Frame(Time::kFixedStep);
  EXPECT_EQ(scene.UpdateListSize(), 2u);
  // A destroyed object lives on to the end of the frame, so the size is read after a further Frame
  // and not straight away.
  scene.Destroy(sleeping);
  scene.Frame(Time::kFixedStep);
  EXPECT_EQ(scene.UpdateListSize(), 1u);
}

TEST(FramePasses, ReachASubclassThatOverridesMoreThanItsBase) {
  Scene scene;
  scene.CreateObject("S")->AddComponent<LateSubclass>();
  scene.Frame(Time::kFixedStep);
  EXPECT_EQ(EventLog(), std::vector<std::string>{"LateSubclass.Late"});
  // The log is shared by the tests of this program, so what this one leaves behind would show up
  // in the next comparison.
  EventLog().clear();
}

// Three probes A, B, C made in that order and run for a frame, then `before` and a frame;
// then one of them changes another inside its Update, and that frame and the next are logged.
struct MidPassCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores, as GoogleTest demands.
  std::string name;
  std::function<void(GameObject* a, GameObject* b, GameObject* c)> before;  // ahead of the frames
  // One of 'A', 'B' or 'C'. The test subtracts 'A' to index its array of three objects, so another
  // letter would read outside it.
  char actor;                                                               // whose Update acts
  std::function<void(GameObject* a, GameObject* b, GameObject* c)> action;
  std::vector<std::string> frame;  // Update and Late calls of the frame that acts
  std::vector<std::string> next;   // of the frame after
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const MidPassCase& c, std::ostream* os) { *os << c.name; }

PassProbe* Probe(GameObject* go) { return go->GetComponent<PassProbe>(); }

// The calls of an undisturbed frame: the Update pass ends before the Late pass begins, and both go
// A, B, C.
const std::vector<std::string> kAll = {"A.Update", "B.Update", "C.Update", "A.Late", "B.Late", "C.Late"};

// "Ahead" means made later than the actor, so not yet reached in this pass; "Behind" means already
// passed. A change ahead shows in the same Update pass, while one behind shows first in the Late
// pass. In EnableBehind, B enables A: the frame has no A.Update but does have A.Late, and the next
// frame is complete.
std::vector<MidPassCase> MidPassCases() {
  auto none = [](GameObject*, GameObject*, GameObject*) {};
  return {
      {"DisableAhead",
       none,
       'A',
       [](auto, auto b, auto) { Probe(b)->SetEnabled(false); },
       {"A.Update", "C.Update", "A.Late", "C.Late"},
       {"A.Update", "C.Update", "A.Late", "C.Late"}},
      {"DisableBehind",
       none,
       'C',
       [](auto a, auto, auto) { Probe(a)->SetEnabled(false); },
       {"A.Update", "B.Update", "C.Update", "B.Late", "C.Late"},
       {"B.Update", "C.Update", "B.Late", "C.Late"}},
      {"EnableAhead", [](auto, auto, auto c) { Probe(c)->SetEnabled(false); }, 'A',
       [](auto, auto, auto c) { Probe(c)->SetEnabled(true); }, kAll, kAll},
      {"EnableBehind",
       [](auto a, auto, auto) { Probe(a)->SetEnabled(false); },
       'B',
       [](auto a, auto, auto) { Probe(a)->SetEnabled(true); },
       {"B.Update", "C.Update", "A.Late", "B.Late", "C.Late"},
       kAll},
      {"DisablesAndEnablesItself", none, 'B',
       [](auto, auto b, auto) {
         // Off and on again inside its own Update must neither call B a second time in this pass
         // nor cost it its Late call.
         Probe(b)->SetEnabled(false);
         Probe(b)->SetEnabled(true);
       },
       kAll, kAll},
      {"DisableAndEnableBehind", none, 'C',
       [](auto a, auto, auto) {
         // A has had its Update by the time C runs. Putting it back must not append it to the
         // running pass, which would log A.Update twice.
         Probe(a)->SetEnabled(false);
         Probe(a)->SetEnabled(true);
       },
       kAll, kAll},
      {"DisableAndEnableAhead", none, 'A',
       [](auto, auto, auto c) {
         // C has yet to be reached. It must keep its one place in the order, so the frame logs
         // C.Update once, neither skipped nor doubled.
         Probe(c)->SetEnabled(false);
         Probe(c)->SetEnabled(true);
       },
       kAll, kAll},
      {"DeactivateAhead",
       none,
       'A',
       [](auto, auto, auto c) { c->SetActive(false); },
       {"A.Update", "B.Update", "A.Late", "B.Late"},
       {"A.Update", "B.Update", "A.Late", "B.Late"}},
      {"ActivateAhead", [](auto, auto b, auto) { b->SetActive(false); }, 'A',
       [](auto, auto b, auto) { b->SetActive(true); }, kAll, kAll},
      {"ActivateBehind",
       [](auto a, auto, auto) { a->SetActive(false); },
       'C',
       [](auto a, auto, auto) { a->SetActive(true); },
       {"B.Update", "C.Update", "A.Late", "B.Late", "C.Late"},
       kAll},
      {"DestroyAheadRunsToTheFrameEnd",
       none,
       'A',
       [](auto, auto b, auto) { b->GetScene()->Destroy(b); },
       kAll,
       {"A.Update", "C.Update", "A.Late", "C.Late"}},
      {"DestroyItself",
       none,
       'B',
       [](auto, auto b, auto) { b->GetScene()->Destroy(b); },
       kAll,
       {"A.Update", "C.Update", "A.Late", "C.Late"}},
      {"AddedMidPassStartsNextFrameLast",
       none,
       'B',
       [](GameObject* a, auto, auto) { a->AddComponent<PassProbe>(); },
       kAll,
       {"A.Start", "A.Update", "B.Update", "C.Update", "A.Update", "A.Late", "B.Late", "C.Late", "A.Late"}},
      {"CreatedMidPassStartsNextFrameLast",
       none,
       'A',
       [](GameObject* a, auto, auto) { a->GetScene()->CreateObject("D")->AddComponent<PassProbe>(); },
       kAll,
       {"D.Start", "A.Update", "B.Update", "C.Update", "D.Update", "A.Late", "B.Late", "C.Late", "D.Late"}},
      {"ReenabledAfterADestroyedOneLeftAHole",
       [](auto, auto, auto c) { Probe(c)->SetEnabled(false); },
       'A',
       [](auto, auto b, auto c) {
         // B still gets its calls in this frame, because destruction waits for the end, and C,
         // enabled ahead of A, joins the same pass. The next frame must close over B's place
         // without losing C.
         b->GetScene()->Destroy(b);
         Probe(c)->SetEnabled(true);
       },
       kAll,
       {"A.Update", "C.Update", "A.Late", "C.Late"}},
  };
}

class MidPass : public ::testing::TestWithParam<MidPassCase> {
 protected:
  void SetUp() override { EventLog().clear(); }
  void TearDown() override { EventLog().clear(); }

  // Runs one frame and returns its calls without the fixed steps, which the tables leave out.
  // Start entries do stay in, so the cases that add a probe can show where it starts.
  std::vector<std::string> FrameCalls() {
    EventLog().clear();
    scene.Frame(Time::kFixedStep);
    std::vector<std::string> out;
    for (auto& e : EventLog())
      if (e.find(".Fixed") == std::string::npos) out.push_back(e);
    return out;
  }

  Scene scene;
};

// A probe added during the pass gets Start in the next frame and is called last, even when it sits
// on A: that frame ends its updates with C.Update, A.Update.
TEST_P(MidPass, LandsAsAWalkOverEveryComponentWould) {
  const MidPassCase& c = GetParam();
  GameObject* objects[3] = {scene.CreateObject("A"), scene.CreateObject("B"), scene.CreateObject("C")};
  // The order in which the components are made here sets the order of calls that the tables
  // expect.
  for (GameObject* go : objects) go->AddComponent<PassProbe>();
  scene.Frame(Time::kFixedStep);  // everyone starts
  c.before(objects[0], objects[1], objects[2]);
  scene.Frame(Time::kFixedStep);  // and the change before settles
  // The callback holds references to this test's locals, so it has to run before the test returns;
  // the first FrameCalls below uses it up.
  Probe(objects[c.actor - 'A'])->OnUpdate = [&] { c.action(objects[0], objects[1], objects[2]); };
  EXPECT_EQ(FrameCalls(), c.frame);
  EXPECT_EQ(FrameCalls(), c.next);
}

INSTANTIATE_TEST_SUITE_P(FramePasses, MidPass, ::testing::ValuesIn(MidPassCases()),
                         [](const auto& info) { return info.param.name; });

TEST(FramePasses, FixedStepsSeeAChangeMadeInAnEarlierStep) {
  Scene scene;
  EventLog().clear();
  GameObject* a = scene.CreateObject("A");
  GameObject* b = scene.CreateObject("B");
  // It has no macro of its own and so gets every frame call, as LateSubclass does.
  struct Disabler : PassProbe {
    // Empty during the first frame, which lets A start before anything switches it off.
    Handle<GameObject> victim;
    void FixedUpdate() override {
      PassProbe::FixedUpdate();
      if (auto* v = victim.Get()) v->SetActive(false);
    }
  };
  // This overload takes ownership and hands back the base type, hence the cast to reach victim.
  auto* d = static_cast<Disabler*>(b->AddComponent(std::make_unique<Disabler>()));
  a->AddComponent<PassProbe>();  // made after B's, so called after it
  scene.Frame(Time::kFixedStep);
  d->victim = a;
  EventLog().clear();
  // Both steps run before the single Update pass. B is called ahead of A, so A is off before its
  // turn in the first step, and it misses Update and Late as well.
  scene.Frame(Time::kFixedStep * 2);  // two steps: A misses both
  std::vector<std::string> want = {"B.Fixed", "B.Fixed", "B.Update", "B.Late"};
  EXPECT_EQ(EventLog(), want);
  EventLog().clear();
}

}  // namespace
