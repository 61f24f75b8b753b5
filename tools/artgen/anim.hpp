// Keyframed poses per animation state, sampled into one pose per frame.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "rig.hpp"

namespace artgen {

struct PoseKey {
  float t = 0;  // 0..1 through the state
  std::map<std::string, float> angles;
  bool has_root = false;
  Vec2 root_offset;
  float root_rot = 0;
  std::string face;
  float alpha = -1;  // < 0: not set
  Color tint{1, 1, 1, 1};
  float tint_amt = -1;
  struct Light {
    std::string bone;
    Vec2 at;
    float r = 0;
    std::string color;
  };
  std::vector<Light> lights;
};

struct Wave {
  std::string bone;
  float amp = 0, cycles = 1, phase = 0;
};

struct Track {
  std::string name;
  int frames = 1;
  std::vector<int> durations;  // ms per frame
  bool loop = true;
  bool plant = false;          // keep the feet on the ground line
  PoseKey base;                // fallback values for every key
  std::vector<PoseKey> keys;   // sorted by t
  std::vector<Wave> waves;
  std::vector<std::string> raise;  // bones drawn in front of the body in this state
};

struct Rig {
  Skeleton skeleton;
  std::vector<std::pair<int, Vec2>> contacts;  // sole points for planting
  float ground = 0;
  int frame_w = 128, frame_h = 128;
  Vec2 origin{64, 64};  // where the rest-space origin lands in a frame
};

Pose SampleTrack(const Track& track, const Rig& rig, int frame);
int FrameDuration(const Track& track, int frame);

}  // namespace artgen
