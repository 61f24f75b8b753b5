/*
 * Tracks the sources that have started, by handle and without duplicates, and at the end of a
 * frame retires those that finished, stopped or were destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Time.h"

namespace wg {

void AudioSystem::Add(AudioSource* source) {
  Handle<AudioSource> h(source);
  if (std::find(playing_.begin(), playing_.end(), h) == playing_.end()) playing_.push_back(h);
}

size_t AudioSystem::PlayingCount() const {
  return static_cast<size_t>(std::count_if(playing_.begin(), playing_.end(), [](const Handle<AudioSource>& h) {
    return h && h->IsPlaying();
  }));
}

void AudioSystem::EndFrame() {
  // Goes first so that the end checks below already count this frame's time.
  AudioBackend::AdvanceSilentClock(Time::UnscaledDeltaTime());
  for (size_t i = 0; i < playing_.size();) {
    AudioSource* s = playing_[i].Get();
    if (s) s->CheckEnd();
    if (s && s->IsPlaying()) {
      ++i;
    } else {
      // The next handle slides into slot i, so i stays put.
      playing_.erase(playing_.begin() + static_cast<long>(i));
    }
  }
}

}  // namespace wg
