/*
 * Stores its position in the shared Library::Point when the hero enters, so the point touched last
 * wins, even an earlier one revisited.
 */
#include "game/level/SavePoint.h"

#include "engine/physics/Collider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "game/core/Library.h"
#include "game/level/OptimizationManager.h"

namespace wg {

WG_REGISTER_COMPONENT(SavePoint);

void SavePoint::Fields(wg::FieldList& f) { f("LinkBigOptimization", LinkBigOptimization); }

void SavePoint::OnTriggerEnter2D(wg::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  Library::Point = transform().Position();
  // Without a manager or a linked gate, the monster groups stay as they are.
  if (OptimizationManager* om = OptimizationManager::Instance.Get(); om && LinkBigOptimization)
    om->CallBigOptimization(LinkBigOptimization.Get());
}

}  // namespace wg
