/*
 * Records the starting alpha of each Graphic and Outline on the object, then rewrites them on each
 * update, scaled by one factor.
 */
#include "game/effects/TextFade.h"

#include <algorithm>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Outline.h"

namespace wg {

WG_REGISTER_COMPONENT(TextFade);

void TextFade::Fields(wg::FieldList& f) {
  f("Delay", Delay);
  f("Duration", Duration);
  f("Elapsed", Elapsed);
}

void TextFade::Start() {
  alphas_.clear();
  for (auto* g : gameObject()->GetComponents<wg::Graphic>()) alphas_.push_back(g->color.a);
  for (auto* o : gameObject()->GetComponents<wg::Outline>()) alphas_.push_back(o->effectColor.a);
}

void TextFade::Update() {
  Elapsed += wg::Time::DeltaTime();
  // Delay 0.3, Duration 0.4 and Elapsed 0.5 give 1 - 0.2 / 0.4 = 0.5.
  const float k = Duration > 0 ? 1 - std::clamp((Elapsed - Delay) / Duration, 0.0f, 1.0f) : 1.0f;
  SetAlpha(k);
}

void TextFade::SetAlpha(float k) {
  size_t i = 0;
  // Graphics before outlines, as in Start: the index alone pairs an alpha with its component.
  for (auto* g : gameObject()->GetComponents<wg::Graphic>())
    if (i < alphas_.size()) g->color.a = alphas_[i++] * k;
  for (auto* o : gameObject()->GetComponents<wg::Outline>())
    if (i < alphas_.size()) o->effectColor.a = alphas_[i++] * k;
}

}  // namespace wg
