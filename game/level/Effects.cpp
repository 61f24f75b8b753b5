/*
 * Finds effect templates by object name in a cache first, then by file name in the effects folder.
 * LoadCacheEffect fills the cache, and both routes share GetObjInResource, which vets the name
 * before loading.
 */
#include "game/level/Effects.h"

#include <algorithm>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/Templates.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"

namespace wg {

WG_REGISTER_COMPONENT(Effects);

namespace {
constexpr const char* kFolder = "Effects/";
}

void Effects::Awake() { Instance = this; }

const wg::GameObject* Effects::GetEffectByName(const std::string& _name) {
  // Entries whose template is gone are skipped; the earliest loaded match wins.
  for (const auto& e : _Effects)
    if (e && e->name == _name) return e.Get();
  return GetObjInResource(_name);
}

void Effects::LoadCacheEffect(const std::string& _name) {
  const wg::GameObject* t = GetObjInResource(_name);
  if (!t) return;
  wg::Handle<const wg::GameObject> h(t);
  if (std::find(_Effects.begin(), _Effects.end(), h) == _Effects.end()) _Effects.push_back(h);
}

const wg::GameObject* Effects::GetObjInResource(const std::string& _name) {
  if (_name.empty()) return nullptr;
  // Checked before the name is joined to the folder, so a refused name never reaches the loader.
  if (!wg::AssetPaths::IsSafeName(_name)) {
    wg::LogWarning("effect name \"" + _name + "\" refused: it leaves the " + kFolder + " folder");
    return nullptr;
  }
  return wg::Templates::Load(kFolder + _name);
}

}  // namespace wg
