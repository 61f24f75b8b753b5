/*
 * Registers the outline component and exposes its settings as fields; no drawing happens here.
 */
#include "engine/ui/Outline.h"

#include "engine/runtime/ComponentRegistry.h"

namespace wg {

WG_REGISTER_COMPONENT(Outline);

void Outline::Fields(FieldList& f) {
  f("effectColor", effectColor);
  f("effectDistance", effectDistance);
  f("useGraphicAlpha", useGraphicAlpha);
}

}  // namespace wg
