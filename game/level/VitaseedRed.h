#pragma once
// A red seed: the hero walks through it and goes into max-power mode. The seed hides at
// once and goes when its own sound has played out.
#include "engine/runtime/Component.h"

namespace wg {

class AudioSource;
class SpriteRenderer;

class VitaseedRed : public wg::Component {
  WG_COMPONENT(VitaseedRed)
 public:
  wg::Handle<wg::AudioSource> Audio;  // own
  wg::Handle<wg::SpriteRenderer> sr;  // own
  bool IsPlayer = false;              // already taken

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;
};

}  // namespace wg
