/*
 * Runs one current state of a shared, read-only controller, with its own parameter values and
 * clock. Advance moves the clock and records the window it covered; TakeTransitions then tests
 * conditions and exit times against that window, so it belongs after Advance. Each state change
 * goes through Enter, which restarts the window and raises the epoch.
 */
#include "engine/anim/AnimStateMachine.h"

#include <cmath>

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace wg {
namespace {
// Hubs chained into hubs; more than this is a loop in the data.
constexpr int kMaxHops = 16;
}  // namespace

void AnimStateMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Reset();
}

void AnimStateMachine::Reset() {
  // Values are stored in the controller's parameter order, so one index serves both lists.
  values_.clear();
  state_ = -1;
  // Raised even when no controller is left, and raised again by Enter, so the epoch tells that
  // something changed, not how many times.
  ++epoch_;
  if (!controller_) return;
  for (const AnimParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
  if (!controller_->states.empty()) Enter(controller_->defaultState, 0);
}

// An invalid index is ignored, and so is the current state unless a time is given, which restarts
// it there. A normalized time of 0.5 in a 2 s clip starts at 1 s; negatives start at 0.
void AnimStateMachine::Play(int state, const double* normalizedTime) {
  if (!controller_ || state < 0 || state >= static_cast<int>(controller_->states.size())) return;
  if (state == state_ && !normalizedTime) return;
  const AnimClip* clip = controller_->ClipOf(state);
  const double t = normalizedTime && clip ? std::max(0.0, *normalizedTime) * clip->length : 0.0;
  Enter(state, t);
}

int AnimStateMachine::Parameter(std::string_view name, AnimParamType type) const {
  if (!controller_) return -1;
  const int p = controller_->FindParameter(name);
  if (p < 0 || controller_->parameters[static_cast<size_t>(p)].type != type) return -1;
  return p;
}

const AnimState* AnimStateMachine::CurrentState() const {
  if (!controller_ || state_ < 0) return nullptr;
  return &controller_->states[static_cast<size_t>(state_)];
}

const AnimClip* AnimStateMachine::CurrentClip() const {
  return controller_ ? controller_->ClipOf(state_) : nullptr;
}

// Not wrapped: 2.5 s into a looping 1 s clip gives 2.5.
double AnimStateMachine::NormalizedTime() const {
  const AnimClip* clip = CurrentClip();
  return clip && clip->length > 0 ? time_ / clip->length : 0.0;
}

bool AnimStateMachine::Looping() const {
  const AnimState* s = CurrentState();
  return s && s->loop;
}

// A negative product becomes 0, so a parameter can stop playback but not reverse it.
float AnimStateMachine::StateSpeed() const {
  const AnimState* s = CurrentState();
  if (!s) return 0;
  float v = s->speed;
  if (s->speedParameter >= 0) v *= Value(s->speedParameter).f;
  return v > 0 ? v : 0;
}

// --- transitions -----------------------------------------------------------------

bool AnimStateMachine::Holds(const AnimCondition& c) const {
  const AnimValue& v = Value(c.parameter);
  const bool isInt = controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimParamType::Int;
  const float x = isInt ? static_cast<float>(v.i) : v.f;
  switch (c.mode) {
    case AnimConditionMode::Greater: return x > c.threshold;
    case AnimConditionMode::Less: return x < c.threshold;
    case AnimConditionMode::Equals: return x == c.threshold;
    case AnimConditionMode::NotEqual: return x != c.threshold;
    case AnimConditionMode::If: return v.b;
    case AnimConditionMode::IfNot: return !v.b;
  }
  return false;
}

// An empty list holds, which lets a transition depend on its exit time alone.
bool AnimStateMachine::ConditionsHold(const AnimTransition& t) const {
  for (const AnimCondition& c : t.conditions)
    if (!Holds(c)) return false;
  return true;
}

bool AnimStateMachine::ExitTimeReached(const AnimTransition& t) const {
  const AnimClip* clip = CurrentClip();
  if (!clip) return false;
  const double len = clip->length;
  const double point = t.exitTime * len;
  // Without looping, the test stays true once the point is passed.
  if (!Looping()) return time_ + Time::kEpsilon >= point;
  // A looping state passes its exit point once per loop: only the latest advance counts.
  if (!advanced_) return false;
  const double lo = last_.from + Time::kEpsilon, hi = last_.to + Time::kEpsilon;
  // Starts at the first pass whose exit point could lie in the window. With length 1 and exit time
  // 0.75, a step from 1.7 to 1.8 gives k = 1 and the point 1.75, a hit; the next step to 1.9 looks
  // at 2.75 and misses.
  double k = std::max(0.0, std::ceil((lo - 2 * Time::kEpsilon - point) / len));
  for (; point + k * len <= hi; k += 1) {
    const double p = point + k * len;
    if (p > lo || (last_.inclusive && p + 2 * Time::kEpsilon >= lo)) return true;
  }
  return false;
}

// Any-state transitions come before the state's own, and within each list the first match wins.
// Exit times are checked only for the state's own.
const AnimTransition* AnimStateMachine::FindTransition() const {
  for (const AnimTransition& t : controller_->anyState) {
    if (t.to == state_ && !t.toSelf) continue;
    if (ConditionsHold(t)) return &t;
  }
  const AnimState* s = CurrentState();
  if (!s) return nullptr;
  for (const AnimTransition& t : s->transitions) {
    if (t.hasExitTime && !ExitTimeReached(t)) continue;
    if (ConditionsHold(t)) return &t;
  }
  return nullptr;
}

// Clears only the triggers this transition tested; others stay set for later. A trigger left set
// here could fire again on the next hop.
void AnimStateMachine::Take(const AnimTransition& t) {
  for (const AnimCondition& c : t.conditions)
    if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimParamType::Trigger)
      Value(c.parameter).b = false;
  Enter(t.to, 0);
}

void AnimStateMachine::TakeTransitions() {
  if (!controller_ || state_ < 0) return;
  // Keeps going while it lands on hubs, so a chain of them resolves in one call. After 16 hops it
  // warns and stays on the hub it reached.
  for (int hop = 0; hop < kMaxHops; ++hop) {
    const AnimTransition* t = FindTransition();
    if (!t) return;
    Take(*t);
    if (!CurrentState()->IsHub()) return;
  }
  LogWarning("animation controller " + controller_->name + ": hub states loop back to \"" +
             CurrentState()->name + "\"");
}

// Reset and Play enter a state without following its transitions, so a hub entered that way stays
// current until its transitions are taken.
void AnimStateMachine::ResolveHub() {
  if (CurrentState() && CurrentState()->IsHub()) TakeTransitions();
}

// --- time ------------------------------------------------------------------------

void AnimStateMachine::Enter(int state, double time) {
  state_ = state;
  time_ = time;
  // Makes the next window include its start, so an event at time 0 is not lost.
  fresh_ = true;
  advanced_ = false;
  // The old state's window must not satisfy an exit time in the new one.
  last_ = {};
  ++epoch_;
}

// With no clip or no positive delta the clock stands still and fresh_ survives, so the first real
// step still includes its start.
AnimWindow AnimStateMachine::Advance(double delta) {
  AnimWindow w{time_, time_, fresh_};
  advanced_ = delta > 0 && CurrentClip();
  if (!advanced_) {
    last_ = {};
    return w;
  }
  time_ += delta;
  w.to = time_;
  fresh_ = false;
  last_ = w;
  return w;
}

void AnimStateMachine::HoldAt(double time) {
  time_ = time;
  // The window's end moves too, so exit points beyond the held time do not count as passed.
  last_.to = time;
}

}  // namespace wg
