/*
 * Compares the HealthManager's health with the value kept from the previous late update and, on a
 * drop, tints the renderer of "Sprites" until a countdown runs out.
 */
#include "game/effects/HitTint.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/player/HealthManager.h"

namespace wg {

WG_REGISTER_COMPONENT(HitTint);

void HitTint::Fields(wg::FieldList& f) {
  f("Tint", Tint);
  f("Duration", Duration);
}

void HitTint::Start() {
  hm_ = GetComponent<HealthManager>();
  if (wg::GameObject* s = gameObject()->Find("Sprites")) sr_ = s->GetComponent<wg::SpriteRenderer>();
  if (hm_) lastHealth_ = hm_->CurrentHealth;
}

void HitTint::LateUpdate() {
  if (!hm_ || !sr_) return;
  const int health = hm_->CurrentHealth;
  // A revival refills the bar: only a drop is a blow.
  if (health < lastHealth_ && !hm_->IsDead) {
    left_ = Duration;
    sr_->color = Tint;
  } else if (left_ > 0) {
    // A further drop takes the branch above and refills the countdown, so quick hits prolong one
    // tint.
    left_ -= wg::Time::DeltaTime();
    if (left_ <= 0) sr_->color = wg::Color::White();
  }
  lastHealth_ = health;
}

}  // namespace wg
