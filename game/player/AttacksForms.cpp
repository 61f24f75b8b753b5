// The choreographies of the special attacks, one per form and attack. Waits are in game
// time: the ultimates' slow motion stretches them.
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Scene.h"
#include "game/core/AttackIndex.h"
#include "game/core/Library.h"
#include "game/core/SoundBank.h"
#include "game/core/SoundManager.h"
#include "game/player/Attacks.h"
#include "game/player/Controller.h"
#include "game/player/HealthManager.h"
#include "game/player/MainCamera.h"

namespace wg {

namespace {

using C = Characters;
constexpr float kPoll = 0.01f;
// Halves the game clock: one game second lasts two real ones until TimeScale(1).
constexpr float kSlowMotion = 0.5f;

// Goes on at once when `done` already holds, else tests it once a frame.
struct Poll {
  std::function<bool()> done;
  bool await_ready() const { return done(); }
  void await_suspend(std::coroutine_handle<wg::SequencePromise> h) {
    // The test is handed to the sequence's promise, which carries it while the sequence is
    // suspended.
    h.promise().BeginWait(wg::WaitKind::Until, 0);
    h.promise().until = done;
  }
  void await_resume() const noexcept {}
};

}  // namespace

// Holds as soon as the animator's speed is 0. After one pose the choreography must therefore call
// AnimSpeed(1) before waiting for the next, or the wait passes at once on the old pose.
#define WAIT_POSE co_await Poll{[this] { return Posed(); }}
// Takes the handle by copy. An effect that never spawned counts as gone, so the wait then passes
// at once.
#define WAIT_GONE(h) co_await Poll{[h] { return Gone(h); }}

// Only picks and returns the sequence for the current form and attack; Actions starts it. Without
// a Controller the attack is None, which matches no row.
wg::Sequence Attacks::_Actions() {
  const int attack = ctl ? ctl->CurrentAttack : HeroAttack::None;
  // A sequence that finishes at once. The lambda captures nothing, so the coroutine does not
  // depend on the temporary lambda after this line.
  wg::Sequence none = []() -> wg::Sequence { co_return; }();
  switch (character) {
    case C::BaseKairo:
    case C::AscKairo:
      if (attack == HeroAttack::ThirdStrike) return Kairo4();
      if (attack == HeroAttack::Blast) return Kairo5();
      break;
    case C::Rysen:
      if (attack == HeroAttack::ThirdStrike) return Rysen4();
      if (attack == HeroAttack::Blast) return Rysen5();
      break;
    case C::AscRysen:
      if (attack == HeroAttack::Strike) return AscRysen3();
      if (attack == HeroAttack::ThirdStrike) return AscRysen4();
      if (attack == HeroAttack::Blast) return AscRysen5();
      break;
    case C::Tobin:
    case C::AscTobin:
      if (attack == HeroAttack::Strike) return character == C::Tobin ? Tobin3() : AscTobin3();
      if (attack == HeroAttack::ThirdStrike) return Tobin4();
      if (attack == HeroAttack::Blast)
        return character == C::Tobin ? Tobin5("Xanh xoay", -0.19f, "Xanh kill 2", "Tia sang xanh to")
                                     : Tobin5("Tron vang", -0.586f, "Vang skill to", "Tia sang vang to");
      break;
    case C::AscReltar:
    case C::AscbReltar:
      if (attack == HeroAttack::Strike) return Reltar3();
      if (attack == HeroAttack::ThirdStrike) return Reltar4();
      if (attack == HeroAttack::Blast) return Reltar5();
      break;
    case C::Harrow:
    case C::AscHarrow:
      if (attack == HeroAttack::Strike) return Harrow3();
      if (attack == HeroAttack::ThirdStrike) return Harrow4();
      if (attack == HeroAttack::Blast) return Harrow5();
      break;
    case C::AscgKairo:
    case C::AscbKairo:
      if (attack == HeroAttack::ThirdStrike)
        return Beam4(character == C::AscgKairo ? "Vang vua dai" : "Xanh vua dai", 0, 0, SoundClip::LongBeam);
      if (attack == HeroAttack::Blast) return KairoBlue5();
      break;
    case C::Asc4Zephon:
    case C::AscZephon:
      if (attack == HeroAttack::Strike) return Zephon3();
      if (attack == HeroAttack::ThirdStrike) return Zephon4();
      if (attack == HeroAttack::Blast) return Zephon5();
      break;
    case C::Asc3Miraxo:
    case C::AscMiraxo:
      if (attack == HeroAttack::Strike) return Miraxo3();
      if (attack == HeroAttack::ThirdStrike) return Miraxo4();
      if (attack == HeroAttack::Blast) return Miraxo5();
      break;
  }
  // No entry: the clip's own end ends the attack.
  return none;
}

// --- Kairo -------------------------------------------------------------------------

wg::Sequence Attacks::Kairo4() {
  Armor(true);
  // The clip stands still while the code below lifts the hero by velocity.
  AnimSpeed(0);
  if (ctl) ctl->UnLockRgb(false);
  if (mc) mc->LockCameraPoint();
  constexpr int kRiseSteps = 10;
  for (int i = 0; i < kRiseSteps; ++i) {
    if (rgb) rgb->SetVelocity({0, 18});
    // The velocity is set ten times with nine waits between, nominally 0.09 seconds of rise; after
    // the tenth the body is locked without a further wait.
    if (i + 1 < kRiseSteps) co_await wg::Wait(kPoll);
  }
  if (ctl) ctl->LockRgb();
  AnimSpeed(1);
  WAIT_POSE;
  if (rgb) rgb->SetVelocity({0, 0});
  constexpr int kShots = 5;
  constexpr int kPoseTests = 50;
  for (int n = 0;;) {
    // Alternates two firing points: shots 0, 2 and 4 use the first offsets and angle, shots 1 and
    // 3 the second.
    const bool h = n % 2 == 1;
    const float rot = h ? -45.554f : -41.968f;
    if (!h) Spawn(0.37f, 0.02989417f, "Tia dan", rot);
    else Spawn(-0.15f, -0.1f, "Tia dan", rot);
    // The flash above stays attached to the hero, while the shot is detached so that it flies on
    // its own.
    if (!h) SpawnDetached(1.039166f, -0.5876458f, "Dan", rot);
    else SpawnDetached(0.4802132f, -0.7582157f, "Dan", rot);
    Sound(SoundClip::EnergyShot, SoundSource::Special);
    co_await wg::Wait(0.12f);
    AnimSpeed(1);
    // The fifth shot leaves here, before the wait for a next pose that no shot needs.
    if (++n == kShots) break;
    if (rgb) rgb->SetVelocity({0, 0});
    // A pose that never comes still lets the next shot go after about half a second.
    for (int test = 1; !Posed() && test < kPoseTests; ++test) co_await wg::Wait(kPoll);
  }
  co_await wg::Wait(0.15f);
  UnlockCamera();
  if (ctl) {
    // The hero is still in the air after the rise, so control is handed back as a jump with the
    // body unlocked.
    ctl->IsJump = true;
    ctl->UnLockRgb(false);
  }
  End();
  // This and the clip below are set after End, so they have the last word over whatever ending the
  // attack does to them.
  if (ctl) ctl->IsRealGround = false;
  if (anim) anim->Play("Jump down");
}

// The pattern the other ultimates vary: the opening freezes the field and zooms in, an orb charges
// in slow motion, and its disappearance triggers the release, the beam and the rush overlay. The
// beam's end then closes the attack. Nothing is timed here; the lengths of the orb and beam
// effects set the pace.
wg::Sequence Attacks::Kairo5() {
  Sound(SoundClip::BeamStart, SoundSource::Charge);
  Sound(SoundClip::BeamChargeSpark, SoundSource::Impact);
  UltimateOpening();
  screens_.tension = Screen("Tension Line");
  wg::Handle<wg::GameObject> orb = Spawn(-0.697f, 0.137f, "Xanh xoay");
  TimeScale(kSlowMotion);
  WAIT_GONE(orb);
  UltimateRelease();
  // UltimateClose does not remove the tension overlay, so it has to go here.
  Remove(screens_.tension);
  UnlockCamera();
  Sound(SoundClip::BeamRelease, SoundSource::Charge);
  Sound(SoundClip::BeamBoom, SoundSource::Impact);
  screens_.fast = Screen("Hieu ung nhanh");
  wg::Handle<wg::GameObject> beam = Spawn(18.7f, 0, "Xanh kill 2");
  Spawn(1.03f, -0.13f, "Tia sang xanh to");
  WAIT_GONE(beam);
  UltimateClose();
}

// --- Rysen -------------------------------------------------------------------------

wg::Sequence Attacks::Rysen4() {
  Armor(true);
  AnimSpeed(0);
  Sound(SoundClip::LightRay, SoundSource::Special);
  Shake(0.1f, 1);
  wg::Handle<wg::GameObject> light = Spawn(0.03f, 0.53f, "Tia sang trang");
  co_await wg::Wait(0.3f);
  // The light is cut after 0.3 seconds, whatever its own length.
  Remove(light);
  AnimSpeed(1);
  WAIT_POSE;
  Shake(0.2f, 0.4f);
  wg::Handle<wg::GameObject> beam = Spawn(19.09f, -0.02f, "Vang skill 2");
  // The pose left the clip at speed 0; without this it would stay frozen while the beam plays.
  AnimSpeed(1);
  WAIT_GONE(beam);
  Armor(false);
  End();
}

wg::Sequence Attacks::Rysen5() {
  AnimSpeed(0);
  Sound(SoundClip::BeamStart, SoundSource::Impact);
  UltimateOpening();
  screens_.tension = Screen("Tension Line");
  TimeScale(kSlowMotion);
  wg::Handle<wg::GameObject> orb = Spawn(-0.344f, 0.122f, "Tron tim 2");
  WAIT_GONE(orb);
  Remove(screens_.tension);
  UnlockCamera();
  // Does the work of UltimateRelease by hand, except for the shake, which here starts only with
  // the beam after the second pose and is stronger, 0.2 against 0.15.
  TimeScale(1);
  AnimSpeed(1);
  CameraSize(5);
  screens_.fast = Screen("Hieu ung nhanh");
  Pause(false);
  WAIT_POSE;
  AnimSpeed(1);
  Sound(SoundClip::BeamRelease, SoundSource::Charge);
  Shake(0.2f, 99);
  wg::Handle<wg::GameObject> beam = Spawn(29.59f, 0.04f, "Tia xanh skill 4");
  WAIT_GONE(beam);
  UltimateClose();
}

wg::Sequence Attacks::AscRysen3() {
  Armor(true);
  AnimSpeed(0);
  Shake(0.1f, 1);
  // A loop has no end of its own, so it is stopped once the wave is gone; AbortActions stops the
  // same source if the hero dies first.
  Sound(SoundClip::KiChargeLoop, kKiLoopSource, true);
  ShowKI(true);
  co_await wg::Wait(0.3f);
  ShowKI(false);
  AnimSpeed(1);
  WAIT_POSE;
  AnimSpeed(1);
  Shake(0.2f, 0.5f);
  ShowKI(true);
  wg::Handle<wg::GameObject> wave = Spawn(0.26f, -0.07f, "Vang skill 3");
  Sound(SoundClip::EnergyWave, SoundSource::Impact);
  WAIT_GONE(wave);
  if (sm) sm->StopSound(kKiLoopSource);
  ShowKI(false);
  Armor(false);
  End();
}

wg::Sequence Attacks::AscRysen4() {
  Armor(true);
  AnimSpeed(0);
  Sound(SoundClip::PowerSurge, SoundSource::Special);
  co_await wg::Wait(0.2f);
  AnimSpeed(1);
  WAIT_POSE;
  AnimSpeed(1);
  // Three seconds is only an upper limit, as EndShake cuts the shake when the skill effect goes.
  Shake(0.15f, 3);
  wg::Handle<wg::GameObject> skill = Spawn(-2.05f, 0.22f, "Tim skill");
  Sound(SoundClip::BeamRelease, SoundSource::Impact);
  WAIT_GONE(skill);
  EndShake();
  Armor(false);
  End();
}

wg::Sequence Attacks::AscRysen5() {
  AnimSpeed(0);
  // The same steps as UltimateOpening, with a sound among them. The time scale is never changed in
  // this ultimate, so its waits run at normal speed.
  ultimate_ = true;
  Pause(true);
  LockHealth(true);
  Armor(true);
  Sound(SoundClip::DarknessFall, SoundSource::Impact);
  if (mc) mc->UsedSmooth(false);
  screens_.black = Screen("Black");
  if (mc) mc->LockCameraPoint(transform().Position());
  CameraSize(3);
  co_await wg::Wait(0.15f);
  // The clip runs slightly slow up to the pose, then at full speed from the release on.
  AnimSpeed(0.85f);
  WAIT_POSE;
  Shake(0.15f, 3);
  screens_.tension = Screen("Tension Line");
  // Only "KI" is switched here, whereas ShowKI would also switch "KI1".
  if (wg::GameObject* ki = gameObject()->Find("KI")) ki->SetActive(true);
  Sound(SoundClip::KiChargeLoop, kKiLoopSource, true);
  co_await wg::Wait(0.7f);
  Remove(screens_.tension);
  CameraSize(5);
  UnlockCamera();
  AnimSpeed(1);
  Pause(false);
  Sound(SoundClip::UltimateBlast, SoundSource::Jump);
  Sound(SoundClip::UltimateRumble, SoundSource::Charge);
  screens_.fast = Screen("Hieu ung nhanh");
  WAIT_POSE;
  // Uses the same source as the looping charge, and this choreography has no StopSound, so change
  // neither source without looking at the other.
  Sound(SoundClip::BeamRelease, SoundSource::Special);
  AnimSpeed(1);
  Shake(0.2f, 2);
  SpawnDetached(-0.83f, 0.82f, "Xanh cong skill");
  // Runs beside this sequence instead of being awaited: eight flashes 0.08 apart take 0.64
  // seconds, which fits in the 0.7 wait below.
  StartSequence(OnFlashLight(8, 0.08f));
  // The close follows this fixed wait, not the end of the skill effect, which is detached and may
  // outlast the attack.
  co_await wg::Wait(0.7f);
  if (wg::GameObject* ki = gameObject()->Find("KI")) ki->SetActive(false);
  UltimateClose();
}

// --- Tobin -------------------------------------------------------------------------

wg::Sequence Attacks::Tobin3() {
  Armor(true);
  Sound(SoundClip::SkillBlast, SoundSource::Special);
  Shake(0.1f, 0.5f);
  wg::Handle<wg::GameObject> skill = Spawn(1.435f, -0.207f, "Tobin Skill");
  // The armor and the attack last exactly as long as the effect.
  WAIT_GONE(skill);
  Armor(false);
  End();
}

wg::Sequence Attacks::Tobin4() {
  Armor(true);
  Sound(SoundClip::EnergyWave, SoundSource::Special);
  Shake(0.15f, 0.6f);
  wg::Handle<wg::GameObject> beam = Spawn(18.76f, -0.1f, "Vang skill 2");
  WAIT_GONE(beam);
  Armor(false);
  End();
}

// The coroutine keeps the pointers, not copies of the text, so the names must outlive the
// sequence; the table passes string literals.
wg::Sequence Attacks::Tobin5(const char* orbName, float orbX, const char* beamName, const char* glow) {
  Sound(SoundClip::BeamStart, SoundSource::Charge);
  UltimateOpening();
  screens_.tension = Screen("Tension Line");
  wg::Handle<wg::GameObject> orb = Spawn(orbX, -0.2f, orbName);
  TimeScale(kSlowMotion);
  WAIT_GONE(orb);
  UltimateRelease();
  Remove(screens_.tension);
  UnlockCamera();
  Sound(SoundClip::BeamRelease, SoundSource::Charge);
  screens_.fast = Screen("Hieu ung nhanh");
  // UltimateRelease has set the speed back to 1, so this waits for a new pose, and the beam leaves
  // on it.
  WAIT_POSE;
  AnimSpeed(1);
  wg::Handle<wg::GameObject> beam = Spawn(18.7f, -0.07f, beamName);
  Spawn(1.03f, -0.19f, glow);
  WAIT_GONE(beam);
  UltimateClose();
}

wg::Sequence Attacks::AscTobin3() {
  Armor(true);
  Sound(SoundClip::TripleShot, SoundSource::Special);
  // Shots leave at 0, 0.08 and 0.16 seconds; the wait after the last one puts the end of the
  // attack at 0.24.
  for (int i = 0; i < 3; ++i) {
    SpawnDetached(1.145f, -0.012f, "Dan");
    co_await wg::Wait(0.08f);
  }
  Armor(false);
  End();
}

// --- Reltar ------------------------------------------------------------------------

wg::Sequence Attacks::Reltar3() {
  Armor(true);
  Sound(SoundClip::LongBeam, SoundSource::Special);
  Shake(0.15f, 99);
  wg::Handle<wg::GameObject> beam = Spawn(0.1f, -0.08f, "Xanh vua dai");
  WAIT_GONE(beam);
  EndShake();
  End();
}

wg::Sequence Attacks::Reltar4() {
  Armor(true);
  Sound(SoundClip::BeamRelease, SoundSource::Impact);
  Shake(0.15f, 99);
  wg::Handle<wg::GameObject> skill = Spawn(-1.88f, 0.11f, "Tim skill");
  // Overrides the size the effect was spawned with; AscRysen4 uses the same effect at its own
  // scale.
  if (skill) skill->transform().localScale = {1, 1};
  WAIT_GONE(skill);
  EndShake();
  End();
}

wg::Sequence Attacks::Reltar5() {
  Armor(true);
  Shake(0.15f, 99);
  wg::Handle<wg::GameObject> fx = Spawn(1.928f, 0.129f, "Tron xanh to Fx");
  WAIT_GONE(fx);
  // The attached effect has finished at this spot, and the detached ball takes its place there.
  SpawnDetached(1.928f, 0.129f, "Tron xanh to");
  EndShake();
  co_await wg::Wait(0.1f);
  End();
}

// --- Harrow ------------------------------------------------------------------------

wg::Sequence Attacks::Harrow3() { return Beam4("Vang vua dai", 0.23f, -0.1f, SoundClip::LongBeam); }

wg::Sequence Attacks::Harrow4() { return Beam4("Vang skill 3", 0.385f, -0.08f, SoundClip::EnergyWave); }

wg::Sequence Attacks::Harrow5() {
  Sound(SoundClip::BeamStart, SoundSource::Charge);
  UltimateOpening();
  screens_.tension = Screen("Tension Line");
  // The opening leaves the clip's speed alone, so the clip plays on to its pose before the orb
  // appears and time slows.
  WAIT_POSE;
  wg::Handle<wg::GameObject> orb = Spawn(-0.367f, -0.226f, "Xanh xoay");
  TimeScale(kSlowMotion);
  WAIT_GONE(orb);
  UltimateRelease();
  Remove(screens_.tension);
  UnlockCamera();
  Sound(SoundClip::BeamRelease, SoundSource::Charge);
  screens_.fast = Screen("Hieu ung nhanh");
  WAIT_POSE;
  AnimSpeed(1);
  wg::Handle<wg::GameObject> beam = Spawn(18.78f, -0.12f, "Xanh kill 2");
  Spawn(1.15f, -0.23f, "Tia sang xanh to");
  WAIT_GONE(beam);
  UltimateClose();
}

// Armor, sound, a long shake, one effect; ends when the effect is gone.
wg::Sequence Attacks::Beam4(const char* name, float x, float y, int clip) {
  Armor(true);
  Sound(clip, SoundSource::Special);
  Shake(0.15f, 99);
  wg::Handle<wg::GameObject> beam = Spawn(x, y, name);
  WAIT_GONE(beam);
  EndShake();
  End();
}

// --- Kairo's blue and gold forms ---------------------------------------------------

wg::Sequence Attacks::KairoBlue5() {
  // Read once, so orb, beam and glow all use the offsets of the same form: the beam, for example,
  // sits at -0.15 for gold and -0.07 otherwise.
  const bool gold = character == C::AscgKairo;
  UltimateOpening();
  screens_.tension = Screen("Tension Line");
  WAIT_POSE;
  Sound(SoundClip::BeamStart, SoundSource::Charge);
  Sound(SoundClip::BeamChargeSpark, SoundSource::Impact);
  wg::Handle<wg::GameObject> orb =
      gold ? Spawn(-0.672f, 0.079f, "Xanh xoay") : Spawn(-0.269f, -0.289f, "Xanh xoay");
  TimeScale(kSlowMotion);
  WAIT_GONE(orb);
  UltimateRelease();
  Remove(screens_.tension);
  UnlockCamera();
  Sound(SoundClip::BeamRelease, SoundSource::Charge);
  Sound(SoundClip::BeamBoom, SoundSource::Impact);
  screens_.fast = Screen("Hieu ung nhanh");
  wg::Handle<wg::GameObject> beam = Spawn(18.7f, gold ? -0.15f : -0.07f, "Xanh kill 2");
  Spawn(1.03f, gold ? -0.26f : -0.21f, "Tia sang xanh to");
  WAIT_GONE(beam);
  UltimateClose();
}

// --- Zephon ------------------------------------------------------------------------

wg::Sequence Attacks::Zephon3() {
  Armor(true);
  AnimSpeed(0);
  // A short hold on the first frames before the clip goes on and the beam appears.
  co_await wg::Wait(0.2f);
  AnimSpeed(1);
  Sound(SoundClip::LongBeam, SoundSource::Special);
  Shake(0.15f, 99);
  wg::Handle<wg::GameObject> beam =
      Spawn(-0.064f, -0.148f, character == C::AscZephon ? "Vang vua dai" : "Xanh vua dai");
  WAIT_GONE(beam);
  EndShake();
  End();
}

wg::Sequence Attacks::Zephon4() { return Beam4("Vang skill 3", -0.04f, -0.08f, SoundClip::EnergyWave); }

wg::Sequence Attacks::Zephon5() {
  Armor(true);
  wg::Handle<wg::GameObject> hole = Spawn(0.96f, 0, "Zephon hole");
  co_await wg::Wait(0.1f);
  Sound(SoundClip::HoleVortex, SoundSource::Swing);
  for (int i = 0; i < 5; ++i) {
    // Death stops further shots but still falls through to the removal of the hole and to End. A
    // full run takes 0.1 plus five times 0.15, or 0.85 seconds.
    if (hm && hm->IsDead) break;
    SpawnDetached(0.96f, 0, "Tron xanh to 2");
    co_await wg::Wait(0.15f);
  }
  // Must come before Remove, which empties the handle; afterwards it would no longer match the
  // entry in objs.
  std::erase(objs, hole);
  Remove(hole);
  End();
}

// --- Miraxo ------------------------------------------------------------------------

wg::Sequence Attacks::Miraxo3() {
  // Drops a request left over from an earlier clip, which would otherwise fire a shot at once.
  isContinue = false;
  bool hand = false;
  // The clip sets the pace: it has to call SetContinue four times, in separate frames, for the
  // loop to end.
  for (int shots = 0; shots < 4;) {
    if (GetContinue()) {
      // The flash uses the old hand and the shot the new one. On the first shot o is false and
      // hand becomes true, giving a flash at 0.494 and a shot at 1.324; the second gives 0.547 and
      // 1.489.
      const bool o = hand;
      hand = !hand;
      if (o) Spawn(0.547f, -0.178f, "Tia dan");
      else Spawn(0.494f, -0.218f, "Tia dan");
      if (hand) SpawnDetached(1.324f, -0.162f, "Dan");
      else SpawnDetached(1.489f, -0.171f, "Dan");
      Sound(SoundClip::EnergyShot, SoundSource::Swing);
      if (++shots == 4) break;
    }
    co_await wg::NextFrame();
  }
  co_await wg::Wait(0.1f);
  End();
}

wg::Sequence Attacks::Miraxo4() {
  Sound(SoundClip::EnergyWave, SoundSource::Swing);
  wg::Handle<wg::GameObject> beam =
      Spawn(-0.08f, -0.3f, character == C::AscMiraxo ? "Vang vua dai" : "Xanh vua dai");
  while (!Gone(beam)) co_await wg::NextFrame();
  // Keeps the attack going for a moment after the beam has gone.
  co_await wg::Wait(0.1f);
  End();
}

wg::Sequence Attacks::Miraxo5() {
  isContinue = false;
  for (int count = 0;;) {
    if (GetContinue()) {
      ++count;
      Sound(SoundClip::GhostWail, SoundSource::Swing);
      SpawnDetached(0.438f, 0.1634f, "Ghost");
      // The count is raised before this test, so the loop ends on the fifth ghost, and End follows
      // in the same frame.
      if (count > 4) break;
    }
    co_await wg::NextFrame();
  }
  End();
}

}  // namespace wg
