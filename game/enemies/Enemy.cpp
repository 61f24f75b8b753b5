/*
 * Decides on each frame whether the enemy patrols, chases or strikes. Update hands over to Moves,
 * which works out the target and sight_ from the zone markers, then the vertical hold, then
 * attacks and turning back, and last the velocity, so each step builds on the ones before it.
 * Delayed actions run as sequences that flag themselves as waiting; StopWait ends such a wait
 * early. Start has to fill in the links, layer masks and zone margins before these steps can work.
 */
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
#include "game/core/AttackIndex.h"
#include "game/core/Library.h"
#include "game/enemies/EnemyAttacks.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyLinks.h"
#include "game/player/HealthManager.h"

namespace wg {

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
  f("IsPause", IsPause);
  f("IsAttackDefault", IsAttackDefault);
  f("BreakToAll", BreakToAll);
  f("IsChaseWishGem", IsChaseWishGem);
  f("IsWishgem", IsWishgem);
  ListStates(f);
}

// A copy takes the states themselves; a dump shows the flags they answer for.
void Enemy::ListStates(wg::FieldList& f) {
  if (f.Purpose() == wg::FieldPurpose::Edit) {
    f("_Sight", sight_);
    f("_Hold", hold_);
    f("_HoldBeneathFreeze", beneathFreeze_);
    f("_Waits", waits_);
    f("_Motion", motion_);
    return;
  }
  // The values are matched to the members of flags_ by position, so reordering one side needs the
  // same change on the other.
  flags_ = {IsWaitComeBack(), IsWaitMove(), IsPlayer(),    IsDetectPlayer(),  IsStoprgb(),  IsMoveX(),
            IsMoveY(),        IsLockRgbY(), IsCheckRgbY(), IsWaitUsedSkill(), IsPauseRgb(), IsWaitAttackDefault()};
  f("IsWaitComeBack", flags_.IsWaitComeBack);
  f("IsWaitMove", flags_.IsWaitMove);
  f("IsPlayer", flags_.IsPlayer);
  f("IsDetectPlayer", flags_.IsDetectPlayer);
  f("IsStoprgb", flags_.IsStoprgb);
  f("IsMoveX", flags_.IsMoveX);
  f("IsMoveY", flags_.IsMoveY);
  f("IsLockRgbY", flags_.IsLockRgbY);
  f("IsCheckRgbY", flags_.IsCheckRgbY);
  f("IsWaitUsedSkill", flags_.IsWaitUsedSkill);
  f("IsPauseRgb", flags_.IsPauseRgb);
  f("IsWaitAttackDefault", flags_.IsWaitAttackDefault);
}

void Enemy::Operations(wg::OperationTable& t) {
  t("UnlockChaseWishgem", [this] { UnlockChaseWishgem(); });
  t("CancelUsedSkill", [this] { CancelUsedSkill(); });
}

// --- wiring ----------------------------------------------------------------------

void Enemy::Start() {
  // GetObjs comes first: SetReferences reads DefPlayer for the hero's health and the markers for
  // the zone margins.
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
  // Markers that are already assigned are kept; only empty handles are looked up, in the order of
  // kZoneNames.
  wg::Handle<GameObject>* zone[] = {&Trai, &Phai, &Tren, &Duoi};
  for (int i = 0; i < 4; ++i)
    if (!*zone[i]) *zone[i] = go->Find(kZoneNames[i]);
  // As children the markers would travel with the enemy, and the zone it patrols would move along.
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
  // Only Trai and Tren are measured; their half sizes serve for the opposite markers, Phai and
  // Duoi, as well.
  FixPointX = HalfBox(Trai, true);
  FixPointY = HalfBox(Tren, false);
  Speed = CurrentSpeed = wg::Random::Range(MinSpeed, MaxSpeed);
  // Kept so that UnlockChaseWishgem can restore the reach that a gem chase overwrites.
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

int Enemy::CurrentAttack() const { return ed ? ed->CurrentAttack : EnemyAttack::None; }

// --- every frame -------------------------------------------------------------------

void Enemy::Update() {
  CheckVolumeSound();
  // The test of eh and ed covers the rest of the frame: Moves and Attacks use both without
  // checking again.
  if (!eh || !ed || eh->IsDead || BreakToAll) return;
  if (Library::IsPause) {
    // IsPause remembers that the body was already stopped, so this runs once per pause.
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
  // sight_ is refreshed first, so the steps below decide on the target's position in this frame.
  ChasePlayer();
  LockandUnLockRgbY();
  if (eh->IsHit || IsWaitMove()) return;
  IsLRPoint = CheckLRPoint();
  Attacks();
  if (IsLRPoint && !IsWaitComeBack() && CurrentAttack() == EnemyAttack::None) {
    _WaitComeBack = StartSequence(WaitComeBack());
    return;
  }
  // An attack outranks a pending turn; without the stop the enemy could flip round in the middle
  // of it.
  if (CurrentAttack() != EnemyAttack::None && IsWaitComeBack()) StopWait(EnemyWait::ComeBack);
  if (IsLRPoint || IsDetectPlayer() || CurrentAttack() != EnemyAttack::None) Stand();
  else Walk();
  if (anim) anim->SetFloat("Speed", std::fabs(CurrentSpeed));
}

void Enemy::Stand() {
  // The velocity is zeroed only on the change from walking, so one given to a standing enemy by
  // other code is left alone.
  if (motion_ == EnemyMotion::Walking) {
    if (rgb) rgb->SetVelocity({0, 0});
    motion_ = EnemyMotion::Standing;
  }
  CurrentSpeed = 0;
}

// Always the way it faces.
void Enemy::Walk() {
  motion_ = EnemyMotion::Walking;
  CurrentSpeed = IsMoveX() ? Speed : 0;
  // ChasePlayer writes CurrentFly only when the target is too far above or below; without this the
  // last climb would go on.
  if (!IsMoveY()) CurrentFly = 0;
  if (rgb) rgb->SetVelocity({CurrentSpeed * transform().localScale.x, CurrentFly});
}

bool Enemy::InZone(Vec2 p) const {
  // With a marker missing nothing counts as inside, so the enemy only patrols and picks no gem.
  if (!Trai || !Phai || !Tren || !Duoi) return false;
  // The half sizes narrow the zone: Trai at x = -5, Phai at 5 and FixPointX 0.5 accept x strictly
  // between -4.5 and 4.5.
  return p.x > Trai->transform().Position().x + FixPointX && p.x < Phai->transform().Position().x - FixPointX &&
         p.y > Duoi->transform().Position().y + FixPointY && p.y < Tren->transform().Position().y - FixPointY;
}

void Enemy::ChasePlayer() {
  OnWishGem();
  GameObject* target = Player.Get();
  if (target && InZone(target->transform().Position())) {
    const Vec2 d = target->transform().Position() - transform().Position();
    // The distances are dead bands: with DistancePlayerX 1, an offset of 0.8 asks for no step
    // across and one of -1.5 does.
    const bool moveX = std::fabs(d.x) > DistancePlayerX, moveY = std::fabs(d.y) > DistancePlayerY;
    if (moveY) CurrentFly = d.y < 0 ? -Fly : Fly;
    const float facing = d.x < 0 ? -1.0f : 1.0f;
    // A skill keeps the facing it started with. DefX is then left unchanged too, so the turn is
    // made up for after the skill.
    if (facing != DefX && !EnemyAttack::IsSkill(CurrentAttack())) {
      transform().localScale = {facing, 1};
      DefX = facing;
    }
    sight_ = SightOf(moveX, moveY);
  } else {
    sight_ = EnemySight::Patrol;
    // Neither 1 nor -1, so the next sighting writes the facing anew even if WaitComeBack has
    // flipped the scale meanwhile.
    DefX = 0;
  }
  if (IsPlayer() && IsWaitComeBack()) StopWait(EnemyWait::ComeBack);
}

// The hold follows the chase: held at its height unless it must climb or sink, released at
// once on the ground, frozen while a skill runs.
void Enemy::LockandUnLockRgbY() {
  if (!rgb) return;
  if (EnemyAttack::IsSkill(CurrentAttack())) {
    // Once per skill: a second call would store FreezeAll in DefRgb and Frozen in beneathFreeze_,
    // and the thaw would release nothing.
    if (hold_ != EnemyHold::Frozen) FreezeHold(rgb->constraints());
    return;
  }
  if (hold_ == EnemyHold::Frozen) ThawHold();
  if (hold_ == EnemyHold::Free && !IsMoveY()) {
    hold_ = EnemyHold::Holding;
    rgb->SetConstraints(LockY);
  } else if (hold_ != EnemyHold::Free && IsMoveY()) {
    hold_ = EnemyHold::Free;
    rgb->SetConstraints(UnLockY);
  }
  // Grounded is neither Free nor Holding, so the lock is not taken again until a climb or sink has
  // set the hold to Free.
  if (hold_ == EnemyHold::Holding && CheckGround()) {
    rgb->SetConstraints(UnLockY);
    hold_ = EnemyHold::Grounded;
  }
}

// --- the strike decision -------------------------------------------------------------

void Enemy::Attacks() {
  if (hm && hm->IsDead) return;
  // Three exclusive choices: melee when the target is detected, a delayed skill when it is only
  // seen and Damages is long enough, and dropping a pending skill when it is lost.
  if (ed->CurrentAttack == EnemyAttack::None && IsDetectPlayer() && ed->IsReadyAttack_J) {
    StartMelee();
  } else if (ed->CurrentAttack == EnemyAttack::None && !IsDetectPlayer() && IsPlayer() && !IsWaitUsedSkill() &&
             DamagesCount() > EnemyAttack::Melee2) {
    _WaitUsedSkill = StartSequence(WaitUsedSkill());
  } else if (!IsPlayer() && IsWaitUsedSkill() && _WaitUsedSkill.WasStarted()) {
    StopWait(EnemyWait::UsedSkill);
  }
  if (!IsPlayer()) {
    if (IsAttackDefault && !IsWaitAttackDefault() && ed->CurrentAttack == EnemyAttack::None && !IsWaitComeBack())
      _WaitAtackDefault = StartSequence(WaitAtackDefault());
    return;
  }
  if (IsWaitAttackDefault() && IsAttackDefault) {
    StopWait(EnemyWait::AttackDefault);
    eh->IsKnock = true;
  }
}

// The two melee attacks alternate 1, 2, 1, 2.
void Enemy::StartMelee() {
  // A skill wait left running could start a skill in the middle of the melee.
  CancelUsedSkill();
  // Attacks starts no further melee until this is set again.
  ed->IsReadyAttack_J = false;
  ed->CurrentAttack_J += 1;
  ed->StartAttacks(ed->CurrentAttack_J);
  if (ed->CurrentAttack_J >= EnemyAttack::Melee2) ed->CurrentAttack_J = EnemyAttack::None;
}

void Enemy::CancelUsedSkill() {
  if (IsWaitUsedSkill() && _WaitUsedSkill.WasStarted()) StopWait(EnemyWait::UsedSkill);
}

// --- wish gems -------------------------------------------------------------------------

void Enemy::OnWishGem() {
  if (tn || !IsChaseWishGem) return;
  if (Wishgem || IsWishgem) {
    // The first pass swaps the target and the reach; later passes only watch whether the gem is
    // still there.
    if (!IsWishgem) {
      Player = Wishgem;
      DistancePlayerX = DistancePlayerY = kGemReach;
      IsWishgem = true;
    } else if (!Wishgem || !Player) {
      // The gem was picked up or destroyed (or the target went with it): back to the hero.
      UnlockChaseWishgem();
    }
  }
  // The gems are searched only when their number changes. Outside a chase the pick becomes the
  // target on the next call; during one, an empty pick sends the enemy back to the hero on the
  // next call.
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
  StartWait(EnemyWait::AttackDefault);
  co_await wg::Wait(wg::Random::Range(_RdAttackDefault.x, _RdAttackDefault.y));
  // Things may have changed during the wait: a pending turn cancels the strike, yet the flag still
  // comes off below. The default attack's index is one past the last Damages entry.
  if (!IsWaitComeBack() && ed) ed->StartAttacks(DamagesCount());
  EndWait(EnemyWait::AttackDefault);
}

// A skill index 3 .. Damages length - 1, or the default attack's index too when it has one.
wg::Sequence Enemy::WaitUsedSkill() {
  StartWait(EnemyWait::UsedSkill);
  co_await wg::Wait(wg::Random::Range(_RdAttackSkills.x, _RdAttackSkills.y));
  // The upper bound is left out: 5 entries give 3 or 4, and with IsAttackDefault also 5, the
  // default attack.
  if (ed) ed->StartAttacks(wg::Random::Range(EnemyAttack::FirstSkill, DamagesCount() + (IsAttackDefault ? 1 : 0)));
  EndWait(EnemyWait::UsedSkill);
}

wg::Sequence Enemy::WaitMove(wg::Handle<Enemy> enemy) {
  if (!enemy) co_return;
  enemy->StartWait(EnemyWait::Move);
  co_await wg::Wait(0.3f);
  // Tested again because the enemy may have been destroyed during the wait.
  if (enemy) enemy->EndWait(EnemyWait::Move);
}

wg::Sequence Enemy::WaitComeBack() {
  StartWait(EnemyWait::ComeBack);
  co_await wg::Wait(wg::Random::Range(0.5f, 0.8f));
  if (IsWaitComeBack()) {
    // A dead enemy keeps its facing, but its wait still ends.
    if (!(eh && eh->IsDead)) transform().localScale = {-transform().localScale.x, 1};
    EndWait(EnemyWait::ComeBack);
  }
}

// --- the states ------------------------------------------------------------------------

bool Enemy::IsMoveX() const {
  // Patrol counts as moving across, which keeps an enemy without a target walking.
  return sight_ == EnemySight::Patrol || sight_ == EnemySight::ChaseAcross || sight_ == EnemySight::ChaseBoth;
}

EnemySight Enemy::SightOf(bool moveX, bool moveY) {
  if (moveX && moveY) return EnemySight::ChaseBoth;
  if (moveX) return EnemySight::ChaseAcross;
  if (moveY) return EnemySight::ChaseUpDown;
  return EnemySight::InReach;
}

// The constraints it had are kept in DefRgb and come back with the hold it had.
void Enemy::FreezeHold(int constraints) {
  DefRgb = constraints;
  rgb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  beneathFreeze_ = hold_;
  hold_ = EnemyHold::Frozen;
}

void Enemy::ThawHold() {
  rgb->SetConstraints(DefRgb);
  hold_ = beneathFreeze_;
}

// Stops the wait's sequence; the move wait runs on EnemyHealth, so only its flag goes.
void Enemy::StopWait(EnemyWait w) {
  if (w == EnemyWait::ComeBack) StopSequence(_WaitComeBack);
  if (w == EnemyWait::UsedSkill) StopSequence(_WaitUsedSkill);
  if (w == EnemyWait::AttackDefault) StopSequence(_WaitAtackDefault);
  // A stopped sequence does not reach its own EndWait, so the flag is cleared here.
  EndWait(w);
}

// --- switching on and off ------------------------------------------------------------

void Enemy::OnEnable() {
  // Start fills in anim, so an enable before that leaves the parameter alone.
  if (anim) anim->SetInteger("Attacks", EnemyAttack::None);
}

void Enemy::OnDisable() {
  // A dead enemy switched off before its "Dead" clip ended still drops its wish gem.
  if (eh && eh->IsDead && !enemy_links::BeingDestroyed(gameObject())) eh->OnDestroyThis();
  ResetOnDisable();
}

// It comes back idle, unfrozen and ready.
void Enemy::ResetOnDisable() {
  if (ed) ed->CurrentDefAttack = ed->CurrentAttack = EnemyAttack::None;
  if (ea) ea->DestroyEffectClones();
  StopAllSequences();
  // The sequences stopped above never reach their EndWait. A flag left behind would make its wait
  // look pending after the enemy is switched on again and keep a new one from starting.
  waits_ = 0;
  hold_ = HoldBeneath();  // unfrozen without putting the constraints back
  if (eh) {
    eh->IsKnock = true;
    eh->IsHit = false;  // its hit reaction stopped with the object
  }
  // A body still fully frozen would come back unable to move.
  if (rgb && rgb->constraints() == RigidbodyConstraints2D::FreezeAll) {
    rgb->SetConstraints(LockY);
    hold_ = EnemyHold::Holding;  // so the ground test releases a grounded enemy
  }
  if (anim && anim->speed == 0) anim->speed = 1;
}

void Enemy::OnDestroy() {
  // Detached markers do not go with the enemy's own object, so they are destroyed here; one that
  // is still a descendant is left to it.
  if (!zoneDetached_ || !scene()) return;
  for (auto* marker : {&Trai, &Phai, &Tren, &Duoi})
    if (GameObject* m = marker->Get(); m && !m->IsDescendantOf(gameObject())) scene()->Destroy(m);
}

}  // namespace wg
