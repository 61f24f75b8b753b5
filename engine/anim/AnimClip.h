#pragma once
// A clip: atlas frames with their durations, clip calls at times, and optional
// property tracks (local scale, sprite colour) for labels that pulse.
#include <string>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/runtime/Operation.h"

namespace wg {

struct AnimFrame {
  std::string atlas;
  std::string name;      // frame name inside the atlas, "Idle/0"
  float duration = 0.1f;  // seconds
};

// A clip call: operation `call` with `arg` on the animator's object when playback reaches `time`.
struct AnimEvent {
  float time = 0;
  std::string call;
  OpArg arg;
};

// An event reached during one advance, at state time `time`.
struct AnimEventHit {
  double time = 0;
  const AnimEvent* event = nullptr;
};

template <class T>
struct AnimKey {
  float time = 0;
  T value{};
};

struct AnimClip {
  std::string name;
  std::vector<AnimFrame> frames;
  std::vector<AnimEvent> events;  // sorted by time
  std::vector<AnimKey<Vec2>> scale;
  std::vector<AnimKey<Color>> color;
  bool loop = false;  // the default for states that play this clip
  float length = 0;  // seconds; > 0 for every loaded clip

  // Start time of frame `index` (clamped to the frame list).
  float FrameStart(int index) const;
  // Frame shown at `localTime` in [0, length]; -1 when the clip has no frames.
  int FrameAt(double localTime) const;
  // Playback time inside one pass of the clip: wraps when looping, holds the end otherwise.
  double LocalTime(double stateTime, bool looping) const;
  // Events whose time lies in (from, to] of state time ([from, to] when `inclusive`, the
  // first advance after entering a state), in time order; a looping clip repeats them.
  void CollectEvents(double from, double to, bool inclusive, bool looping,
                     std::vector<AnimEventHit>& out) const;
  // Sum of frame durations and the last key time, whichever is larger.
  float ComputeLength() const;
};

Vec2 SampleKeys(const std::vector<AnimKey<Vec2>>& keys, float t);
Color SampleKeys(const std::vector<AnimKey<Color>>& keys, float t);

}  // namespace wg
