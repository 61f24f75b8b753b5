#pragma once
// A staged arena: the hero enters, its walls (the direct children) rise and the listed
// enemy groups come one after another; when the last one is cleared it drops a wish gem
// (its ThemNgoc) and goes.
#include <vector>

#include "engine/runtime/Component.h"

namespace wg {

class Steps : public wg::Component {
  WG_COMPONENT(Steps)
 public:
  std::vector<wg::Handle<wg::GameObject>> Objs;  // the groups, in order
  wg::Handle<wg::GameObject> obj;                // the current group
  bool IsShowBoxs = false;                       // started
  int CountIndex = 0;                            // next group

  void Fields(wg::FieldList& f) override;
  void Update() override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;
  void SetCurrentObjs();

 private:
  void Finish();
};

}  // namespace wg
