#pragma once
// Typed parameters of an animation state machine, with their defaults.
#include <string>

namespace wg {

enum class AnimParamType { Float, Int, Bool, Trigger };

const char* AnimParamTypeName(AnimParamType t);

// A parameter's value; only the member of its type is used.
struct AnimValue {
  float f = 0;
  int i = 0;
  bool b = false;  // bools and triggers
};

struct AnimParameter {
  std::string name;
  AnimParamType type = AnimParamType::Float;
  AnimValue defaultValue;
};

}  // namespace wg
