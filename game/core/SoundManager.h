#pragma once
// The level's sound-effect bank, on the object "Sound Manager": a list of clips and the
// audio sources of its object. Gameplay asks it to play clip N on source M; each source
// plays one sound at a time, so the source index decides which sounds cut each other off.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Component.h"

namespace wg {

class Scene;

class SoundManager : public wg::Component {
  WG_COMPONENT(SoundManager)
 public:
  // Every audio source on this object, in component order (gathered when created).
  std::vector<wg::Handle<wg::AudioSource>> Audios;
  // Clip names by bank index. Left empty on the object, it takes the generated bank.
  std::vector<std::string> Clips;

  // Nothing while the saved effect volume is 0. A playing source is left alone unless
  // Overwrite; otherwise it restarts with the clip. Indices outside the bank do nothing.
  void PlaySound(int IndexClip, int IndexAudio, bool Overwrite, bool Loop);
  // The scene's bank, on its object "Sound Manager"; null when there is none.
  static SoundManager* InScene(const wg::Scene* scene);
  void StopSound(int IndexAudio);
  // Running loops play to the end of their clip and stop (the hero died).
  void UnLoopAudios();
  // Every source at the saved effect volume.
  void SetVolumeSoundFx();

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Awake() override;

 private:
  wg::AudioSource* Source(int IndexAudio) const;
};

}  // namespace wg
