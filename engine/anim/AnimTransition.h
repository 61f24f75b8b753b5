#pragma once
// Transitions between states: conditions on parameters and an optional exit time.
#include <vector>

namespace wg {

enum class AnimConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

struct AnimCondition {
  int parameter = -1;  // index into the controller's parameters
  AnimConditionMode mode = AnimConditionMode::If;
  float threshold = 0;  // floats and ints; ints compare exactly
};

struct AnimTransition {
  int to = -1;  // index of the target state
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;  // normalised time of the source state
  // Any-state transitions only: fire even when the target is already playing (restarts it).
  bool toSelf = false;
};

}  // namespace wg
