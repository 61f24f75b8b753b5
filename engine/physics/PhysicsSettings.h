#pragma once
// Project-wide physics data: gravity, layer names and which layers meet. Read from
// assets/physics.json; until then every layer meets every other.
#include <cstdint>
#include <string>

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

  static Vec2 Gravity() { return gravity_; }
  static void SetGravity(Vec2 g) { gravity_ = g; }

  static void SetLayerContact(int layerA, int layerB, LayerContact contact);
  static LayerContact GetLayerContact(int layerA, int layerB);
  // True when fixtures on these layers may touch; `sensor` when either is a trigger.
  static bool Meet(int layerA, int layerB, bool sensor) {
    if (!Valid(layerA) || !Valid(layerB)) return false;
    const uint32_t* masks = sensor ? triggerMask_ : solidMask_;
    return (masks[layerA] >> layerB) & 1u;
  }

 private:
  static bool Valid(int layer) { return layer >= 0 && layer < 32; }
  static inline Vec2 gravity_{0, -9.81f};
  static inline uint32_t solidMask_[32] = {
      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
  static inline uint32_t triggerMask_[32] = {
      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
};

}  // namespace wg
