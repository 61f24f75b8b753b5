/*
 * A loose gem ends in one of two ways, decided by the first suitable collider to enter it. Collect
 * counts it on the HUD and sets IsMove, after which Update moves it towards Balls until Arrive
 * plays the counter's animation and destroys it. Swallow sets IsEnemy, hands the gem to the enemy
 * as a ThemNgoc and destroys this object. Either flag makes OnTriggerEnter2D ignore later
 * contacts.
 */
#include "game/level/Wishgem.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/level/ThemNgoc.h"
#include "game/screens/Information.h"

namespace wg {

WG_REGISTER_COMPONENT(Wishgem);

void Wishgem::Fields(wg::FieldList& f) {
  f("MaxDistaceDelta", MaxDistaceDelta);
  f("IsMove", IsMove);
  f("IsEnemy", IsEnemy);
}

void Wishgem::Start() {
  wg::GameObject* hud = scene()->Find("Information");
  // Without a HUD both handles stay empty: Collect then counts nothing and Update removes the gem
  // instead of flying it.
  if (!hud) return;
  information = hud->GetComponent<Information>();
  Balls = hud->Find("Balls/Sprites");
}

bool Wishgem::CanSwallow(const wg::GameObject& enemy) {
  if (!enemy.CompareTag("Enemy")) return false;
  if (enemy.name.find("Bird") != std::string::npos || enemy.name.find("Vatlings") != std::string::npos)
    return false;
  // An enemy that already has a ThemNgoc carries a gem, and one carrier drops just one.
  if (enemy.GetComponent<ThemNgoc>()) return false;
  const auto* eh = enemy.GetComponent<EnemyHealth>();
  const auto* hunter = enemy.GetComponent<Enemy>();
  return eh && hunter && !eh->IsDead && hunter->IsChaseWishGem;
}

void Wishgem::OnTriggerEnter2D(wg::Collider2D* other) {
  if (IsMove || IsEnemy || !other) return;
  wg::GameObject* go = other->gameObject();
  if (go->CompareTag("Player")) Collect();
  else if (CanSwallow(*go)) Swallow(*go);
}

void Wishgem::Collect() {
  if (information) information->PlusWishGem();
  // Under the camera the gem keeps its place on screen while it flies.
  if (wg::Camera* cam = wg::Camera::MainIn(*scene())) gameObject()->SetParent(cam->gameObject(), true);
  IsMove = true;
}

void Wishgem::Swallow(wg::GameObject& enemy) {
  IsEnemy = true;
  auto* hunter = enemy.GetComponent<Enemy>();
  hunter->tn = enemy.AddComponent<ThemNgoc>();
  // The hunt is over, so the enemy gets its default target and distances back.
  hunter->Wishgem = {};
  hunter->IsWishgem = false;
  hunter->Player = hunter->DefPlayer;
  hunter->DistancePlayerX = hunter->DefDistancePlayerX;
  hunter->DistancePlayerY = hunter->DefDistancePlayerY;
  scene()->Destroy(gameObject());
}

void Wishgem::Update() {
  if (!IsMove) return;
  if (!Balls) {
    scene()->Destroy(gameObject());
    return;
  }
  const wg::Vec2 target = Balls->transform().Position();
  const wg::Vec2 at = wg::MoveTowards(transform().Position(), target, MaxDistaceDelta);
  transform().SetPosition(at);
  // Exact equality relies on MoveTowards returning the target itself once it is within one step.
  if (at.x == target.x && at.y == target.y) Arrive();
}

void Wishgem::Arrive() {
  if (wg::GameObject* counter = Balls->Parent())
    if (auto* anim = counter->GetComponent<wg::Animator>()) anim->Play("Changed", 0);
  scene()->Destroy(gameObject());
  IsMove = false;
}

}  // namespace wg
