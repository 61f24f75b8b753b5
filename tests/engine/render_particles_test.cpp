// Particle emitters: playing state, emission counts, motion, game time, drawing.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "tests/support/Common.h"

using namespace wg;

namespace {

using wg::test::kDt;

class RenderParticles : public ::testing::Test {
 protected:
  void SetUp() override {}
  // Sets the emitter up before the scene gets the object, so that it wakes with playOnAwake
  // already decided. With rate and burst at 0 it emits nothing until a test changes them. The
  // scene owns the object afterwards; the returned pointer stays good because moving the
  // unique_ptr doesn't move the object.
  ParticleSystem* Make(bool playOnAwake = true) {
    auto go = std::make_unique<GameObject>("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->rate = 0;
    ps->burst = 0;
    ps->lifetime = 0.5f;
    ps->duration = 1;
    ps->loop = false;
    scene.AddRoot(std::move(go));
    return ps;
  }
  void Run(float seconds) {
    // Rounds to whole frames. A plain cast would lose a frame whenever the division comes out a
    // hair under a whole number.
    for (int i = 0, n = int(std::lround(seconds / kDt)); i < n; ++i) scene.Frame(kDt);
  }
  Scene scene;
};

// One emitter set up, run for runFor seconds, then stopped if stop is set; playing is what
// IsPlaying must say at the end.
struct PlayCase {
  const char* name;
  bool loop;
  int burst;
  float rate, lifetime, duration, runFor;
  bool stop;
  bool playing;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class RenderParticlePlay : public RenderParticles, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(RenderParticlePlay, IsPlayingAfter) {
  const PlayCase& c = GetParam();
  ParticleSystem* ps = Make();
  ps->loop = c.loop, ps->burst = c.burst, ps->rate = c.rate, ps->lifetime = c.lifetime, ps->duration = c.duration;
  // Make left the emitter playing with nothing to emit. Stopping and clearing it first lets Play
  // begin a new cycle with the values of the case, its burst included.
  ps->Stop();
  ps->Clear();
  ps->Play();
  Run(c.runFor);
  if (c.stop) ps->Stop();
  EXPECT_EQ(ps->IsPlaying(), c.playing);
}

// A one-shot counts as playing until its cycle is over and its last particle is dead. In the
// draining case emission ends at 1 s but particles live for 2 s, so at 1.5 s it still plays. In
// the finished case the last particles, born by 1 s, are gone by 1.5 s, before the check at 1.6 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderParticlePlay,
    ::testing::Values(PlayCase{"loopingKeepsPlaying", true, 5, 10, 0.5f, 1, 3, false, true},
                      PlayCase{"stoppedIsNotPlaying", true, 5, 10, 0.5f, 1, 0.2f, true, false},
                      PlayCase{"oneShotWhileEmitting", false, 5, 0, 0.5f, 1, 0.5f, false, true},
                      PlayCase{"oneShotDrainingParticles", false, 0, 30, 2, 1, 1.5f, false, true},
                      PlayCase{"oneShotFinishedAndDied", false, 5, 10, 0.5f, 1, 1.6f, false, false},
                      PlayCase{"oneShotWithoutParticlesEndsWithCycle", false, 0, 0, 0.5f, 0.5f, 0.6f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderParticles, PlayOnAwakeStartsWithTheObject) {
  ParticleSystem* on = Make(true);
  ParticleSystem* off = Make(false);
  EXPECT_TRUE(on->IsPlaying());
  EXPECT_FALSE(off->IsPlaying());
  off->Play();
  EXPECT_TRUE(off->IsPlaying());
}

TEST_F(RenderParticles, BurstAndRateEmitAndTheCapHolds) {
  ParticleSystem* ps = Make(false);
  ps->burst = 7;
  ps->rate = 30;
  ps->lifetime = 10;
  ps->loop = true;
  ps->Play();
  // The burst comes out inside Play itself, before any frame has run.
  EXPECT_EQ(ps->ParticleCount(), 7);
  Run(1.0f);  // the first cycle's 30, then the second cycle's burst
  // One particle either way is allowed for how the rate falls on frame boundaries. With a lifetime
  // of 10 s none dies during this test.
  EXPECT_NEAR(ps->ParticleCount(), 7 + 30 + 7, 1);
  // There are about 44 particles now, and two more seconds at 30 a second would pass 50 by far, so
  // the count ends exactly at the cap.
  ps->maxParticles = 50;
  Run(2.0f);
  EXPECT_EQ(ps->ParticleCount(), 50);
}

TEST_F(RenderParticles, StopKeepsTheLivingParticlesAndClearRemovesThem) {
  ParticleSystem* ps = Make(false);
  ps->burst = 10;
  ps->lifetime = 5;
  ps->Play();
  ps->Stop();
  Run(0.5f);
  EXPECT_EQ(ps->ParticleCount(), 10);
  // A stopped emitter is not playing even with ten particles alive, unlike a one-shot that is
  // draining on its own.
  EXPECT_FALSE(ps->IsPlaying());
  ps->Clear();
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(RenderParticles, ParticlesMoveFallAndDie) {
  ParticleSystem* ps = Make(false);
  ps->burst = 1;
  // Without spread the particle leaves straight up, so x has to stay at 2.
  ps->spreadAngle = 0;
  ps->speedMin = ps->speedMax = 3;
  ps->gravity = 1;
  ps->lifetime = 1;
  ps->gameObject()->transform().localPosition = {2, 1};
  ps->Play();
  ASSERT_EQ(ps->ParticleCount(), 1);
  EXPECT_FLOAT_EQ(ps->Particles()[0].position.x, 2);
  Run(0.25f);
  const Particle p = ps->Particles()[0];
  // After 0.25 s at speed 3 under gravity 9.81, y is near 1 + 0.75 - 0.31 = 1.44 and the upward
  // speed near 3 - 2.45 = 0.55. The limits below leave room for the way the steps are summed.
  EXPECT_NEAR(p.position.x, 2, 1e-4f);
  EXPECT_GT(p.position.y, 1.3f);              // went up
  EXPECT_LT(p.velocity.y, 3 - 9.81f * 0.2f);  // and slows under gravity
  // This brings the age to 1.05 s, past the lifetime of 1 s.
  Run(0.8f);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(RenderParticles, TheConeTurnsWithTheObjectAndItsFacing) {
  GameObject* hero = scene.CreateObject("Hero");
  auto* ps = scene.CreateObject("Sparks", hero)->AddComponent<ParticleSystem>();
  ps->Stop();
  ps->burst = 1;
  ps->spreadAngle = 0;
  ps->transform().localRotation = -90;  // up turns to the right
  ps->Play();
  EXPECT_GT(ps->Particles()[0].velocity.x, 0.9f);
  // Without this the first particle in the list could still be the old one flying right, and the
  // check below would read that.
  ps->Clear();
  ps->Stop();
  hero->transform().localScale = {-1, 1};  // the hero facing left mirrors it
  ps->Play();
  EXPECT_LT(ps->Particles()[0].velocity.x, -0.9f);
}

TEST_F(RenderParticles, SizeAndColourGoFromStartToEnd) {
  ParticleSystem* ps = Make(false);
  ps->startSize = 1, ps->endSize = 0;
  ps->startColor = {1, 0, 0, 1}, ps->endColor = {0, 0, 1, 0};
  ps->lifetime = 1;
  ps->burst = 1;
  ps->Play();
  Run(0.5f);
  const Particle& p = ps->Particles()[0];
  // At age 0.5 of 1 the values are halfway: size from 1 to 0, red from 1 to 0 and alpha from 1 to
  // 0 all give 0.5. The tolerance covers an age that is not exactly half after whole frames.
  EXPECT_NEAR(ps->SizeOf(p), 0.5f, 0.02f);
  EXPECT_NEAR(ps->ColorOf(p).r, 0.5f, 0.02f);
  EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 0.02f);
}

TEST_F(RenderParticles, GameTimeDrivesThem) {
  ParticleSystem* ps = Make(false);
  ps->burst = 1;
  ps->lifetime = 0.5f;
  ps->Play();
  Time::SetTimeScale(0);
  Run(2);
  EXPECT_EQ(ps->ParticleCount(), 1);
  EXPECT_FLOAT_EQ(ps->Particles()[0].age, 0);
  // The time scale is global, so it has to go back to 1 for the tests that follow as well as for
  // the rest of this one.
  Time::SetTimeScale(1);
  Run(0.6f);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(RenderParticles, DeactivatingClearsAndReactivatingReplays) {
  ParticleSystem* ps = Make(true);
  // Set after the emitter has already started with a burst of 0, so the four particles at the end
  // can come only from the replay.
  ps->burst = 4;
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 4);
}

TEST_F(RenderParticles, OperationsReachThemByName) {
  ParticleSystem* ps = Make(false);
  ps->burst = 2;
  EXPECT_TRUE(ps->gameObject()->SendOperation("Play"));
  EXPECT_TRUE(ps->IsPlaying());
  ps->gameObject()->SendOperation("Stop");
  EXPECT_FALSE(ps->IsPlaying());
  // Emit works on a stopped emitter and adds to the living: the 2 of the burst, kept by Stop, and
  // 3 more make 5.
  ps->gameObject()->SendOperation("Emit", OpArg::Int(3));
  EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST_F(RenderParticles, EffectsLeaveTheGameRandomSequenceAlone) {
  Random::InitState(42);
  const int a = Random::Range(0, 1000000);
  // Seeds again, so the next draw should be the same number as a. Had the particles drawn from
  // this generator in between, the sequence would have moved on.
  Random::InitState(42);
  ParticleSystem* ps = Make(false);
  ps->burst = 50;
  ps->rate = 100;
  ps->loop = true;
  ps->Play();
  Run(0.5f);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST_F(RenderParticles, AreDrawnWhereTheyAre) {
  ASSERT_TRUE(Display::Open(DisplayMode{}));
  GameObject* camObj = scene.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->AddComponent<Camera>()->backgroundColor = Color::Black();
  ParticleSystem* ps = Make(false);
  ps->gameObject()->transform().localPosition = {-3, 0};
  ps->burst = 1;
  ps->speedMin = ps->speedMax = 0;
  ps->startSize = ps->endSize = 1;
  ps->startColor = ps->endColor = {0, 1, 0, 1};
  ps->lifetime = 5;
  ps->Play();
  Display::Render(scene);
  // Three units left at 72 pixels a unit is 216 pixels. The particle is one unit wide, from x 388
  // to 460, so the centre of the picture stays black.
  EXPECT_EQ(Display::ReadPixel(640 - 216, 360), (Pixel{0, 255, 0}));
  EXPECT_EQ(Display::ReadPixel(640, 360), (Pixel{0, 0, 0}));
  // The fixture doesn't close the display, as this is its only test that opens one.
  Display::Close();
}

}  // namespace
