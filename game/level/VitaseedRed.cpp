/*
 * Contact with a collider tagged Player plays the sound, hides the sprite and switches on max
 * power through that object's PowerManager, while Update follows the effects volume and removes
 * the seed.
 */
#include "game/level/VitaseedRed.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/core/Library.h"
#include "game/player/PowerManager.h"

namespace wg {

WG_REGISTER_COMPONENT(VitaseedRed);

void VitaseedRed::Fields(wg::FieldList& f) { f("IsPlayer", IsPlayer); }

void VitaseedRed::Start() {
  Audio = GetComponent<wg::AudioSource>();
  sr = GetComponent<wg::SpriteRenderer>();
}

void VitaseedRed::Update() {
  if (Audio && Audio->GetVolume() != Library::SoundFxVolume()) Audio->SetVolume(Library::SoundFxVolume());
  // Without an AudioSource the taken seed goes on the next Update.
  if (IsPlayer && (!Audio || !Audio->IsPlaying())) scene()->Destroy(gameObject());
}

void VitaseedRed::OnTriggerEnter2D(wg::Collider2D* other) {
  // The object outlives the pickup while its sound plays, so IsPlayer blocks a second one.
  if (IsPlayer || !other || !other->gameObject()->CompareTag("Player")) return;
  if (Audio) Audio->Play();
  IsPlayer = true;
  if (sr) sr->SetEnabled(false);
  if (auto* pm = other->gameObject()->GetComponent<PowerManager>()) pm->UseMaxPower(true);
}

}  // namespace wg
