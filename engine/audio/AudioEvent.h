#pragma once
// One entry of the backend's record of what played where (tests and replays read it).
#include <cstdint>
#include <string>

namespace wg {

struct AudioEvent {
  enum class Kind { Play, Stop, End };  // End: a non-looping clip reached its end
  Kind kind = Kind::Play;
  uint64_t frame = 0;   // Time::FrameCount() when it happened
  std::string object;   // name of the source's object
  int source = 0;       // index of the source among its object's audio sources
  std::string clip;
  bool loop = false;
  float volume = 1;     // the source's own volume, before the master volume
  float time = 0;       // playback position: where a play started, where a stop cut in
};

}  // namespace wg
