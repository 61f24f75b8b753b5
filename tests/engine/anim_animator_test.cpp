// The Animator component playing the sample controller: transitions, hubs, Play, speed,
// time scale, sprite frames, controller swap and restarts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "tests/support/Common.h"

namespace wg {
namespace {

using wg::test::kDt;

// Read once and shared by every test that asks for it, so no test may rely on a controller of its
// own.
std::shared_ptr<const AnimatorController> Sample() {
  static auto c = AnimatorController::ReadFile(std::string(WG_TEST_FIXTURES) + "/../../assets/anim/sample.json");
  return c;
}

// A second form of the same character: same state names, other clips and defaults.
std::shared_ptr<const AnimatorController> OtherForm() {
  // Static, so each call returns the same controller object; the swap test sets it twice and
  // expects the second time to change nothing. The state names match the sample's, which lets a
  // state hash taken under one form be played under the other.
  static auto c = AnimatorController::Parse(R"({
    "parameters": {"Speed": {"type": "float", "default": 0.5}, "Form": {"type": "int", "default": 2}},
    "clips": {"Stand": {"atlas": "form2", "frames": ["Stand/0", "Stand/1"], "loop": true},
              "Run": {"atlas": "form2", "frames": ["Run/0", "Run/1"], "loop": true}},
    "default": "Idle",
    "states": {"Idle": {"clip": "Stand", "transitions": [{"to": "Walk", "when": "Speed > 1"}]},
               "Walk": {"clip": "Run", "transitions": [{"to": "Idle", "when": "Speed < 1"}]}}})",
                                            "form2.json");
  return c;
}

// The sprite is there before the controller is set, so a test can look at the default state's
// picture without running a frame.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    go = scene.CreateObject("Hero");
    sprite = go->AddComponent<SpriteRenderer>();
    anim = go->AddComponent<Animator>();
    anim->SetController(Sample());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kDt);
  }

  Scene scene;
  GameObject* go = nullptr;
  SpriteRenderer* sprite = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, TransitionsFollowConditionsExitTimesHubsAndAnyState) {
  struct Case {
    const char* name;
    std::function<void(Animator&)> setup;
    int frames;
    const char* state;
  };
  // Frame counts sit on the edges of the timing at 60 frames a second. Attack1 lasts 0.5 s: it is
  // at its end after frame 30 and is left on frame 31, or on frame 16 at double speed. Hurt
  // likewise still shows after 12 frames and is gone on the 13th, unless the hero is off the
  // ground.
  const Case table[] = {
      {"starts in the default state", [](Animator&) {}, 1, "Idle"},
      {"walks once Speed > 0.1", [](Animator& a) { a.SetFloat("Speed", 2); }, 1, "Walk"},
      {"Speed at the threshold stays", [](Animator& a) { a.SetFloat("Speed", 0.1f); }, 5, "Idle"},
      {"hub branches to Attack1 in the same frame",
       [](Animator& a) { a.Play("Attacks"); a.SetInteger("Attacks", 1); }, 1, "Attack1"},
      {"hub branches to Attack2", [](Animator& a) { a.Play("Attacks"); a.SetInteger("Attacks", 2); }, 1, "Attack2"},
      {"hub returns to Idle for 0", [](Animator& a) { a.Play("Attacks"); }, 1, "Idle"},
      {"hub with no match waits", [](Animator& a) { a.Play("Attacks"); a.SetInteger("Attacks", 7); }, 10, "Attacks"},
      {"attack holds to its end", [](Animator& a) { a.Play("Attack1"); }, 30, "Attack1"},
      {"exit time 1 leaves after the end", [](Animator& a) { a.Play("Attack1"); }, 31, "Idle"},
      {"speed parameter doubles the attack",
       [](Animator& a) { a.SetFloat("AttackSpeed", 2); a.Play("Attack1"); }, 16, "Idle"},
      {"any state goes to Dead", [](Animator& a) { a.SetFloat("Speed", 2); a.SetBool("Dead", true); }, 1, "Dead"},
      {"any state interrupts an attack",
       [](Animator& a) { a.Play("Attack1"); a.SetBool("Dead", true); }, 2, "Dead"},
      {"any-state order: Dead before Hurt",
       [](Animator& a) { a.SetTrigger("Hurt"); a.SetBool("Dead", true); }, 1, "Dead"},
      {"trigger plays Hurt", [](Animator& a) { a.SetTrigger("Hurt"); }, 12, "Hurt"},
      {"Hurt returns by exit time when grounded", [](Animator& a) { a.SetTrigger("Hurt"); }, 13, "Idle"},
      {"Hurt waits for the ground",
       [](Animator& a) { a.SetBool("IsGround", false); a.SetTrigger("Hurt"); }, 40, "Hurt"},
  };
  // Each case gets its own scene and animator, so no parameter or trigger carries over. Time is
  // shared between scenes and has to be reset separately.
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    Scene s;
    Time::Reset();
    auto* a = s.CreateObject("Hero")->AddComponent<Animator>();
    a->SetController(Sample());
    c.setup(*a);
    for (int i = 0; i < c.frames; ++i) s.Frame(kDt);
    EXPECT_EQ(a->CurrentStateName(), c.state);
  }
}

// A trigger reads as true through GetBool until a transition takes it. Dead is a bool that stays
// set, so its any-state transition keeps matching while Dead is already playing, and must not
// start it again.
TEST_F(AnimatorTest, TriggersAreConsumedAndAnyStateDoesNotRestartItsTarget) {
  anim->SetTrigger("Hurt");
  EXPECT_TRUE(anim->GetBool("Hurt"));
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Hurt"));
  EXPECT_FALSE(anim->GetBool("Hurt")) << "taking the transition uses the trigger up";
  Frames(30);
  EXPECT_TRUE(anim->IsInState("Idle")) << "no second Hurt from the same trigger";

  anim->SetBool("Dead", true);
  Frames(30);
  EXPECT_TRUE(anim->IsInState("Dead"));
  // All thirty frames count, including the one that made the transition: 0.5 s of a 0.6 s clip. A
  // restart on each frame would leave the time near zero.
  EXPECT_NEAR(anim->NormalizedTime(), 30.0f / 60 / 0.6f, 1e-4) << "Dead plays on while Dead stays set";
}

// The clip runs 1 s, so its exit points lie at 0.5 s, 1.5 s and so on. Go is set at 0.6 s, when a
// plain test for being past the exit time would leave at once; the state must instead wait for the
// next crossing and go on frame 91.
TEST_F(AnimatorTest, LoopingExitTimeIsCheckedAsPlaybackCrossesIt) {
  anim->SetController(AnimatorController::Parse(R"({
    "parameters": {"Go": "bool"},
    "clips": {"Spin": {"atlas": "a", "frames": ["s/0", "s/1"], "frameDuration": 0.5, "loop": true},
              "Stop": {"atlas": "a", "frames": ["t/0"]}},
    "default": "Spin",
    "states": {"Spin": {"clip": "Spin", "transitions": [{"to": "Stop", "exitTime": 0.5, "when": "Go"}]},
               "Stop": {"clip": "Stop"}}})", "spin.json"));
  Frames(36);  // 0.6 s: past this pass's exit point
  anim->SetBool("Go", true);
  Frames(54);  // to 1.5 s: the next pass reaches its exit point during this frame
  EXPECT_TRUE(anim->IsInState("Spin"));
  EXPECT_EQ(sprite->frame, "s/1");
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Stop"));
  EXPECT_EQ(sprite->frame, "t/0");
}

TEST_F(AnimatorTest, SpriteFramesFollowClipTime) {
  EXPECT_EQ(sprite->atlas, "sample");
  EXPECT_EQ(sprite->frame, "Idle/0") << "the default state shows at once";
  anim->Play("Attack1");
  EXPECT_EQ(sprite->frame, "Attack1/0") << "Play shows its first frame at once";
  // Frame numbers count from Play and must rise, as the loop runs only the difference. The
  // pictures change at 0.05, 0.15 and 0.25 s, which are frames 3, 9 and 15; the neighbouring
  // frames pin each edge from both sides.
  const std::pair<int, const char*> table[] = {
      {1, "Attack1/0"}, {2, "Attack1/0"}, {3, "Attack1/1"}, {8, "Attack1/1"}, {9, "Attack1/2"},
      {14, "Attack1/2"}, {15, "Attack1/3"}, {30, "Attack1/3"}, {31, "Idle/0"}, {44, "Idle/0"}, {45, "Idle/1"}};
  int done = 0;
  for (auto [frame, name] : table) {
    Frames(frame - done);
    done = frame;
    EXPECT_EQ(sprite->frame, name) << "after frame " << frame;
  }
}

TEST_F(AnimatorTest, PlayContinuesTheCurrentStateUnlessGivenATime) {
  anim->Play("Attack1");
  Frames(10);
  const float t = anim->NormalizedTime();
  // Ten frames are a sixth of a second, a third of the 0.5 s clip; normalized time is a share of
  // the clip, not seconds.
  EXPECT_NEAR(t, 10.0f / 60 / 0.5f, 1e-5);
  anim->Play("Attack1");
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), t) << "already playing: continues";
  anim->Play(Animator::StringToHash("Attack1"));
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), t) << "by hash too";
  anim->Play("Attack1", 0);
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0) << "an explicit time restarts";
  EXPECT_EQ(sprite->frame, "Attack1/0");
  anim->Play("Attack1", 0.5f);
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.5f);
  EXPECT_EQ(sprite->frame, "Attack1/3") << "0.25 s: the last frame starts";
  anim->Play(Animator::StringToHash("Walk"));
  EXPECT_TRUE(anim->IsInState("Walk"));
  EXPECT_EQ(anim->CurrentStateHash(), Animator::StringToHash("Walk"));
  EXPECT_EQ(anim->CurrentStateHash(), Animator::StringToHash(anim->CurrentStateName()));

  std::vector<std::string> warnings;
  // The sink writes into a local vector, so the old one must be back in place before the test can
  // leave. That is why the ASSERT comes only after the restore.
  LogSink old = SetLogSink([&](LogLevel l, const std::string& m) {
    if (l == LogLevel::Warning) warnings.push_back(m);
  });
  anim->Play("Jump up");
  anim->Play("Jump up");
  anim->Play(12345);
  SetLogSink(old);
  EXPECT_TRUE(anim->IsInState("Walk")) << "an unknown state changes nothing";
  // Three calls but two unknown states: the repeated name adds nothing, while the hash that
  // matches no state gets a warning of its own.
  ASSERT_EQ(warnings.size(), 2u) << "each unknown name is reported once";
  EXPECT_NE(warnings[0].find("\"Jump up\""), std::string::npos) << warnings[0];
}

TEST_F(AnimatorTest, SpeedZeroFreezesPlaybackButNotConditions) {
  anim->Play("Attack1");
  Frames(5);
  anim->speed = 0;
  const float t = anim->NormalizedTime();
  const std::string frame = sprite->frame;
  Frames(120);
  EXPECT_TRUE(anim->IsInState("Attack1")) << "frozen before its end: no exit";
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), t);
  EXPECT_EQ(sprite->frame, frame);
  anim->speed = 1;
  // Five frames were played before the freeze, so these 25 bring the attack exactly to its end at
  // 30, and the next one leaves it. The 120 frozen frames add nothing.
  Frames(25);
  EXPECT_TRUE(anim->IsInState("Attack1"));
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Idle")) << "resumes where it stopped";

  // Idle's way to Walk depends on a condition alone, so it needs no playback; Walk then stays at
  // its very start.
  anim->speed = 0;
  anim->SetFloat("Speed", 3);
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Walk")) << "transitions on conditions still run at speed 0";
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0);
}

TEST_F(AnimatorTest, PlaybackRunsOnGameTime) {
  struct Case {
    float timeScale, speed;
    float normalized;  // of Attack1 (0.5 s) after 12 frames
  };
  // Twelve frames are 0.2 s, or 0.4 of the clip, multiplied by both the time scale and the speed:
  // 0.5 and 2 cancel out to 0.4 again.
  const Case table[] = {{1, 1, 0.4f}, {0.5f, 1, 0.2f}, {0, 1, 0}, {1, 0.5f, 0.2f}, {0.5f, 2, 0.4f}, {1, 0, 0}};
  for (const Case& c : table) {
    SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", speed " << c.speed);
    // The time scale is global, not part of the scene, so it is set back to 1 after the table.
    Time::SetTimeScale(c.timeScale);
    anim->speed = c.speed;
    // The explicit 0 matters: without it, Attack1 would carry on from the previous case's time.
    anim->Play("Attack1", 0);
    Frames(12);
    EXPECT_NEAR(anim->NormalizedTime(), c.normalized, 1e-5);
  }
  // Walk's own state speed (1.5) multiplies too: 3 frames of 0.1 s in 0.2 s.
  Time::SetTimeScale(1);
  anim->speed = 1;
  anim->SetFloat("Speed", 3);
  anim->Play("Walk", 0);
  Frames(12);
  // 0.2 s at 1.5 is 0.3 s, one full pass. Normalized time goes on to 1 here instead of wrapping to
  // 0; only the choice of picture wraps.
  EXPECT_NEAR(anim->NormalizedTime(), 12.0f / 60 * 1.5f / 0.3f, 1e-5);
  EXPECT_EQ(sprite->frame, "Walk/0") << "0.3 s of a 0.3 s loop: wrapped to its first frame";
}

TEST_F(AnimatorTest, ParametersOfOtherNamesOrTypesAreIgnoredQuietly) {
  std::vector<std::string> logged;
  // Takes messages of every level, so even a low-level note about a bad parameter fails the test.
  LogSink old = SetLogSink([&](LogLevel, const std::string& m) { logged.push_back(m); });
  anim->SetFloat("Nope", 1);
  anim->SetInteger("Nope", 1);
  anim->SetBool("Nope", true);
  anim->SetTrigger("Nope");
  // The value is neither rounded nor converted: Attacks stays 0 instead of becoming 2, Speed does
  // not take the integer 3, and setting Hurt as a bool does not arm the trigger.
  anim->SetFloat("Attacks", 2.5f);  // an int
  anim->SetInteger("Speed", 3);     // a float
  anim->SetBool("Hurt", true);      // a trigger
  SetLogSink(old);
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(anim->GetFloat("Nope"), 0);
  EXPECT_EQ(anim->GetInteger("Attacks"), 0);
  EXPECT_EQ(anim->GetFloat("Speed"), 0);
  EXPECT_FALSE(anim->GetBool("Hurt"));
  EXPECT_FALSE(anim->HasParameter("Nope"));
  EXPECT_TRUE(anim->HasParameter("Attacks"));
  anim->SetInteger("Attacks", -2);
  anim->SetFloat("Speed", -3);
  EXPECT_EQ(anim->GetInteger("Attacks"), -2);
  EXPECT_EQ(anim->GetFloat("Speed"), -3);
  EXPECT_TRUE(anim->GetBool("IsGround")) << "default from the file";
}

TEST_F(AnimatorTest, ControllerSwapResetsEverythingButWhatTheCallerKeeps) {
  anim->SetFloat("Speed", 3);
  anim->SetInteger("Attacks", 4);
  Frames(20);
  ASSERT_TRUE(anim->IsInState("Walk"));
  // The hash comes from the state's name alone, so it stays good after the controller it was read
  // from is replaced.
  const int stored = anim->CurrentStateHash();

  anim->SetController(OtherForm());
  EXPECT_TRUE(anim->IsInState("Idle")) << "the new controller's default state";
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0);
  EXPECT_EQ(anim->GetFloat("Speed"), 0.5f) << "the new controller's default";
  EXPECT_EQ(anim->GetInteger("Form"), 2);
  EXPECT_EQ(anim->GetInteger("Attacks"), 0) << "gone with the old controller";
  EXPECT_EQ(sprite->atlas, "form2");
  EXPECT_EQ(sprite->frame, "Stand/0");

  // What the game does after a swap: rewrite the parameters, play the stored hash.
  anim->SetFloat("Speed", 3);
  // Speed has to be written before the frames run: the new default of 0.5 is below 1 and would
  // send Walk straight back to Idle.
  anim->Play(stored);
  EXPECT_TRUE(anim->IsInState("Walk"));
  EXPECT_EQ(sprite->frame, "Run/0");
  Frames(5);
  EXPECT_TRUE(anim->IsInState("Walk"));

  // Nothing may be reset here, or setting the controller again would throw away the running state
  // and the Speed of 3.
  anim->SetController(OtherForm());
  EXPECT_TRUE(anim->IsInState("Walk")) << "setting the same controller changes nothing";
  EXPECT_EQ(anim->GetFloat("Speed"), 3);

  anim->SetController(Sample());
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_EQ(anim->GetFloat("Speed"), 0);
  EXPECT_EQ(anim->GetFloat("AttackSpeed"), 1);
}

TEST_F(AnimatorTest, ReactivationAndReenableStartOverFromTheDefaultState) {
  // Three ways to switch the same animator off and on. The parent is looked up when the function
  // is called, so the list can be built before the holder is attached; with no parent the call
  // does nothing.
  const std::vector<std::pair<const char*, std::function<void(bool)>>> ways = {
      {"object", [&](bool on) { go->SetActive(on); }},
      {"parent", [&](bool on) { go->Parent() ? go->Parent()->SetActive(on) : void(); }},
      {"component", [&](bool on) { anim->SetEnabled(on); }},
  };
  GameObject* parent = scene.CreateObject("Holder");
  go->SetParent(parent);
  for (const auto& [name, set] : ways) {
    SCOPED_TRACE(name);
    // Set again on every pass, since the previous pass's switch back on returned the parameters to
    // their defaults.
    anim->SetFloat("Speed", 3);
    anim->SetBool("Dead", false);
    Frames(2);
    ASSERT_TRUE(anim->IsInState("Walk"));
    set(false);
    Frames(3);
    EXPECT_EQ(scene.System<AnimatorSystem>().Count(), 0u) << "off: not stepped";
    set(true);
    // The restart happens as the animator comes back on, before any frame runs. With Speed back at
    // 0 as well, the frame that follows has no reason to leave Idle.
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(anim->GetFloat("Speed"), 0);
    EXPECT_EQ(sprite->frame, "Idle/0");
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(scene.System<AnimatorSystem>().Count(), 1u);
  }
}

// The child is found by the name "Sprites". Three frames reach 0.05 s, where Attack1 changes to
// its second picture, which shows that the child is driven by playback and not just set once.
TEST_F(AnimatorTest, DrivesTheSpritesChildWhenItHasNoSpriteOfItsOwn) {
  GameObject* hero = scene.CreateObject("Asc");
  GameObject* body = scene.CreateObject("Sprites", hero);
  auto* childSprite = body->AddComponent<SpriteRenderer>();
  auto* a = hero->AddComponent<Animator>();
  a->SetController(Sample());
  a->Play("Attack1");
  Frames(3);
  EXPECT_EQ(childSprite->atlas, "sample");
  EXPECT_EQ(childSprite->frame, "Attack1/1");

  // Its own sprite wins over the child's.
  GameObject* both = scene.CreateObject("Both");
  auto* own = both->AddComponent<SpriteRenderer>();
  auto* other = scene.CreateObject("Sprites", both)->AddComponent<SpriteRenderer>();
  auto* b = both->AddComponent<Animator>();
  b->SetController(Sample());
  Frames(1);
  EXPECT_EQ(own->frame, "Idle/0");
  EXPECT_EQ(other->frame, "");
}

// The pass lasts 1 s, up to the last key. Colours may be written as a hex string or as a list of
// numbers, and the track here mixes both.
TEST_F(AnimatorTest, PropertyTracksPulseScaleAndColour) {
  anim->SetController(AnimatorController::Parse(R"({
    "clips": {"Pulse": {"loop": true, "scale": [{"time": 0, "value": [1, 1]}, {"time": 0.5, "value": [2, 1.5]},
                                                  {"time": 1, "value": [1, 1]}],
                        "color": [{"time": 0, "value": "#FFFFFFFF"}, {"time": 1, "value": [1, 0, 0, 1]}]},
              "Calm": {"scale": [{"time": 0, "value": [1, 1]}]}},
    "default": "Changed",
    "states": {"Changed": {"clip": "Pulse"}, "Idle": {"clip": "Calm"}}})", "label.json"));
  // At 0.25 s the scale is halfway between its first two keys, giving 1.5 and 1.25, while green is
  // a quarter of the way from 1 to 0.
  Frames(15);  // a quarter pass
  EXPECT_NEAR(go->transform().localScale.x, 1.5f, 1e-4);
  EXPECT_NEAR(go->transform().localScale.y, 1.25f, 1e-4);
  EXPECT_NEAR(sprite->color.g, 0.75f, 1e-4);
  Frames(60);  // a whole pass later: the same pose
  EXPECT_NEAR(go->transform().localScale.x, 1.5f, 1e-3);
  // Calm has a single key at time 0, and Play applies it at once, so the scale is back to 1
  // without a frame being run.
  anim->Play("Idle");
  EXPECT_EQ(go->transform().localScale, Vec2(1, 1));
}

}  // namespace
}  // namespace wg
