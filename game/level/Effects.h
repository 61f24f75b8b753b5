#pragma once
// The level's cache of effect templates: scene-object templates stored under "Effects/"
// and found by name. Callers copy the template they get at a point.
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/ContextHandle.h"

namespace wg {

class GameObject;

class Effects : public wg::Component {
  WG_COMPONENT(Effects)
 public:
  // The most recently created one; empty once its scene is gone.
  static constexpr wg::ContextHandle<Effects> Instance{};

  // Templates loaded ahead, each once; looked up by object name.
  std::vector<wg::Handle<const wg::GameObject>> _Effects;

  // The cached template of that name, else the one under "Effects/" (not cached);
  // nullptr when there is none.
  const wg::GameObject* GetEffectByName(const std::string& _name);
  // Adds the template under "Effects/" to the cache, once; unknown names are skipped.
  void LoadCacheEffect(const std::string& _name);
  // The template "Effects/<_name>"; nullptr for an empty or unknown name, or one that
  // would leave the folder.
  const wg::GameObject* GetObjInResource(const std::string& _name);

  void Awake() override;
};

}  // namespace wg
