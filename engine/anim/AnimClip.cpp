/*
 * Turns playback time into what a clip shows and fires: a frame index, the events crossed and
 * blended key values. State time keeps growing across loops; LocalTime folds it into one pass for
 * FrameAt, while CollectEvents works on the unfolded time so that each pass has its own events.
 * The time comparisons for frames and events share the slack Time::kEpsilon, so rounding does not
 * delay a boundary by a frame.
 */
#include "engine/anim/AnimClip.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"

namespace wg {
namespace {
constexpr long kMaxLoopsPerAdvance = 64;
}  // namespace

// An index past the end gives the total of all durations, which ComputeLength relies on.
float AnimClip::FrameStart(int index) const {
  float t = 0;
  const int n = std::min(index, static_cast<int>(frames.size()));
  for (int i = 0; i < n; ++i) t += frames[static_cast<size_t>(i)].duration;
  return t;
}

// A boundary belongs to the next frame: with two 0.1 s frames, 0.1 gives index 1. Times past the
// end keep the last frame.
int AnimClip::FrameAt(double localTime) const {
  if (frames.empty()) return -1;
  double end = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    end += frames[i].duration;
    if (localTime + Time::kEpsilon < end) return static_cast<int>(i);
  }
  return static_cast<int>(frames.size()) - 1;
}

double AnimClip::LocalTime(double stateTime, bool looping) const {
  if (length <= 0) return 0;
  if (!looping) return std::min(stateTime, static_cast<double>(length));
  // A time within the slack below the clip's end wraps to the start; taking the slack off again
  // can leave a tiny negative, which becomes 0.
  double t = std::fmod(stateTime + Time::kEpsilon, static_cast<double>(length)) - Time::kEpsilon;
  return t < 0 ? 0 : t;
}

void AnimClip::CollectEvents(double from, double to, bool inclusive, bool looping,
                             std::vector<AnimEventHit>& out) const {
  if (events.empty() || to < from) return;
  // Shifted by the slack so an event at 0.2 s fires on the twelfth 1/60 s frame, once.
  const double lo = from + Time::kEpsilon, hi = to + Time::kEpsilon;
  auto inside = [&](double t) { return (inclusive ? t + 2 * Time::kEpsilon >= lo : t > lo) && t <= hi; };
  if (!looping || length <= 0) {
    for (const AnimEvent& e : events)
      if (inside(e.time)) out.push_back({e.time, &e});
    return;
  }
  const double len = length;
  // With length 1 and a step from 0.9 to 1.2, passes 0 and 1 are tried; an event at 0.1 fires
  // once, as 1.1.
  const long last = static_cast<long>(std::floor(hi / len));
  long first = std::max(0L, static_cast<long>(std::floor((from - Time::kEpsilon) / len)));
  first = std::max(first, last - kMaxLoopsPerAdvance);  // a huge step fires the latest passes only
  for (long k = first; k <= last; ++k)
    for (const AnimEvent& e : events) {
      const double t = e.time + static_cast<double>(k) * len;
      if (inside(t)) out.push_back({t, &e});
    }
}

float AnimClip::ComputeLength() const {
  float len = FrameStart(static_cast<int>(frames.size()));
  if (!scale.empty()) len = std::max(len, scale.back().time);
  if (!color.empty()) len = std::max(len, color.back().time);
  return len;
}

namespace {

Vec2 Mix(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Keys must be in time order. Values hold before the first key and after the last; between keys at
// 0 and 0.5, t = 0.25 blends halfway.
template <class T>
T Sample(const std::vector<AnimKey<T>>& keys, float t) {
  if (keys.empty()) return T{};
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    const float span = keys[i].time - keys[i - 1].time;
    return span <= 0 ? keys[i].value : Mix(keys[i - 1].value, keys[i].value, (t - keys[i - 1].time) / span);
  }
  return keys.back().value;
}

}  // namespace

Vec2 SampleKeys(const std::vector<AnimKey<Vec2>>& keys, float t) { return Sample(keys, t); }
Color SampleKeys(const std::vector<AnimKey<Color>>& keys, float t) { return Sample(keys, t); }

}  // namespace wg
