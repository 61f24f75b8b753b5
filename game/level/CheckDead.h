#pragma once
// A kill zone (a pit): the hero loses the current heart on entry, invulnerable or not.
#include "engine/runtime/Component.h"

class CheckDead : public wg::Component {
  WG_COMPONENT(CheckDead)
 public:
  void OnTriggerEnter2D(wg::Collider2D* other) override;
};
