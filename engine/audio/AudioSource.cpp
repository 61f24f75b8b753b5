/*
 * Runs one clip on a time line of its own: the position is startOffset_ plus the backend clock
 * time since startClock_. Whether a sound plays and when it ends follow from that sum, not from
 * the device, so they work the same when voice_ is -1. Play and Stop change the state and record
 * events; Begin also registers the source with the scene's AudioSystem, which calls CheckEnd each
 * frame to finish sounds that ran out. Whatever moves the position or changes looping must set
 * both anchor values together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

namespace wg {

WG_REGISTER_COMPONENT(AudioSource);

namespace {
float Unit(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN counts as 0
}  // namespace

AudioSource::~AudioSource() {
  // Stops the voice directly and not through Stop, so destruction records no event.
  if (voice_ >= 0) AudioBackend::StopVoice(voice_);
}

void AudioSource::Fields(FieldList& f) {
  f("clip", clip_);
  f("loop", loop_);
  f("volume", volume_);
  f("playOnAwake", playOnAwake);
  f("mute", mute_);
  if (f.Purpose() == FieldPurpose::Dump) {
    // Computed for dumps alone; other purposes see just the five settings above.
    dumpPlaying_ = IsPlaying();
    dumpTime_ = GetTime();
    f("isPlaying", dumpPlaying_);
    f("time", dumpTime_);
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// --- playing -------------------------------------------------------------------

bool AudioSource::CanPlay() const { return scene() != nullptr && IsActiveAndEnabled(); }

void AudioSource::Play() {
  if (!CanPlay()) return;
  ClipRef clip = GetClip();
  // Read and cleared before the clip check, so a pending time is used up even when there is no
  // clip. In a 1 s clip 0.4 starts at 0.4, but 1.0 starts at 0.
  const float start = StartWithin(pendingTime_);
  pendingTime_ = 0;
  // Cutting off the old sound this way records no Stop; the log shows just the new Play.
  if (playing_) Halt();
  if (!clip) return;
  Begin(start);
  Record(AudioEvent::Kind::Play, start);
}

void AudioSource::Begin(float offset) {
  playing_ = true;
  startOffset_ = offset;
  startClock_ = AudioBackend::Now();
  RestartVoice();
  scene()->System<AudioSystem>().Add(this);
}

void AudioSource::RestartVoice() {
  if (voice_ >= 0) AudioBackend::StopVoice(voice_);
  voice_ = -1;
  if (ClipRef clip = GetClip()) voice_ = AudioBackend::StartVoice(*clip, startOffset_, loop_, Gain());
}

void AudioSource::Halt() {
  if (voice_ >= 0) AudioBackend::StopVoice(voice_);
  voice_ = -1;
  playing_ = false;
}

void AudioSource::Stop() {
  pendingTime_ = 0;
  if (!playing_) return;
  const double now = AudioBackend::Now();
  // A Stop that comes after the clip ran out, but before CheckEnd saw it, is logged as End.
  const bool ended = Ended(now);
  const float at = Position(now);
  Halt();
  Record(ended ? AudioEvent::Kind::End : AudioEvent::Kind::Stop, at);
}

void AudioSource::CheckEnd() {
  if (!playing_ || !Ended(AudioBackend::Now())) return;
  Halt();
  ClipRef clip = GetClip();
  Record(AudioEvent::Kind::End, clip ? clip->Length() : 0.0f);
}

bool AudioSource::IsPlaying() const { return playing_ && !Ended(AudioBackend::Now()); }

// --- position --------------------------------------------------------------------

bool AudioSource::Ended(double now) const {
  ClipRef clip = GetClip();
  const double length = clip ? clip->Length() : 0.0;
  if (length <= 0) return true;
  if (loop_) return false;
  // A 0.5 s clip started at offset 0.2 on clock 10 ends at about 10.3. The epsilon lets summed
  // frame times that fall just short of the length still count as the end.
  return startOffset_ + (now - startClock_) + Time::kEpsilon >= length;
}

float AudioSource::Position(double now) const {
  ClipRef clip = GetClip();
  const double length = clip ? clip->Length() : 0.0;
  if (length <= 0) return 0;
  const double t = startOffset_ + (now - startClock_);
  // A looping 0.5 s clip started at 0.25 is, after 1.5 s, at fmod(1.75, 0.5) = 0.25.
  return static_cast<float>(loop_ ? std::fmod(t, length) : std::min(t, length));
}

float AudioSource::StartWithin(float seconds) const {
  ClipRef clip = GetClip();
  if (!clip || !(seconds > 0) || seconds >= clip->Length()) return 0;
  return seconds;
}

float AudioSource::GetTime() const {
  const double now = AudioBackend::Now();
  if (playing_ && !Ended(now)) return Position(now);
  return pendingTime_;
}

void AudioSource::SetTime(float seconds) {
  // Finishes a sound that has already run out, so that the time is kept for the next Play and does
  // not seek a dead sound.
  CheckEnd();
  if (!playing_) {
    pendingTime_ = seconds;
    return;
  }
  startOffset_ = StartWithin(seconds);
  startClock_ = AudioBackend::Now();
  // A voice is moved by starting it again at the new offset; in silence the new anchors are
  // enough.
  if (!AudioBackend::IsSilent()) RestartVoice();
}

// --- settings --------------------------------------------------------------------

ClipRef AudioSource::GetClip() const {
  if (clip_.empty()) return nullptr;
  if (!resolved_ || resolved_->name != clip_) resolved_ = AudioClips::Get(clip_);
  return resolved_;
}

void AudioSource::SetClip(const std::string& name) {
  if (name == clip_) return;
  // Must come before clip_ changes: the recorded name and position are those of the old clip.
  Stop();
  clip_ = name;
  resolved_ = nullptr;
}

void AudioSource::SetClip(const ClipRef& clip) {
  SetClip(clip ? clip->name : std::string());
  // Set last because the call above clears it on a change of name. GetClip then uses this very
  // clip, without a lookup, as long as the names match.
  resolved_ = clip;
}

void AudioSource::SetVolume(float volume) {
  volume_ = Unit(volume);
  if (voice_ >= 0) AudioBackend::SetVoiceGain(voice_, Gain());
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (voice_ >= 0) AudioBackend::SetVoiceGain(voice_, Gain());
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  const double now = AudioBackend::Now();
  if (!playing_ || Ended(now)) {
    loop_ = loop;
    return;
  }
  // Count the rest of the sound from the current place in the clip.
  startOffset_ = Position(now);
  startClock_ = now;
  loop_ = loop;
  if (voice_ < 0) return;
  ClipRef clip = GetClip();
  // Ended was false above, so the clip exists and has a length. Cleared at 0.3 in a 0.5 s clip,
  // the voice gets 0.2 s more.
  if (!loop) AudioBackend::ExpireVoice(voice_, clip->Length() - startOffset_);
  else RestartVoice();
}

// --- record ----------------------------------------------------------------------

int AudioSource::IndexOnObject() const {
  int index = 0;
  for (const auto& c : gameObject()->Components()) {
    // Tested before counting, so the result is the number of audio sources ahead of this one.
    if (c.get() == this) return index;
    if (KindCast<const AudioSource>(c.get())) ++index;
  }
  return -1;
}

void AudioSource::Record(AudioEvent::Kind kind, float time) const {
  AudioEvent e;
  e.kind = kind;
  e.frame = Time::FrameCount();
  e.object = gameObject() ? gameObject()->name : std::string();
  e.source = gameObject() ? IndexOnObject() : -1;
  e.clip = clip_;
  e.loop = loop_;
  e.volume = volume_;
  e.time = time;
  AudioBackend::Record(std::move(e));
}

}  // namespace wg
