#pragma once
// The map's bottom wall ("Limit Map/Bottom"), given to it when a level is built: an enemy
// that reaches it has fallen out of the level and dies as in a pit. The hero is left to
// the pits' kill zones.
#include "engine/runtime/Component.h"

namespace wg {

class MapBottom : public wg::Component {
  WG_COMPONENT(MapBottom)
 public:
  void OnCollisionEnter2D(const wg::Collision2D& collision) override;
};

}  // namespace wg
