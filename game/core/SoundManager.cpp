/*
 * Plays clips from a list by number on the audio sources that Awake collects from its own object.
 * PlaySound checks the saved effect volume and both indices before it touches a source, so a muted
 * setting or a bad index leaves the current sound as it is. A changed volume reaches the sources
 * when SetVolumeSoundFx runs and reads the saved value again.
 */
#include "game/core/SoundManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/ClipBank.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "game/core/Library.h"

namespace wg {

WG_REGISTER_COMPONENT(SoundManager);

SoundManager* SoundManager::InScene(const wg::Scene* scene) {
  wg::GameObject* bank = scene ? scene->Find("Sound Manager") : nullptr;
  return bank ? bank->GetComponent<SoundManager>() : nullptr;
}

void SoundManager::Fields(wg::FieldList& f) { f("Clips", Clips); }

void SoundManager::Operations(wg::OperationTable& t) {
  t("StopSound", [this](int i) { StopSound(i); });
  t("UnLoopAudios", [this] { UnLoopAudios(); });
  t("SetVolumeSoundFx", [this] { SetVolumeSoundFx(); });
}

void SoundManager::Awake() {
  Audios.clear();
  for (wg::AudioSource* s : gameObject()->GetComponents<wg::AudioSource>()) Audios.emplace_back(s);
  if (Clips.empty()) Clips = wg::ClipBank::Names();
  wg::AudioListener::SetMasterVolume(1);
  SetVolumeSoundFx();
}

wg::AudioSource* SoundManager::Source(int IndexAudio) const {
  // With six sources, 0 to 5 pass, while -1 and 6 give null. The handle itself can also read
  // empty, so callers test the result.
  if (IndexAudio < 0 || static_cast<size_t>(IndexAudio) >= Audios.size()) return nullptr;
  return Audios[static_cast<size_t>(IndexAudio)].Get();
}

void SoundManager::PlaySound(int IndexClip, int IndexAudio, bool Overwrite, bool Loop) {
  if (Library::SoundFx() == 0) return;
  wg::AudioSource* source = Source(IndexAudio);
  if (!source || IndexClip < 0 || static_cast<size_t>(IndexClip) >= Clips.size()) return;
  // This return comes before SetLoop, so a busy source that may not be overwritten keeps its loop
  // flag as well as its clip.
  if (source->IsPlaying() && !Overwrite) return;
  source->SetLoop(Loop);
  source->SetClip(Clips[static_cast<size_t>(IndexClip)]);
  source->Play();
}

void SoundManager::StopSound(int IndexAudio) {
  if (wg::AudioSource* source = Source(IndexAudio)) source->Stop();
}

void SoundManager::UnLoopAudios() {
  for (auto& a : Audios)
    if (a) a->SetLoop(false);
}

void SoundManager::SetVolumeSoundFx() {
  const float v = Library::SoundFx();
  for (auto& a : Audios)
    if (a) a->SetVolume(v);
}

}  // namespace wg
