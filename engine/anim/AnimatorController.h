#pragma once
// An animation state machine's data: parameters, clips, states and transitions. Loaded
// from assets/anim/<name>.json once and shared by every animator that uses it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimClip.h"
#include "engine/anim/AnimParameter.h"
#include "engine/anim/AnimTransition.h"

namespace wg {

struct AnimState {
  std::string name;
  int hash = 0;   // AnimStateHash(name)
  int clip = -1;  // index into clips; -1 is a hub that passes straight through
  float speed = 1;
  int speedParameter = -1;  // float parameter multiplying `speed`, or -1
  bool loop = false;
  std::vector<AnimTransition> transitions;

  bool IsHub() const { return clip < 0; }
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimParameter> parameters;
  std::vector<AnimClip> clips;
  std::vector<AnimState> states;
  std::vector<AnimTransition> anyState;  // checked before the current state's own
  int defaultState = 0;

  int FindState(std::string_view stateName) const;
  int FindStateByHash(int hash) const;
  int FindParameter(std::string_view paramName) const;
  const AnimClip* ClipOf(int state) const;

  // Cached by name: "Heroes/AscKairo" reads anim/Heroes/AscKairo.json through AssetPaths.
  // A missing or bad file is logged once (file, JSON path, what was expected) and gives null.
  static std::shared_ptr<const AnimatorController> Load(const std::string& controllerName);
  // Builds one from JSON text; throws AssetError naming `file` and the JSON path.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& file);
  // Reads a file; throws AssetError.
  static std::shared_ptr<const AnimatorController> ReadFile(const std::string& path);
  // Forgets every cached controller (tests, hot reload); atlases are the render module's.
  static void ClearCache();
};

}  // namespace wg
