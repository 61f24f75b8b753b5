#pragma once
// Project-wide physics data: gravity, layer names and which layers meet. Read from
// assets/physics.json; until then every layer meets every other. Kept in the engine context.
#include <cstdint>
#include <string>

#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Math.h"

namespace wg {

// How colliders on two layers treat each other.
enum class LayerContact : uint8_t {
  Full,          // solid colliders push each other; triggers fire
  TriggersOnly,  // solid colliders pass through each other; triggers still fire
  None,          // never meet
};

class PhysicsSettings {
 public:
  static constexpr const char* kFile = "physics.json";

  // Reads physics.json through AssetPaths and sets the layer names. Reports problems
  // through the log and returns false; the settings are then the defaults.
  static bool Load();
  // Same from a JSON text (`where` names it in messages).
  static bool LoadText(const std::string& text, const std::string& where);
  // Every layer meets every other; gravity (0, -9.81).
  static void Reset();

  static Vec2 Gravity() { return S().gravity; }
  static void SetGravity(Vec2 g) { S().gravity = g; }

  static void SetLayerContact(int layerA, int layerB, LayerContact contact);
  static LayerContact GetLayerContact(int layerA, int layerB);
  // True when fixtures on these layers may touch; `sensor` when either is a trigger.
  static bool Meet(int layerA, int layerB, bool sensor) {
    if (!Valid(layerA) || !Valid(layerB)) return false;
    const State& s = S();
    const uint32_t* masks = sensor ? s.triggerMask : s.solidMask;
    return (masks[layerA] >> layerB) & 1u;
  }

 private:
  static bool Valid(int layer) { return layer >= 0 && layer < 32; }
  struct State {
    Vec2 gravity{0, -9.81f};
    uint32_t solidMask[32];
    uint32_t triggerMask[32];
    State();
  };
  static State& S() { return EngineContext::Current().Get<State>(); }
};

}  // namespace wg
