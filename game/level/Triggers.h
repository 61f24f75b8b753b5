#pragma once
// A trigger relay: calls back when a collider with the chosen tag enters one of the box
// colliders of its object (the dragon's wake-up zone and body).
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"

namespace wg {

class BoxCollider2D;

class Triggers : public wg::Component {
  WG_COMPONENT(Triggers)
 public:
  std::string tagname;
  std::function<void()> CallBack;  // bind through a handle: the relay may outlive its user
  std::vector<wg::Handle<wg::BoxCollider2D>> boxs;

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;
  void SetEventTrigger(const std::string& TagName);
  // -1: every box; otherwise box `Index` only (a destroyed one is skipped).
  void SetActiveBoxs(int Index, bool SetActive);
  // Runs Start's lookup early when a user needs the boxes first.
  void FindBoxes();
};

}  // namespace wg
