#include "engine/render/SpriteRenderer.h"

#include "engine/runtime/ComponentRegistry.h"

namespace wg {

WG_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Fields(FieldList& f) {
  f("atlas", atlas);
  f("frame", frame);
  f("color", color);
  f("sortingLayer", sortingLayer);
  f("sortingOrder", sortingOrder);
  f("material", material);
  f("flipX", flipX);
  f("size", size);
}

}  // namespace wg
