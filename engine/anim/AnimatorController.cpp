/*
 * Answers lookups into a controller's lists by linear search, giving the index of the first match
 * or -1. States refer to clips by index as well, and ClipOf turns that into a pointer, or null for
 * a hub.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimHash.h"

namespace wg {

// ParamType in the JSON reader matches file text against these words, so changing one changes the
// file format.
const char* AnimParamTypeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Float: return "float";
    case AnimParamType::Int: return "int";
    case AnimParamType::Bool: return "bool";
    case AnimParamType::Trigger: return "trigger";
  }
  return "?";
}

int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindStateByHash(int hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view paramName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == paramName) return static_cast<int>(i);
  return -1;
}

const AnimClip* AnimatorController::ClipOf(int state) const {
  // Accepts -1, the value for no current state.
  if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
  const int c = states[static_cast<size_t>(state)].clip;
  return c < 0 ? nullptr : &clips[static_cast<size_t>(c)];
}

}  // namespace wg
