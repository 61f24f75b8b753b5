/*
 * Flies a body at constant horizontal speed and brings its endings, the timer, the contact with
 * the hero and the "OnDestroyThis" operation, together in one method that hurts the hero if asked,
 * plays the sound, spawns the burst and destroys the object.
 */
#include "game/enemies/Bird.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/core/SoundManager.h"
#include "game/enemies/EnemyLinks.h"
#include "game/player/HealthManager.h"

namespace wg {

WG_REGISTER_COMPONENT(Bird);

void Bird::Fields(wg::FieldList& f) {
  f("Speed", Speed);
  f("TimeDestroy", TimeDestroy);
  f("Damage", Damage);
  f("IsPlayer", IsPlayer);
}

void Bird::Operations(wg::OperationTable& t) {
  t("AutoDestroy", [this] { AutoDestroy(); });
  t("OnDestroyThis", [this](bool hurt) { OnDestroyThis(hurt); });
}

void Bird::Start() {
  rgb = GetComponent<wg::Rigidbody2D>();
  if (wg::GameObject* hero = scene()->FindWithTag("Player")) hm = hero->GetComponent<HealthManager>();
  sm = SoundManager::InScene(scene());
  Invoke("AutoDestroy", TimeDestroy);
}

void Bird::Update() {
  // The scale gives the direction: Speed 6 at scale -1 flies left at 6. The vertical velocity
  // stays as it is.
  if (rgb) rgb->SetVelocity({Speed * transform().localScale.x, rgb->velocity().y});
}

void Bird::OnTriggerEnter2D(wg::Collider2D* other) {
  if (IsPlayer || !other || !other->gameObject()->CompareTag("Player")) return;
  IsPlayer = true;
  OnDestroyThis(true);
}

void Bird::AutoDestroy() {
  if (!IsPlayer) OnDestroyThis(false);
}

void Bird::OnDestroyThis(bool IsTakeDamage) {
  // A blow and a body contact can land in the same frame (destroying waits for its end).
  if (exploded_) return;
  exploded_ = true;
  // Without a HealthManager to hurt, the burst appears at the bird itself instead of at the hero.
  const bool onHero = IsTakeDamage && hm;
  if (onHero) hm->TakeDamage(Damage, transform().localScale.x * 4, 3, false);
  if (sm) sm->PlaySound(kBurstClip, kBurstSource, true, false);
  const wg::Vec2 at = onHero ? hm->transform().Position() : transform().Position();
  enemy_links::SpawnEffect(scene(), kBurst, at);
  scene()->Destroy(gameObject());
}

}  // namespace wg
