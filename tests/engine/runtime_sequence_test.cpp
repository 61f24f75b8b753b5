/*
 * Tests coroutines and delayed calls that belong to a component and are resumed by the scene's
 * frames. A started sequence runs at once to its first wait; after that each Frame resumes those
 * whose wait is over, timed waits by scaled game time and NextFrame by frame count. Stopping,
 * deactivating or destroying the owner must drop them, while disabling the component alone must
 * not. Time is global, so the tests reset it and put the scale back.
 */
#include <gtest/gtest.h>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

using namespace wg;

namespace {

class Waiter : public Component {
  WG_COMPONENT(Waiter)
 public:
  // The frame number at which WaitFor went on; -1 while it is still waiting or was dropped.
  int resumedAt = -1;
  int steps = 0;
  SequenceHandle handle;
  Sequence WaitFor(float seconds) {
    ++steps;
    co_await Wait(seconds);
    resumedAt = static_cast<int>(Time::FrameCount());
    ++steps;
  }
  // Never finishes by itself, so it lives until it is stopped or its owner goes.
  Sequence EveryFrame() {
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  }
  Sequence StopsItself() {
    ++steps;
    co_await NextFrame();
    // Works through the stored handle, so the test must have assigned it before this second part
    // runs. Stopping does not unwind the body: the next line still counts, and the wait after it
    // is the end.
    StopSequence(handle);
    ++steps;
    co_await NextFrame();
    ++steps;  // never reached
  }
};
WG_REGISTER_COMPONENT(Waiter);

struct SequenceWorld {
  Scene scene;
  Waiter* w;
  SequenceWorld() {
    // The frame count is shared between tests and must start at 0 for resumedAt to match the
    // tables.
    Time::Reset();
    w = scene.CreateObject("W")->AddComponent<Waiter>();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Frame(Time::kFixedStep);
  }
};

// At 60 steps a second, 0.2 s takes 12 frames, or 24 at half speed, and at scale 0 game time never
// gets there. Even a wait of 0 gives way once and resumes on frame 1.
TEST(Sequence, WaitResumesOnTheFrameItsGameTimeIsReached) {
  struct Case {
    float seconds, scale;
    int frame;  // -1: never within 200 frames
  } cases[] = {{0.2f, 1, 12}, {0.2f, 0.5f, 24}, {0.2f, 0, -1}, {0.01f, 1, 1}, {1.0f, 1, 60}, {0, 1, 1}};
  for (auto& c : cases) {
    SequenceWorld f;
    Time::SetTimeScale(c.scale);
    f.w->StartSequence(f.w->WaitFor(c.seconds));  // started during frame 0's set-up
    EXPECT_EQ(f.w->steps, 1) << "runs to its first wait at once";
    // Covers frames 0 to 200, the range that the -1 case speaks of.
    f.Run(201);
    EXPECT_EQ(f.w->resumedAt, c.frame) << c.seconds << " s at scale " << c.scale;
    Time::SetTimeScale(1);
  }
}

TEST(Sequence, NextFrameIgnoresTheTimeScale) {
  SequenceWorld f;
  Time::SetTimeScale(0);
  f.w->StartSequence(f.w->EveryFrame());
  f.Run(5);  // frames 0..4: it resumes on 1, 2, 3 and 4
  // One step on starting plus four resumes, although game time stood still.
  EXPECT_EQ(f.w->steps, 5);
  Time::SetTimeScale(1);
}

TEST(Sequence, StopMidWaitAndStoppedWithItsOwner) {
  enum class How { Stop, Deactivate, Destroy, DisableComponentOnly };
  for (How how : {How::Stop, How::Deactivate, How::Destroy, How::DisableComponentOnly}) {
    SequenceWorld f;
    f.w->handle = f.w->StartSequence(f.w->WaitFor(0.1f));
    // The wait of 0.1 s lasts about six frames, so after two it is still pending.
    f.Run(2);
    // In the Destroy case f.w dangles after the frames below; the handle reads empty instead and
    // counts as not resumed.
    Handle<Waiter> alive(f.w);
    switch (how) {
      case How::Stop: f.w->StopSequence(f.w->handle); break;
      case How::Deactivate: f.w->gameObject()->SetActive(false); break;
      case How::Destroy: f.scene.Destroy(f.w->gameObject()); break;
      case How::DisableComponentOnly: f.w->SetEnabled(false); break;
    }
    f.Run(20);
    bool resumed = alive && alive->resumedAt >= 0;
    EXPECT_EQ(resumed, how == How::DisableComponentOnly) << static_cast<int>(how);
    if (how != How::DisableComponentOnly) {
      EXPECT_EQ(f.scene.Sequences().Count(), 0u);
    }
  }
}

TEST(Sequence, ASequenceThatStopsItselfEndsAtItsNextWait) {
  SequenceWorld f;
  f.w->handle = f.w->StartSequence(f.w->StopsItself());
  f.Run(5);
  EXPECT_EQ(f.w->steps, 2);
  EXPECT_FALSE(f.w->IsRunning(f.w->handle));
  SequenceHandle stale = f.w->handle;
  // The sequence is gone by now, and a handle to a finished one may be stopped again without
  // effect.
  f.w->StopSequence(stale);  // harmless
}

class Caller : public Component {
  WG_COMPONENT(Caller)
 public:
  int calls = 0;
  float got = 0;
  // Binds names to calls, with or without an argument; Invoke and SendOperation look them up here.
  void Operations(OperationTable& t) override {
    t("Ping", [this] { ++calls; });
    t("Set", [this](float v) { got = v; });
  }
};
WG_REGISTER_COMPONENT(Caller);

// Ping is due after 0.5 s, which is 30 frames: frames 0 to 29 leave it at zero calls and frame 30
// makes the one.
TEST(Sequence, DelayedCallsRunByNameOnGameTimeAndDieWithTheirOwner) {
  Scene scene;
  Time::Reset();
  auto* c = scene.CreateObject("C")->AddComponent<Caller>();
  c->Invoke("Ping", 0.5f);
  c->Invoke("Set", 0.1f, OpArg::Float(2.5f));
  for (int i = 0; i < 30; ++i) scene.Frame(Time::kFixedStep);  // frames 0..29
  EXPECT_EQ(c->calls, 0);
  EXPECT_FLOAT_EQ(c->got, 2.5f);
  scene.Frame(Time::kFixedStep);
  EXPECT_EQ(c->calls, 1);
  // Left pending on purpose, so that destroying the owner has a call to cancel.
  c->Invoke("Ping", 0.1f);
  Handle<Caller> handle(c);
  scene.Destroy(c->gameObject());
  for (int i = 0; i < 10; ++i) scene.Frame(Time::kFixedStep);
  EXPECT_EQ(scene.Sequences().Count(), 0u);
  EXPECT_FALSE(handle);
}

// The result tells whether a component took the call: Ping reaches a alone, and an unknown name
// gives false.
TEST(Sequence, OperationsByNameReachOnlyEnabledComponents) {
  Scene scene;
  GameObject* go = scene.CreateObject("O");
  auto* a = go->AddComponent<Caller>();
  auto* b = go->AddComponent<Caller>();
  b->SetEnabled(false);
  EXPECT_TRUE(go->SendOperation("Ping"));
  EXPECT_FALSE(go->SendOperation("Nope"));
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 0);
}

}  // namespace
