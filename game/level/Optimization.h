#pragma once
// A one-shot zone: the hero enters, the listed objects (sleeping enemy groups, set pieces)
// switch on and the zone goes.
#include <vector>

#include "engine/runtime/Component.h"

namespace wg {

class Optimization : public wg::Component {
  WG_COMPONENT(Optimization)
 public:
  std::vector<wg::Handle<wg::GameObject>> Objs;
  bool IsEnable = false;  // already fired

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;
  void ShowEnemys();
};

}  // namespace wg
