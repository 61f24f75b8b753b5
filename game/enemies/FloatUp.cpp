/*
 * Raises the object's local height by Speed times the frame time, so the climb does not depend on
 * the frame rate.
 */
#include "game/enemies/FloatUp.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace wg {

WG_REGISTER_COMPONENT(FloatUp);

void FloatUp::Fields(wg::FieldList& f) { f("Speed", Speed); }

void FloatUp::Update() { transform().localPosition.y += Speed * wg::Time::DeltaTime(); }

}  // namespace wg
