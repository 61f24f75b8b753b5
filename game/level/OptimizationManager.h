#pragma once
// The level's list of activation gates. A save point asks it to keep one gate's monster
// group on and switch every other governed group off.
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/ContextHandle.h"

namespace wg {

class OptimizationManager : public wg::Component {
  WG_COMPONENT(OptimizationManager)
 public:
  // The most recently created one; empty once its object is gone, so a level without a
  // manager never reaches the previous level's.
  static constexpr wg::ContextHandle<OptimizationManager> Instance{};

  std::vector<wg::Handle<wg::GameObject>> BigOptimizations;  // the gates' objects, in order

  void Fields(wg::FieldList& f) override;
  void Awake() override;
  // The group of the gate on `Obj` on, all other governed groups off.
  void CallBigOptimization(const wg::GameObject* Obj);
};

}  // namespace wg
