#pragma once
// One of the seven wish gems of a level. The hero collects it: the HUD counts it and the gem
// flies into the HUD's gem counter. A gem-hunting enemy may swallow it instead and carries it
// (a ThemNgoc) until it dies.
#include "engine/runtime/Component.h"

namespace wg {

class Information;

class Wishgem : public wg::Component {
  WG_COMPONENT(Wishgem)
 public:
  wg::Handle<Information> information;  // the HUD, object "Information"
  wg::Handle<wg::GameObject> Balls;     // the HUD's "Balls/Sprites": where a collected gem flies
  float MaxDistaceDelta = 0.2f;         // world units a frame
  bool IsMove = false;                  // collected, flying to the HUD
  bool IsEnemy = false;                 // swallowed

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;

  // Whether the object of an entering "Enemy" collider swallows a loose gem: it must be an
  // enemy that hunts gems, carries none, and is alive (a bare tagged collider never does).
  static bool CanSwallow(const wg::GameObject& enemy);

 private:
  void Collect();
  void Swallow(wg::GameObject& enemy);
  void Arrive();
};

}  // namespace wg
