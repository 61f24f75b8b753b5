#pragma once
// A scene's music and button clicks: Audios[0] plays the music (a looping clip set on
// the object), Audios[1] the click. Menus and dialogs reach it through Instance.
// Keep playOnAwake off on these sources: the music starts from the saved volume.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/ContextHandle.h"

namespace wg {

class MainAudio : public wg::Component {
  WG_COMPONENT(MainAudio)
 public:
  // The most recently created one; empty once its scene is gone.
  static constexpr wg::ContextHandle<MainAudio> Instance{};

  // The audio sources on this object, in component order (gathered when created).
  std::vector<wg::Handle<wg::AudioSource>> Audios;
  // Where the music stood when its volume was last set to 0; where it resumes.
  float SeekAudio = 0;

  // Music at the saved volume: 0 stops it and keeps its place, non-zero resumes there.
  void SetMusicVolume();
  // The click at the saved effect volume.
  void SetSoundFxVolume();
  // The click from its start, whatever the volume.
  void SoundClick();

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Awake() override;

 private:
  wg::AudioSource* Source(size_t index) const;
};

}  // namespace wg
