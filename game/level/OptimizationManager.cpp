/*
 * Publishes itself as Instance on Awake, so save points can reach the gates without a link.
 */
#include "game/level/OptimizationManager.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "game/level/BigOptimization.h"

namespace wg {

WG_REGISTER_COMPONENT(OptimizationManager);

void OptimizationManager::Fields(wg::FieldList& f) { f("BigOptimizations", BigOptimizations); }

void OptimizationManager::Awake() { Instance = this; }

void OptimizationManager::CallBigOptimization(const wg::GameObject* Obj) {
  // Gates match by object identity: an Obj that is null or unlisted switches every group off.
  for (const auto& gate : BigOptimizations)
    if (BigOptimization* b = gate ? gate->GetComponent<BigOptimization>() : nullptr)
      b->SetObjActive(gate.Get() == Obj);
}

}  // namespace wg
