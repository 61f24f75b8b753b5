// Hair built from a style: a cap over the skull with the face cut away, plus
// curved spikes around the head centre (drawn in front) and long locks behind.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "rig.hpp"

namespace artgen {

struct Spike {
  float angle = 0;   // degrees from straight up, positive towards the back
  float length = 10;
  float width = 12;  // half width at the root, degrees
  float bend = 0;    // degrees the tip leans, positive towards the back
  float root = 11;   // radius of the root circle
};

// A curved spike as a polygon around `centre`.
Prim SpikePoly(Vec2 centre, const Spike& s);

void AddHair(const nlohmann::json& style, const Figure& fig, std::vector<Part>* out);

}  // namespace artgen
