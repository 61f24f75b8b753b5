#pragma once
// A two-way gate for one monster group: while the hero stands in the gate, the group is
// switched on or off by the side of the gate's centre the hero is on. The first rule in use
// that holds wins: above, below, left, right. Exactly on a centre line matches no rule of
// that axis.
#include "engine/runtime/Component.h"

namespace wg {

class BigOptimization : public wg::Component {
  WG_COMPONENT(BigOptimization)
 public:
  wg::Handle<wg::GameObject> BaiQuai;  // the group this gate controls
  wg::Handle<wg::GameObject> player;   // found at start
  bool Tren = false, Duoi = false, Trai = false, Phai = false;      // rules in use
  bool Tren1 = false, Duoi1 = false, Trai1 = false, Phai1 = false;  // wanted group state
  bool IsPlayer = false;  // the hero is inside the gate

  struct Side {
    bool matched = false;
    bool wanted = false;
  };
  // The rule that holds for a hero at `hero`, the gate being at `gate`.
  Side SideOf(wg::Vec2 hero, wg::Vec2 gate) const;

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;
  void OnTriggerExit2D(wg::Collider2D* other) override;
  void SetObjActive(bool Set);
};

}  // namespace wg
