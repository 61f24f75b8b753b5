#pragma once
// The listener's master volume: scales every source. A scene load mutes it; the next
// scene's sound objects bring it back.

namespace wg {

class AudioListener {
 public:
  // Clamped to 0..1; applies at once to everything playing.
  static void SetMasterVolume(float volume);
  static float MasterVolume();
};

}  // namespace wg
