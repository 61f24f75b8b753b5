/*
 * Takes hits off an enemy's health and plays out what follows. TakeDamage shows the number,
 * flashes the sprite and subtracts the damage, then either dies, or updates the bar and, if the
 * enemy can be knocked, starts the slide and the hit reaction. Those two run as timed sequences
 * that share IsHit with each other and are restarted by each new knock. Die pays the reward and
 * shuts the enemy down, while the object itself stays until OnDestroyThis is called.
 */
#include "game/enemies/EnemyHealth.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "game/core/Library.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAttacks.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyLinks.h"
#include "game/enemies/TakeHP.h"
#include "game/screens/Information.h"

namespace wg {

WG_REGISTER_COMPONENT(EnemyHealth);

void EnemyHealth::Fields(wg::FieldList& f) {
  f("TotalHealth", TotalHealth);
  f("CurrentHealth", CurrentHealth);
  f("MinCoins", MinCoins);
  f("MaxCoins", MaxCoins);
  f("IsHit", IsHit);
  f("IsKnock", IsKnock);
  f("IsDead", IsDead);
}

void EnemyHealth::Operations(wg::OperationTable& t) {
  t("OnDestroyThis", [this] { OnDestroyThis(); });
  t("UpdateHealthBar", [this] { UpdateHealthBar(); });
}

void EnemyHealth::Awake() { CurrentHealth = TotalHealth; }

void EnemyHealth::Start() {
  FindCollaborators();
  lastGrounded_ = transform().Position();
}

// Held up by the ground: at rest upwards (it reads exactly 0 then) with its height free.
// A hover, a skill's or a slow motion's freeze hold it up in the air instead.
void EnemyHealth::Update() {
  if (IsDead || !rgb || rgb->velocity().y != 0) return;
  if (!(rgb->constraints() & wg::RigidbodyConstraints2D::FreezePositionY)) lastGrounded_ = transform().Position();
}

// A flash cut off by switching the enemy off must not leave it tinted.
void EnemyHealth::OnDisable() {
  // With no flash running, `spriteColor_` may be out of date, so the sprite's colour is left
  // alone.
  if (!IsRunning(flash_)) return;
  StopSequence(flash_);
  if (auto* sr = GetComponent<wg::SpriteRenderer>()) sr->color = spriteColor_;
}

// Also run by the first hit when that comes before the start call.
void EnemyHealth::FindCollaborators() {
  if (collaboratorsFound_) return;
  collaboratorsFound_ = true;
  wg::GameObject* go = gameObject();
  rgb = GetComponent<wg::Rigidbody2D>();
  anim = GetComponent<wg::Animator>();
  enemy = GetComponent<Enemy>();
  ea = GetComponent<EnemyAttacks>();
  cc2D = GetComponent<wg::CapsuleCollider2D>();
  if (wg::GameObject* ui = go->Find("UI")) th = ui->GetComponent<TakeHP>();
  if (wg::GameObject* hud = scene() ? scene()->Find("Information") : nullptr)
    information = hud->GetComponent<Information>();
  HealthBar = go->Find("HealthBar/Bar");
  // Refills the health, but only on the first pass through the latch. A hit that comes before
  // Start refills here and then subtracts, and the later Start does not undo that damage.
  CurrentHealth = TotalHealth;
}

void EnemyHealth::TakeDamage(int Damage, float Knock, int Percent) {
  if (IsDead) return;
  FindCollaborators();
  if (th && Library::ShowDamages()) th->ShowEffect(Damage, Percent);
  // Clears the mark of an earlier reaction; WaitHit sets it again only if this hit knocks back.
  IsHit = false;
  Flash();
  CurrentHealth -= Damage;
  if (CurrentHealth <= 0) Die();
  // Skipped after a death, because Die has already hidden the bar's parent and set the health to
  // 0.
  if (!IsDead) UpdateHealthBar();
  if (IsKnock && !IsDead && enemy) {
    // A blow that knocks it during a skill ends the skill; the clip would replay otherwise.
    if (ea) ea->BreakSkill();
    KnockBack(Knock);
  }
}

void EnemyHealth::Fall() {
  if (IsDead) return;
  FindCollaborators();
  Die();
}

void EnemyHealth::Die() {
  PlusCoins();
  Library::Totalkill += 1;
  // Must be set before EndAttacks below: StartAttacks reads it and leaves the animator alone, so
  // the attack reset does not disturb the "Dead" clip.
  IsDead = true;
  if (cc2D) cc2D->SetEnabled(false);
  if (HealthBar && HealthBar->Parent()) HealthBar->Parent()->SetActive(false);
  // A dying enemy fires nothing more: its skill stops with it.
  if (ea) {
    ea->StopSkill();
    ea->DestroyEffectClones();
  }
  if (cc2D)
    if (auto* ed = GetComponent<EnemyDamage>()) ed->EndAttacks();
  if (anim) {
    anim->Play("Dead");
    // Restores normal speed, so a clip that was slowed or paused before does not hold up the death
    // animation.
    anim->speed = 1;
  }
  if (rgb) rgb->SetConstraints(wg::RigidbodyConstraints2D::FreezeAll);
  CurrentHealth = 0;
}

void EnemyHealth::KnockBack(float Knock) {
  if (rgb) {
    rgb->SetVelocity({0, 0});
    rgb->SetVelocity({Knock, 0});
  }
  // Timers of an earlier hit must go first, or the old StopKnock would cut the new slide short and
  // the old WaitHit would end the new reaction early.
  StopSequence(cHit);
  StopSequence(_StopKnock);
  cHit = StartSequence(WaitHit());
  _StopKnock = StartSequence(StopKnock());
}

void EnemyHealth::PlusCoins() {
  if (wg::GameObject* ui = gameObject()->Find("UI"))
    enemy_links::SpawnEffect(scene(), "Plus Coins", ui->transform().Position());
  // The bounds are tripled before the draw, not the result after it: with 2 and 5 the draw is made
  // between 6 and 15, so 7 or 11 can come up.
  const int Value = wg::Random::Range(MinCoins * 3, MaxCoins * 3);
  Library::TotalCoins += Value;
  if (information) information->PlusCoins(Value);
}

void EnemyHealth::UpdateHealthBar() {
  if (!HealthBar || TotalHealth <= 0) return;
  // Both numbers are cast to avoid whole-number division: 250 of 1000 gives a width of 0.25, not
  // 0. The check above keeps a zero total from dividing.
  HealthBar->transform().localScale = {static_cast<float>(CurrentHealth) / static_cast<float>(TotalHealth), 1};
}

void EnemyHealth::OnDestroyThis() {
  if (removed_) return;
  // Set at once so that a second call from the clip cannot run "Init" twice. "Init" comes before
  // Destroy because it works on a component of this same object.
  removed_ = true;
  tn = enemy_links::ComponentNamed(gameObject(), "ThemNgoc");
  enemy_links::Call(tn.Get(), "Init");
  if (scene()) scene()->Destroy(gameObject());
}

wg::Sequence EnemyHealth::WaitHit() {
  IsHit = true;
  if (!IsDead && IsKnock && anim) anim->Play("hit");
  // Even the shortest reaction outlasts the 0.2 seconds of StopKnock, so IsHit is still set when
  // the slide has to stop.
  co_await wg::Wait(wg::Random::Range(0.4f, 0.6f));
  if (anim) anim->SetFloat("Speed", 0);
  // Tested again after the wait, since the enemy may have died meanwhile and "Idle" would replace
  // its "Dead" clip.
  if (!IsDead && IsKnock && anim) anim->Play("Idle");
  if (enemy) StartSequence(Enemy::WaitMove(enemy));
  IsHit = false;
}

void EnemyHealth::Flash() {
  auto* sr = GetComponent<wg::SpriteRenderer>();
  if (!sr) return;
  // During a running flash the sprite already carries the tint. Saving it then would make the tint
  // the normal colour for good, so a second hit keeps the colour saved by the first.
  if (!IsRunning(flash_)) spriteColor_ = sr->color;
  StopSequence(flash_);
  flash_ = StartSequence(HitFlash());
}

wg::Sequence EnemyHealth::HitFlash() {
  // Held as a handle and tested again after the wait, as the renderer may be gone by then.
  wg::Handle<wg::SpriteRenderer> sr = GetComponent<wg::SpriteRenderer>();
  if (sr) sr->color = kFlashTint;
  co_await wg::Wait(kFlashTime);
  if (sr) sr->color = spriteColor_;
}

wg::Sequence EnemyHealth::StopKnock() {
  co_await wg::Wait(0.2f);
  // A later hit that did not knock back has cleared IsHit, and the velocity is then left as it is.
  if (IsHit && rgb) rgb->SetVelocity({0, 0});
}

}  // namespace wg
