/*
 * Start picks a random speed and looks up the hero, the body and the sound bank; Update then
 * drives the body vertically at CurrentSpeed. ChangeSpeed flips the sign of that speed together
 * with the y scale, on contact with ground or with another object tagged "Fire". Contact with the
 * hero runs Burn instead, which sets IsPlayer, deals the damage and destroys the flame.
 */
#include "game/effects/Fire.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "game/core/SoundBank.h"
#include "game/core/SoundManager.h"
#include "game/level/Effects.h"
#include "game/player/HealthManager.h"

namespace wg {

WG_REGISTER_COMPONENT(Fire);

namespace {
constexpr float kCheckRadius = 0.5f;
constexpr int kBurnIndex = 10;
}  // namespace

void Fire::Fields(wg::FieldList& f) {
  f("Check", Check);
  f("MinSpeed", MinSpeed);
  f("MaxSpeed", MaxSpeed);
  f("Speed", Speed);
  f("CurrentSpeed", CurrentSpeed);
  f("Damage", Damage);
  f("Effect", Effect);
  f("IsPlayer", IsPlayer);
}

void Fire::Start() {
  if (wg::GameObject* hero = scene()->FindWithTag("Player")) {
    player = hero;
    hm = hero->GetComponent<HealthManager>();
  }
  rgb = GetComponent<wg::Rigidbody2D>();
  sm = SoundManager::InScene(scene());
  Speed = wg::Random::Range(MinSpeed, MaxSpeed);
  CurrentSpeed = Speed;
  Check = gameObject()->Find("Check");
}

// The first enabling comes before start-up, so unless "Check" is set on the object the
// test acts from the next enabling on.
void Fire::OnEnable() {
  if (!Check) return;
  // Ground within 0.5 of the check point turns the flame at once, without waiting for a trigger
  // contact.
  const uint32_t ground = wg::Layers::GetMask({"Ground"});
  if (wg::Physics2D::OverlapCircle(Check->transform().Position(), kCheckRadius, ground)) ChangeSpeed();
}

void Fire::ChangeSpeed() {
  // With Speed 3, a rising flame goes from 3 to -3 and is drawn upside down, and the next call
  // restores both. Zero is handled like falling, so a flame at rest starts upward.
  if (CurrentSpeed <= 0) {
    CurrentSpeed = Speed;
    transform().localScale = {1, 1};
  } else {
    CurrentSpeed = -Speed;
    transform().localScale = {1, -1};
  }
}

void Fire::Update() {
  if (!rgb) return;
  if (IsPlayer) {
    rgb->SetConstraints(wg::RigidbodyConstraints2D::FreezeAll);
    return;
  }
  // The body's own x velocity is handed back unchanged, so just the vertical part is driven here.
  rgb->SetVelocity({rgb->velocity().x, CurrentSpeed});
}

void Fire::OnTriggerEnter2D(wg::Collider2D* other) {
  wg::GameObject* o = other ? other->gameObject() : nullptr;
  if (!o || gameObject()->IsDestroyed()) return;
  if (o->CompareTag("Player") && !IsPlayer) Burn();
  else if (o->CompareTag("Ground")) ChangeSpeed();
  else if (o->CompareTag("Fire") && !IsPlayer) ChangeSpeed();
}

void Fire::Burn() {
  // Set before the damage is dealt, so a contact that arrives during or after it finds the flame
  // already spent.
  IsPlayer = true;
  if (hm) hm->TakeDamage(Damage, 0, kBurnIndex, false);
  Effects* fx = Effects::Instance.Get();
  const wg::GameObject* t = fx ? fx->GetEffectByName(Effect) : nullptr;
  if (t && player) {
    // The effect takes the flame's x and the hero's y: a flame at (4, 1) and a hero at (5, 2) put
    // it at (4, 2).
    const wg::Vec2 at{transform().Position().x, player->transform().Position().y};
    scene()->Instantiate(*t, at)->SetParent(player.Get(), true);
  }
  if (sm) sm->PlaySound(SoundClip::Explosion, SoundSource::Explosion, true, false);
  scene()->Destroy(gameObject());
}

}  // namespace wg
