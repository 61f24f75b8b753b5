#pragma once
// A sound clip: a WAV file under sounds/ (generated at build time or shipped in assets/),
// known by its name ("jump" is sounds/jump.wav). Clips are loaded once and shared.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/WavInfo.h"

namespace wg {

class AudioClip {
 public:
  std::string name;
  std::filesystem::path path;
  WavInfo info;

  float Length() const { return info.Length(); }

  // Samples converted for the sound device, loaded by the device on first play.
  mutable std::shared_ptr<void> deviceData;
  mutable bool deviceLoadFailed = false;
};

using ClipRef = std::shared_ptr<const AudioClip>;

class AudioClips {
 public:
  // The clip called `name`, or null when there is no such WAV (warned once per name).
  static ClipRef Get(const std::string& name);
  // Forgets every clip (tests; asset roots changed). Sources keep the clips they hold.
  static void Clear();
  // Drops the device's copies of the samples (the device closed).
  static void ForgetDeviceData();
};

}  // namespace wg
