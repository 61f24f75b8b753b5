/*
 * Null-tolerant helpers that find components by name, call their operations and spawn effects.
 * SpawnEffect gets its template through EffectTemplate, then copies it into the scene.
 */
#include "game/enemies/EnemyLinks.h"

#include "engine/assets/Templates.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "game/level/Effects.h"

namespace wg::enemy_links {

wg::Component* ComponentNamed(const wg::GameObject* go, std::string_view typeName) {
  return go ? go->GetComponentByName(typeName) : nullptr;
}

bool Call(wg::Component* c, std::string_view op) { return c && c->CallOperation(op); }

const wg::GameObject* EffectTemplate(const std::string& name) {
  if (name.empty()) return nullptr;
  // When a cache exists its answer is final: a name it lacks is not tried in the folder.
  if (Effects* cache = Effects::Instance.Get()) return cache->GetEffectByName(name);
  return wg::Templates::Load("Effects/" + name);
}

wg::GameObject* SpawnEffect(wg::Scene* scene, const std::string& name, wg::Vec2 world,
                            wg::GameObject* parent) {
  const wg::GameObject* t = EffectTemplate(name);
  if (!scene || !t) return nullptr;
  wg::GameObject* copy = scene->Instantiate(*t, world, 0);
  // Attached after being placed; `true` keeps the world position, so the effect stays at the hit
  // point and then moves with the parent.
  if (copy && parent) copy->SetParent(parent, true);
  return copy;
}

bool BeingDestroyed(const wg::GameObject* go) {
  // Starts at the object itself and climbs to the root; a null object gives false.
  for (const wg::GameObject* g = go; g; g = g->Parent())
    if (g->IsDestroyed()) return true;
  return false;
}

}  // namespace wg::enemy_links
