#pragma once
// A kill zone (a pit): the hero loses the current heart on entry, invulnerable or not; an
// enemy falling in dies as at zero health, and a gem it carries drops where it last stood.
#include "engine/runtime/Component.h"

namespace wg {

class CheckDead : public wg::Component {
  WG_COMPONENT(CheckDead)
 public:
  void OnTriggerEnter2D(wg::Collider2D* other) override;

  // Kills the living enemy whose solid body `other` is; false for anything else.
  static bool KillFallen(wg::Collider2D* other);
};

}  // namespace wg
