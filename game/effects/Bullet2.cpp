/*
 * Update gathers frame time until TimeRate is reached, then Grow copies the child "Body" to the
 * next offset and shifts "End" by the same distance. TakeDamage reads the row of ed's attack at
 * the moment of the blow, not at the moment of firing. Without ed the beam still grows, but
 * TakeDamage does nothing.
 */
#include "game/effects/Bullet2.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyLinks.h"
#include "game/player/HealthManager.h"

namespace wg {

WG_REGISTER_COMPONENT(Bullet2);

void Bullet2::Fields(wg::FieldList& f) {
  f("ed", ed);
  f("XDistance", XDistance);
  f("TimeRate", TimeRate);
  f("TimeDestroy", TimeDestroy);
  f("NextTime", NextTime);
  f("TotalX", TotalX);
}

void Bullet2::Start() {
  scene()->Destroy(gameObject(), TimeDestroy);
  if (wg::GameObject* hero = scene()->FindWithTag("Player")) hm = hero->GetComponent<HealthManager>();
  body = gameObject()->Find("Body");
  End = gameObject()->Find("End");
  // The first copy lands one step past the body: with the body at 0.5 and XDistance 0.5, copies
  // appear at 1.0, 1.5 and so on.
  if (body) TotalX = body->transform().localPosition.x;
}

void Bullet2::Update() {
  if (NextTime < TimeRate) {
    NextTime += wg::Time::DeltaTime();
    return;
  }
  NextTime = 0;
  Grow();
}

void Bullet2::Grow() {
  if (!body) return;
  TotalX += XDistance;
  const wg::Vec2 bodyLocal = body->transform().localPosition;
  wg::GameObject* segment = scene()->Instantiate(*body, body->transform().Position());
  if (segment) {
    // Parenting comes first, because the local scale and position set below are measured against
    // the parent.
    segment->SetParent(gameObject(), false);
    segment->transform().localScale = {1, 1};
    segment->transform().localPosition = {TotalX, bodyLocal.y};
  }
  if (End) End->transform().localPosition.x += XDistance;
}

void Bullet2::TakeDamage() {
  if (!ed) return;
  const int i = ed->GetIndex();
  // A row outside the tables (the enemy has moved on to another attack) lands no blow.
  if (!ed->HasRow(i)) return;
  const size_t r = static_cast<size_t>(i);
  wg::GameObject* hero = hm ? hm->gameObject() : nullptr;
  const float heroX = hero ? hero->transform().Position().x : transform().Position().x;
  if (r < ed->_Effects.size())
    enemy_links::SpawnEffect(scene(), ed->_Effects[r], {heroX, transform().Position().y});
  if (!hm) return;
  const wg::GameObject* parent = gameObject()->Parent();
  // The x scale gives the knock its direction: a knock of 3 under a parent scaled -1 is passed on
  // as -3.
  const float facing = parent ? parent->transform().localScale.x : transform().localScale.x;
  hm->TakeDamage(ed->Damages[r], ed->Knocks[r] * facing, ed->CurrentAttack, false);
}

}  // namespace wg
