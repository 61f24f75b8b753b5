#pragma once
// The live side of a controller: parameter values, the current state and its time.
// Knows nothing of scene objects; the Animator component drives it and delivers events.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace wg {

// The stretch of state time covered by one advance.
struct AnimWindow {
  double from = 0, to = 0;
  bool inclusive = false;  // the first advance after entering a state includes `from`
};

class AnimStateMachine {
 public:
  // Installs a controller and resets to its default state and default parameters.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }
  const std::shared_ptr<const AnimatorController>& SharedController() const { return controller_; }
  void Reset();

  // Enters `state` at `normalizedTime`; a state already playing continues when no time is given.
  void Play(int state, const double* normalizedTime);

  int Parameter(std::string_view name, AnimParamType type) const;
  AnimValue& Value(int parameter) { return values_[static_cast<size_t>(parameter)]; }
  const AnimValue& Value(int parameter) const { return values_[static_cast<size_t>(parameter)]; }

  // Takes at most one transition, then keeps going while it lands on hub states.
  void TakeTransitions();
  // Only when the current state is a hub (a call just played one).
  void ResolveHub();
  // Moves state time on by `delta` (>= 0) and reports the stretch covered.
  AnimWindow Advance(double delta);
  // Holds playback at `time` (a clip call froze the animator there).
  void HoldAt(double time);

  int State() const { return state_; }
  const AnimState* CurrentState() const;
  const AnimClip* CurrentClip() const;
  double StateTime() const { return time_; }
  double NormalizedTime() const;
  bool Looping() const;
  // The state's own rate: its speed times its speed parameter.
  float StateSpeed() const;
  // Changes whenever a state is entered or the controller changes.
  uint32_t Epoch() const { return epoch_; }

 private:
  const AnimTransition* FindTransition() const;
  bool Holds(const AnimCondition& c) const;
  bool ConditionsHold(const AnimTransition& t) const;
  bool ExitTimeReached(const AnimTransition& t) const;
  void Take(const AnimTransition& t);
  void Enter(int state, double time);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<AnimValue> values_;
  int state_ = -1;
  double time_ = 0;
  bool fresh_ = true;  // no advance since the state was entered
  AnimWindow last_;    // the latest advance, for exit times of looping states
  bool advanced_ = false;
  uint32_t epoch_ = 0;
};

}  // namespace wg
