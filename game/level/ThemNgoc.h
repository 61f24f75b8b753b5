#pragma once
// Marks an object that carries a wish gem (an enemy, or a staged arena). When the carrier
// goes, Init drops a fresh gem where it was.
#include "engine/runtime/Component.h"

namespace wg {

class ThemNgoc : public wg::Component {
  WG_COMPONENT(ThemNgoc)
 public:
  void Operations(wg::OperationTable& t) override;
  // Drops a copy of "Wish Gem" at the carrier, lists it with the loose gems and removes
  // the carrier. Runs once.
  void Init();
  // Drop the gem here instead: a carrier that died in a pit leaves it at the rim.
  void DropAt(wg::Vec2 world);

 private:
  bool dropped_ = false;
  bool hasDropPoint_ = false;
  wg::Vec2 dropPoint_{0, 0};
};

}  // namespace wg
