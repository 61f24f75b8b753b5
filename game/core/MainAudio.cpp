/*
 * Collects the audio sources of its object in Awake and then works on them by index, the music
 * first and the click second. Awake fills the list before it calls the two volume setters, since
 * they find their source through it. Source returns null for an index past the end, and its
 * callers then do nothing, so an object with fewer sources still works.
 */
#include "game/core/MainAudio.h"

#include "engine/audio/AudioListener.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "game/core/Library.h"

namespace wg {

WG_REGISTER_COMPONENT(MainAudio);

namespace {
constexpr size_t kMusic = 0;
constexpr size_t kClick = 1;
}  // namespace

void MainAudio::Fields(wg::FieldList& f) { f("SeekAudio", SeekAudio); }

void MainAudio::Operations(wg::OperationTable& t) {
  t("SetMusicVolume", [this] { SetMusicVolume(); });
  t("SetSoundFxVolume", [this] { SetSoundFxVolume(); });
  t("SoundClick", [this] { SoundClick(); });
}

void MainAudio::Awake() {
  Instance = this;
  Library::SoundFxVolume(Library::SoundFx());
  wg::AudioListener::SetMasterVolume(1);
  Audios.clear();
  for (wg::AudioSource* s : gameObject()->GetComponents<wg::AudioSource>()) Audios.emplace_back(s);
  SetMusicVolume();
  SetSoundFxVolume();
}

wg::AudioSource* MainAudio::Source(size_t index) const {
  return index < Audios.size() ? Audios[index].Get() : nullptr;
}

void MainAudio::SetMusicVolume() {
  wg::AudioSource* music = Source(kMusic);
  if (!music) return;
  const float v = Library::Music();
  if (v != 0) {
    if (!music->IsPlaying()) {
      music->SetTime(SeekAudio);
      music->Play();
    }
  } else if (music->IsPlaying()) {
    // The position is read before Stop, so it does not depend on what stopping does to it. Music
    // muted at 12.5 seconds stores 12.5, and the next non-zero volume starts from there.
    SeekAudio = music->GetTime();
    music->Stop();
  }
  music->SetVolume(v);
}

void MainAudio::SetSoundFxVolume() {
  if (wg::AudioSource* click = Source(kClick)) click->SetVolume(Library::SoundFx());
}

void MainAudio::SoundClick() {
  if (wg::AudioSource* click = Source(kClick)) click->Play();
}

}  // namespace wg
