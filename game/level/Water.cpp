#include "game/level/Water.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "game/level/CampFire.h"
#include "game/level/ObjectList.h"

namespace wg {

WG_REGISTER_COMPONENT(Water);

void Water::Fields(wg::FieldList& f) {
  f("TimeRate", TimeRate);
  f("TimeNext", TimeNext);
  f("IsShow", IsShow);
}

void Water::Start() { campFire = GetComponent<CampFire>(); }

void Water::Update() {
  TimeNext += wg::Time::DeltaTime();
  if (TimeNext + wg::Time::kEpsilon < TimeRate) return;
  OpenOrCloseWaters();
  TimeNext = 0;
}

void Water::OpenOrCloseWaters() {
  IsShow = !IsShow;
  // Switched off, the fire still notes the hero coming and going (trigger calls reach
  // disabled components), so a hero standing in the water is hurt when it comes back on.
  if (campFire) campFire->SetEnabled(IsShow);
  TimeRate *= IsShow ? 2.0f : 0.5f;
  level_objects::SetChildrenActive(*gameObject(), IsShow);
}

}  // namespace wg
