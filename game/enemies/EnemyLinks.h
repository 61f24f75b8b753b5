#pragma once
// How the enemy components reach collaborators that may be missing or not written yet:
// the skill and gem-carrier components, the effect cache.
// Each one does nothing when its partner is absent.
#include <string>
#include <string_view>

#include "engine/runtime/Math.h"

namespace wg {

class Component;
class GameObject;
class Scene;

namespace enemy_links {

// The component of that registered type name on `go`, or null.
wg::Component* ComponentNamed(const wg::GameObject* go, std::string_view typeName);

// Calls an operation of `c` by name; false when `c` is null or has none of that name.
bool Call(wg::Component* c, std::string_view op);

// The effect template of that name: the level's effect cache, or the "Effects/" folder
// when the level has none. Null for an unknown or empty name.
const wg::GameObject* EffectTemplate(const std::string& name);

// A copy of the named effect at a world point (identity rotation), under `parent` keeping
// that world point; null when the name is unknown or there is no scene.
wg::GameObject* SpawnEffect(wg::Scene* scene, const std::string& name, wg::Vec2 world,
                            wg::GameObject* parent = nullptr);

// True while `go` or one of its parents waits to be destroyed (or a scene is unloading).
bool BeingDestroyed(const wg::GameObject* go);

}  // namespace enemy_links

}  // namespace wg
