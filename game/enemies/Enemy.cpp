#include "game/enemies/Enemy.h"

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "game/core/Library.h"
#include "game/enemies/EnemyAttacks.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyLinks.h"
#include "game/player/HealthManager.h"

WG_REGISTER_COMPONENT(Enemy);

using wg::GameObject;
using wg::RigidbodyConstraints2D;
using wg::Vec2;

namespace {
constexpr const char* kZoneNames[] = {"Trai", "Phai", "Tren", "Duoi"};

// Half the authored box of a marker along one axis (0 without a box).
float HalfBox(const wg::Handle<GameObject>& marker, bool width) {
  const auto* box = marker ? marker->GetComponent<wg::BoxCollider2D>() : nullptr;
  if (!box) return 0;
  const Vec2 size = box->bounds().size;
  return 0.5f * (width ? size.x : size.y);
}
}  // namespace

void Enemy::Fields(wg::FieldList& f) {
  f("_RdAttackDefault", _RdAttackDefault);
  f("_RdAttackSkills", _RdAttackSkills);
  f("Speed", Speed);
  f("MinSpeed", MinSpeed);
  f("MaxSpeed", MaxSpeed);
  f("Fly", Fly);
  f("CurrentSpeed", CurrentSpeed);
  f("CurrentFly", CurrentFly);
  f("DistancePlayerX", DistancePlayerX);
  f("DistancePlayerY", DistancePlayerY);
  f("DefDistancePlayerX", DefDistancePlayerX);
  f("DefDistancePlayerY", DefDistancePlayerY);
  f("DefX", DefX);
  f("FixPointX", FixPointX);
  f("FixPointY", FixPointY);
  f("DefTotalWishGem", DefTotalWishGem);
  f("IsLRPoint", IsLRPoint);
  f("IsWaitComeBack", IsWaitComeBack);
  f("IsWaitMove", IsWaitMove);
  f("IsPlayer", IsPlayer);
  f("IsDetectPlayer", IsDetectPlayer);
  f("IsStoprgb", IsStoprgb);
  f("IsMoveX", IsMoveX);
  f("IsMoveY", IsMoveY);
  f("IsLockRgbY", IsLockRgbY);
  f("IsCheckRgbY", IsCheckRgbY);
  f("IsPause", IsPause);
  f("IsWaitUsedSkill", IsWaitUsedSkill);
  f("IsPauseRgb", IsPauseRgb);
  f("IsWaitAttackDefault", IsWaitAttackDefault);
  f("IsAttackDefault", IsAttackDefault);
  f("BreakToAll", BreakToAll);
  f("IsChaseWishGem", IsChaseWishGem);
  f("IsWishgem", IsWishgem);
}

void Enemy::Operations(wg::OperationTable& t) {
  t("UnlockChaseWishgem", [this] { UnlockChaseWishgem(); });
  t("CancelUsedSkill", [this] { CancelUsedSkill(); });
}

// --- wiring ----------------------------------------------------------------------

void Enemy::Start() {
  GetObjs();
  SetReferences();
  SetVolumeSoundEnemy();
}

void Enemy::GetObjs() {
  GameObject* go = gameObject();
  GameObject* hero = scene() ? scene()->FindWithTag("Player") : nullptr;
  Player = hero;
  DefPlayer = hero;
  Right = go->Find("Right");
  Bottom = go->Find("Bottom");
  wg::Handle<GameObject>* zone[] = {&Trai, &Phai, &Tren, &Duoi};
  for (int i = 0; i < 4; ++i)
    if (!*zone[i]) *zone[i] = go->Find(kZoneNames[i]);
  DetachZone();
}

// The markers leave the enemy (keeping their world place) and their boxes join the world
// on their own, no longer as part of the enemy's body.
void Enemy::DetachZone() {
  GameObject* go = gameObject();
  for (auto* marker : {&Trai, &Phai, &Tren, &Duoi}) {
    GameObject* m = marker->Get();
    if (!m || !m->IsDescendantOf(go)) continue;
    m->SetParent(go->Parent(), true);
    if (m->ActiveSelf()) {
      m->SetActive(false);
      m->SetActive(true);
    }
    zoneDetached_ = true;
  }
}

void Enemy::SetReferences() {
  GameObject* go = gameObject();
  rgb = GetComponent<wg::Rigidbody2D>();
  anim = GetComponent<wg::Animator>();
  eh = GetComponent<EnemyHealth>();
  ed = GetComponent<EnemyDamage>();
  ea = GetComponent<EnemyAttacks>();
  tn = enemy_links::ComponentNamed(go, "ThemNgoc");
  Audio = GetComponent<wg::AudioSource>();
  hm = DefPlayer ? DefPlayer->GetComponent<HealthManager>() : nullptr;
  LRPoint = static_cast<int>(wg::Layers::GetMask({"LRPoint"}));
  GroundMask = static_cast<int>(wg::Layers::GetMask({"Ground"}));
  LockY = Library::LockRigibody2D(false, true);
  UnLockY = Library::LockRigibody2D(false, false);
  FixPointX = HalfBox(Trai, true);
  FixPointY = HalfBox(Tren, false);
  Speed = CurrentSpeed = wg::Random::Range(MinSpeed, MaxSpeed);
  DefDistancePlayerX = DistancePlayerX;
  DefDistancePlayerY = DistancePlayerY;
}

void Enemy::SetVolumeSoundEnemy() {
  if (Audio) Audio->SetVolume(Library::SoundFx());
}

void Enemy::CheckVolumeSound() {
  if (Audio && Library::SoundFxVolume() != Audio->GetVolume()) Audio->SetVolume(Library::SoundFxVolume());
}

bool Enemy::CheckLRPoint() const {
  return Right && wg::Physics2D::OverlapCircle(Right->transform().Position(), kProbeRadius,
                                               static_cast<uint32_t>(LRPoint)) != nullptr;
}

bool Enemy::CheckGround() const {
  return Bottom && wg::Physics2D::OverlapCircle(Bottom->transform().Position(), kProbeRadius,
                                                static_cast<uint32_t>(GroundMask)) != nullptr;
}

int Enemy::DamagesCount() const { return ed ? static_cast<int>(ed->Damages.size()) : 0; }

int Enemy::CurrentAttack() const { return ed ? ed->CurrentAttack : 0; }

// --- every frame -------------------------------------------------------------------

void Enemy::Update() {
  CheckVolumeSound();
  if (!eh || !ed || eh->IsDead || BreakToAll) return;
  if (Library::IsPause) {
    if (!IsPause) {
      if (anim) anim->speed = 1;
      if (rgb) rgb->SetVelocity({0, 0});
      IsPause = true;
    }
    return;
  }
  if (IsPause) {
    if (anim) anim->speed = 1;
    IsPause = false;
  }
  Moves();
}

void Enemy::Moves() {
  ChasePlayer();
  LockandUnLockRgbY();
  if (eh->IsHit || IsWaitMove) return;
  IsLRPoint = CheckLRPoint();
  Attacks();
  if (IsLRPoint && !IsWaitComeBack && CurrentAttack() == 0) {
    _WaitComeBack = StartSequence(WaitComeBack());
    return;
  }
  if (CurrentAttack() != 0 && IsWaitComeBack) {
    StopSequence(_WaitComeBack);
    IsWaitComeBack = false;
  }
  if (IsLRPoint || IsDetectPlayer || CurrentAttack() != 0) Stand();
  else Walk();
  if (anim) anim->SetFloat("Speed", std::fabs(CurrentSpeed));
}

void Enemy::Stand() {
  if (IsStoprgb) {
    if (rgb) rgb->SetVelocity({0, 0});
    IsStoprgb = false;
  }
  CurrentSpeed = 0;
}

// Always the way it faces.
void Enemy::Walk() {
  IsStoprgb = true;
  CurrentSpeed = IsMoveX ? Speed : 0;
  if (!IsMoveY) CurrentFly = 0;
  if (rgb) rgb->SetVelocity({CurrentSpeed * transform().localScale.x, CurrentFly});
}

bool Enemy::InZone(Vec2 p) const {
  if (!Trai || !Phai || !Tren || !Duoi) return false;
  return p.x > Trai->transform().Position().x + FixPointX && p.x < Phai->transform().Position().x - FixPointX &&
         p.y > Duoi->transform().Position().y + FixPointY && p.y < Tren->transform().Position().y - FixPointY;
}

void Enemy::ChasePlayer() {
  OnWishGem();
  GameObject* target = Player.Get();
  IsPlayer = target && InZone(target->transform().Position());
  if (IsPlayer) {
    const Vec2 d = target->transform().Position() - transform().Position();
    IsDetectPlayer = false;
    IsMoveX = std::fabs(d.x) > DistancePlayerX;
    IsMoveY = std::fabs(d.y) > DistancePlayerY;
    if (IsMoveY) CurrentFly = d.y < 0 ? -Fly : Fly;
    const float facing = d.x < 0 ? -1.0f : 1.0f;
    if (facing != DefX && CurrentAttack() <= 2) {
      transform().localScale = {facing, 1};
      DefX = facing;
    }
    if (!IsMoveX && !IsMoveY) IsDetectPlayer = true;
  } else {
    IsDetectPlayer = false;
    IsMoveY = false;
    IsMoveX = true;
    DefX = 0;
  }
  if (IsPlayer && IsWaitComeBack) {
    StopSequence(_WaitComeBack);
    IsWaitComeBack = false;
  }
}

void Enemy::LockandUnLockRgbY() {
  if (!rgb) return;
  if (CurrentAttack() > 2) {
    if (!IsPauseRgb) {
      DefRgb = rgb->constraints();
      rgb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
      IsPauseRgb = true;
    }
    return;
  }
  if (IsPauseRgb) {
    rgb->SetConstraints(DefRgb);
    IsPauseRgb = false;
  }
  if (!IsLockRgbY && !IsMoveY) {
    IsLockRgbY = IsCheckRgbY = true;
    rgb->SetConstraints(LockY);
  } else if (IsLockRgbY && IsMoveY) {
    IsLockRgbY = IsCheckRgbY = false;
    rgb->SetConstraints(UnLockY);
  }
  if (IsLockRgbY && IsCheckRgbY && CheckGround()) {
    rgb->SetConstraints(UnLockY);
    IsCheckRgbY = false;
  }
}

// --- the strike decision -------------------------------------------------------------

void Enemy::Attacks() {
  if (hm && hm->IsDead) return;
  if (ed->CurrentAttack == 0 && IsDetectPlayer && ed->IsReadyAttack_J) {
    StartMelee();
  } else if (ed->CurrentAttack == 0 && !IsDetectPlayer && IsPlayer && !IsWaitUsedSkill && DamagesCount() > 2) {
    _WaitUsedSkill = StartSequence(WaitUsedSkill());
  } else if (!IsPlayer && IsWaitUsedSkill && _WaitUsedSkill.WasStarted()) {
    StopSequence(_WaitUsedSkill);
    IsWaitUsedSkill = false;
  }
  if (!IsPlayer) {
    if (IsAttackDefault && !IsWaitAttackDefault && ed->CurrentAttack == 0 && !IsWaitComeBack)
      _WaitAtackDefault = StartSequence(WaitAtackDefault());
    return;
  }
  if (IsWaitAttackDefault && IsAttackDefault) {
    StopSequence(_WaitAtackDefault);
    eh->IsKnock = true;
    IsWaitAttackDefault = false;
  }
}

// The two melee attacks alternate 1, 2, 1, 2.
void Enemy::StartMelee() {
  CancelUsedSkill();
  ed->IsReadyAttack_J = false;
  ed->CurrentAttack_J += 1;
  ed->StartAttacks(ed->CurrentAttack_J);
  if (ed->CurrentAttack_J > 1) ed->CurrentAttack_J = 0;
}

void Enemy::CancelUsedSkill() {
  if (IsWaitUsedSkill && _WaitUsedSkill.WasStarted()) {
    StopSequence(_WaitUsedSkill);
    IsWaitUsedSkill = false;
  }
}

// --- wish gems -------------------------------------------------------------------------

void Enemy::OnWishGem() {
  if (tn || !IsChaseWishGem) return;
  if (Wishgem || IsWishgem) {
    if (!IsWishgem) {
      Player = Wishgem;
      DistancePlayerX = DistancePlayerY = kGemReach;
      IsWishgem = true;
    } else if (!Wishgem || !Player) {
      // The gem was picked up or destroyed (or the target went with it): back to the hero.
      UnlockChaseWishgem();
    }
  }
  const int n = static_cast<int>(Library::Wishgem->size());
  if (n != DefTotalWishGem) {
    Wishgem = CheckWishGem();
    DefTotalWishGem = n;
    // A new pick during a chase becomes the target at once.
    if (IsWishgem && Wishgem) Player = Wishgem;
  }
}

GameObject* Enemy::CheckWishGem() const {
  std::vector<GameObject*> inside;
  for (const auto& gem : *Library::Wishgem)
    if (GameObject* g = gem.Get(); g && InZone(g->transform().Position())) inside.push_back(g);
  if (inside.empty()) return nullptr;
  return inside[static_cast<size_t>(wg::Random::Range(0, static_cast<int>(inside.size())))];
}

void Enemy::UnlockChaseWishgem() {
  IsWishgem = false;
  Player = DefPlayer;
  DistancePlayerX = DefDistancePlayerX;
  DistancePlayerY = DefDistancePlayerY;
}

// --- timed sequences ---------------------------------------------------------------

wg::Sequence Enemy::WaitAtackDefault() {
  IsWaitAttackDefault = true;
  co_await wg::Wait(wg::Random::Range(_RdAttackDefault.x, _RdAttackDefault.y));
  if (!IsWaitComeBack && ed) ed->StartAttacks(DamagesCount());
  IsWaitAttackDefault = false;
}

// A skill index 3 .. Damages length - 1, or the default attack's index too when it has one.
wg::Sequence Enemy::WaitUsedSkill() {
  IsWaitUsedSkill = true;
  co_await wg::Wait(wg::Random::Range(_RdAttackSkills.x, _RdAttackSkills.y));
  if (ed) ed->StartAttacks(wg::Random::Range(3, DamagesCount() + (IsAttackDefault ? 1 : 0)));
  IsWaitUsedSkill = false;
}

wg::Sequence Enemy::WaitMove(wg::Handle<Enemy> enemy) {
  if (!enemy) co_return;
  enemy->IsWaitMove = true;
  co_await wg::Wait(0.3f);
  if (enemy) enemy->IsWaitMove = false;
}

wg::Sequence Enemy::WaitComeBack() {
  IsWaitComeBack = true;
  co_await wg::Wait(wg::Random::Range(0.5f, 0.8f));
  if (IsWaitComeBack) {
    if (!(eh && eh->IsDead)) transform().localScale = {-transform().localScale.x, 1};
    IsWaitComeBack = false;
  }
}

// --- switching on and off ------------------------------------------------------------

void Enemy::OnEnable() {
  if (anim) anim->SetInteger("Attacks", 0);
}

void Enemy::OnDisable() {
  // A dead enemy switched off before its "Dead" clip ended still drops its wish gem.
  if (eh && eh->IsDead && !enemy_links::BeingDestroyed(gameObject())) eh->OnDestroyThis();
  ResetOnDisable();
}

// It comes back idle, unfrozen and ready.
void Enemy::ResetOnDisable() {
  if (ed) ed->CurrentDefAttack = ed->CurrentAttack = 0;
  if (ea) ea->DestroyEffectClones();
  StopAllSequences();
  IsWaitUsedSkill = IsPauseRgb = IsWaitAttackDefault = IsWaitComeBack = IsWaitMove = false;
  if (eh) {
    eh->IsKnock = true;
    eh->IsHit = false;  // its hit reaction stopped with the object
  }
  if (rgb && rgb->constraints() == RigidbodyConstraints2D::FreezeAll) {
    rgb->SetConstraints(LockY);
    IsLockRgbY = IsCheckRgbY = true;  // so the ground test releases a grounded enemy
  }
  if (anim && anim->speed == 0) anim->speed = 1;
}

void Enemy::OnDestroy() {
  if (!zoneDetached_ || !scene()) return;
  for (auto* marker : {&Trai, &Phai, &Tren, &Duoi})
    if (GameObject* m = marker->Get(); m && !m->IsDescendantOf(gameObject())) scene()->Destroy(m);
}
