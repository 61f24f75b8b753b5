#pragma once
// Plays one clip at a time on its object. Play() starts the clip from the beginning and
// cuts off whatever the source was playing. Audio ignores the game time scale, and
// deactivating the object (or disabling the source) stops it.
//
// Fields: "clip" (a clip name, see AudioClips), "loop", "volume" (0..1), "playOnAwake"
// (play when enabled), "mute" (plays on at volume 0).
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEvent.h"
#include "engine/runtime/Component.h"

namespace wg {

class AudioSource : public Component {
  WG_COMPONENT(AudioSource)
 public:
  bool playOnAwake = false;

  ~AudioSource() override;

  // Does nothing on an inactive object, a disabled source or a missing clip.
  void Play();
  void Stop();
  bool IsPlaying() const;

  // Playback position in seconds. Set while playing, it seeks; set while stopped, it is
  // where the next Play() starts (once). A position outside the clip means its start.
  float GetTime() const;
  void SetTime(float seconds);

  const std::string& GetClipName() const { return clip_; }
  ClipRef GetClip() const;
  // Changing to another clip stops the source.
  void SetClip(const std::string& name);
  void SetClip(const ClipRef& clip);

  float GetVolume() const { return volume_; }
  void SetVolume(float volume);
  bool IsLooping() const { return loop_; }
  // Cleared while playing: the sound runs on to the end of the clip, then stops.
  void SetLoop(bool loop);
  bool IsMuted() const { return mute_; }
  void SetMute(bool mute);

  // Position among the audio sources of its object, from 0.
  int IndexOnObject() const;

  // The audio system, at the end of each frame: a non-looping sound that has reached the
  // end of its clip stops.
  void CheckEnd();

  void Fields(FieldList& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanPlay() const;
  bool Ended(double now) const;
  float Position(double now) const;
  float Gain() const { return mute_ ? 0.0f : volume_; }
  float StartWithin(float seconds) const;
  void Begin(float offset);
  void RestartVoice();
  void Halt();
  void Record(AudioEvent::Kind kind, float time) const;

  std::string clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;

  mutable ClipRef resolved_;
  bool playing_ = false;
  double startClock_ = 0;  // backend clock when the position was startOffset_
  float startOffset_ = 0;
  float pendingTime_ = 0;  // where the next Play starts
  int voice_ = -1;         // device channel
  bool dumpPlaying_ = false;
  float dumpTime_ = 0;
};

}  // namespace wg
