/*
 * Start looks up the flash light, the hero's DamageManager and the camera, sets the shake going
 * and starts the sequence that flashes, ends the shake and destroys the object. Until then,
 * trigger contacts deal damage read from the hero's table. A lookup that finds nothing only skips
 * the steps that depend on it.
 */
#include "game/effects/UntilEffect.h"

#include "engine/physics/Collider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/core/SoundBank.h"
#include "game/core/SoundManager.h"
#include "game/effects/FlashLight.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/DamageManager.h"
#include "game/player/MainCamera.h"

namespace wg {

WG_REGISTER_COMPONENT(UntilEffect);

namespace {
constexpr int kFlashes = 3;
constexpr float kFlashGap = 0.1f;
constexpr float kShake = 0.2f;
constexpr float kKnock = 5;
constexpr int kPercent = 100;
}  // namespace

void UntilEffect::Fields(wg::FieldList& f) {
  f("Target", Target);
  f("IndexSound", IndexSound);
  f("IndexDamage", IndexDamage);
}

void UntilEffect::Start() {
  if (wg::GameObject* flash = scene()->FindWithTag("FlashLight")) flashLight = flash->GetComponent<FlashLight>();
  if (SoundManager* sm = SoundManager::InScene(scene())) sm->PlaySound(IndexSound, SoundSource::Special, true, false);
  if (wg::GameObject* hero = scene()->FindWithTag("Player")) dm = hero->GetComponent<DamageManager>();
  mc = MainCamera::OnMainCamera();
  if (mc) {
    // Shakes until the blast ends it.
    mc->IsStartShake = true;
    mc->TimeDestroy = 99;
    mc->Shake = kShake;
    if (mc->ShakeRuning) mc->ShakeRuning = false;
    mc->IsShake = true;
  }
  StartSequence(PlayFlash());
}

wg::Sequence UntilEffect::PlayFlash() {
  // A 0.1 s wait follows each flash, so the object lives for about 0.3 s.
  for (int i = 0; i < kFlashes; ++i) {
    if (flashLight) flashLight->OnFlashLight();
    co_await wg::Wait(kFlashGap);
  }
  // The camera's own sequence: it outlives the blast.
  if (mc) mc->EndShakeAnimation();
  scene()->Destroy(gameObject());
}

void UntilEffect::OnTriggerEnter2D(wg::Collider2D* other) {
  wg::GameObject* struck = other ? other->gameObject() : nullptr;
  // With an empty Target no struck object is exempt.
  if (!struck || struck == Target.Get()) return;
  auto* health = struck->GetComponent<EnemyHealth>();
  const std::vector<int>* table = dm ? dm->MinusHealths() : nullptr;
  // The table may be shorter than the row asked for: with 4 entries, row 4 is out of range and the
  // contact does nothing.
  if (!health || !table || IndexDamage < 0 || IndexDamage >= static_cast<int>(table->size())) return;
  health->TakeDamage((*table)[static_cast<size_t>(IndexDamage)], kKnock, kPercent);
}

}  // namespace wg
