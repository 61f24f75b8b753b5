/*
 * Plays an enemy's skills as coroutine sequences that spawn effects and shots, freeze and resume
 * the pose, wait, and finish the attack. InstanceAttacks looks up the row for this enemy's kind
 * and current attack, then starts the choreography that Plays() lists under the row's name.
 * Choreographies spawn through Instances, which places a copy, links it to this enemy's
 * EnemyDamage when asked and records it in EffectClones for later removal. Some skills are called
 * several times per attack: Count tells each call which step it is, and temp holds a shared firing
 * anchor. StopSkill clears both and gives up a held hero, so it must run whenever a skill is cut
 * short.
 */
#include "game/enemies/EnemyAttacks.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Scene.h"
#include "game/core/AttackIndex.h"
#include "game/core/Library.h"
#include "game/core/SoundManager.h"
#include "game/effects/Bullet2.h"
#include "game/effects/Bullet3.h"
#include "game/effects/Bullet4.h"
#include "game/effects/EnemySkills.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/EnemyLinks.h"
#include "game/player/HealthManager.h"

namespace wg {

WG_REGISTER_COMPONENT(EnemyAttacks);

using wg::GameObject;
using wg::Vec2;
using wg::Vec3;
namespace script = skill_script;

namespace {
// Resumes once `go` is gone (or marked to go at the end of this frame).
wg::WaitAwaiter Gone(GameObject* go) {
  // The wait spans frames, so it keeps a handle rather than the raw pointer. A null object counts
  // as gone, so a skill whose effect could not be spawned carries on instead of waiting forever.
  wg::Handle<GameObject> h = go;
  return wg::WaitUntil([h] { return !h || h->IsDestroyed(); });
}
// Instances reads a zero turn as "leave the copy's rotation alone", not as "rotate to 0".
constexpr Vec3 kNoTurn{};
constexpr Vec3 Turn(float degrees) { return {0, 0, degrees}; }
}  // namespace

// Matching is exact and case-sensitive; any other name gives no value, which a caller can tell
// apart from the valid codes 1 to 4.
std::optional<int> skill_script::FromName(std::string_view name) {
  if (name == "relay") return kRelay;
  if (name == "beam") return kBeam;
  if (name == "onHero") return kOnHero;
  if (name == "shot") return kShot;
  return std::nullopt;
}

void EnemyAttacks::Fields(wg::FieldList& f) {
  f("Count", Count);
  f("EffectClones", EffectClones);
  f("temp", temp);
  f("EnemyName", EnemyName);
}

void EnemyAttacks::Operations(wg::OperationTable& t) {
  t("InstanceAttacks", [this] { InstanceAttacks(); });
  t("DestroyEffectClones", [this] { DestroyEffectClones(); });
}

void EnemyAttacks::Start() { FindCollaborators(); }

// Looks things up once, and is also called by Instances and InstanceAttacks so that a skill fired
// before Start still finds its collaborators. The flag is set first and never cleared, so
// something absent at that moment stays null; callers test their handles for that reason.
void EnemyAttacks::FindCollaborators() {
  if (found_) return;
  found_ = true;
  ed = GetComponent<EnemyDamage>();
  eh = GetComponent<EnemyHealth>();
  anim = GetComponent<wg::Animator>();
  enemy = GetComponent<Enemy>();
  cc2D = GetComponent<wg::CapsuleCollider2D>();
  rgb = GetComponent<wg::Rigidbody2D>();
  Audio = GetComponent<wg::AudioSource>();
  sm = SoundManager::InScene(scene());
  player = scene() ? scene()->FindWithTag("Player") : nullptr;
  hm = player ? player->GetComponent<HealthManager>() : nullptr;
}

// --- spawning ----------------------------------------------------------------------------

GameObject* EnemyAttacks::Instances(Vec2 point, const std::string& name, Vec3 New_rotation, bool UsedSkillScript,
                                    int Script) {
  FindCollaborators();
  const GameObject* original = enemy_links::EffectTemplate(name);
  // Placed on the hero: nothing to place it on without one.
  if (!original || !scene() || (Script == script::kOnHero && !player)) return nullptr;
  GameObject* copy = scene()->Instantiate(*original, transform().Position(), 0);
  // An anchor in temp wins over the hero and the enemy as parent, which is how a volley fires from
  // one point.
  GameObject* parent = temp ? temp.Get() : Script == script::kOnHero ? player.Get() : gameObject();
  copy->SetParent(parent, true);
  wg::Transform& t = copy->transform();
  const float heroFacing = player ? player->transform().localScale.x : 1.0f;
  // Under the hero, the hero's own mirroring would swing the effect to the other side as he turns,
  // so x is multiplied by his facing to cancel it. With point.x 0.7 and facing 1, local x is -0.7;
  // with facing -1 it is 0.7, which the mirrored parent turns into -0.7 again.
  t.localPosition = Script == script::kOnHero ? Vec2{-(heroFacing * point.x), point.y} : point;
  // Parenting to a mirrored object can leave a negative local scale. Taking the absolute value
  // drops it, so an effect on the enemy faces the way the enemy does.
  t.localScale.x = std::fabs(t.localScale.x) * (Script == script::kOnHero ? heroFacing : 1.0f);
  if (!(New_rotation == kNoTurn)) t.localRotation = New_rotation.z;
  // A shot is detached only after it has been placed, because point and turn are given in the
  // parent's space. From here on it no longer follows the enemy, and having no parent is what
  // spares it in BreakSkill.
  if (Script == script::kShot) copy->SetParent(nullptr, true);
  if (UsedSkillScript) Wire(*copy, Script);
  AddEffectClones(copy);
  return copy;
}

// Gives the copy's damage component this enemy's tables; a copy without one stays a picture.
void EnemyAttacks::Wire(GameObject& copy, int Script) const {
  // The script code must match the component the effect template carries. On a mismatch
  // GetComponent finds nothing and the copy is left without this enemy's tables.
  if (Script == script::kRelay) {
    if (auto* c = copy.GetComponent<EnemySkills>()) c->ed = ed;
  } else if (Script == script::kBeam) {
    if (auto* c = copy.GetComponent<Bullet2>()) c->ed = ed;
  } else if (Script == script::kOnHero) {
    if (auto* c = copy.GetComponent<Bullet3>()) c->ed = ed;
  } else if (Script == script::kShot) {
    if (auto* c = copy.GetComponent<Bullet4>()) c->ed = ed;
  }
}

GameObject* EnemyAttacks::Shot(Vec2 point, const char* name, float degrees) {
  return Instances(point, name, degrees == 0 ? kNoTurn : Turn(degrees), true, script::kShot);
}

void EnemyAttacks::PlayAudio(int Index) {
  if (Library::SoundFx() == 0 || !sm || !Audio) return;
  if (Index < 0 || static_cast<size_t>(Index) >= sm->Clips.size()) return;
  Audio->SetClip(sm->Clips[static_cast<size_t>(Index)]);
  Audio->Play();
}

// Drops dead handles on each call, even for a null effect, so the list does not grow with every
// skill used.
void EnemyAttacks::AddEffectClones(GameObject* effect) {
  std::erase_if(EffectClones, [](const wg::Handle<GameObject>& h) { return !h || h->IsDestroyed(); });
  if (effect) EffectClones.emplace_back(effect);
}

void EnemyAttacks::DestroyEffectClones() {
  if (EffectClones.empty()) return;
  for (auto& h : EffectClones) Remove(h.Get());
  EffectClones.clear();
}

// Accepts null, so callers can pass a handle's object without checking whether it has already
// gone.
void EnemyAttacks::Remove(GameObject* go) {
  if (go && scene()) scene()->Destroy(go);
}

// --- small steps ---------------------------------------------------------------------------

void EnemyAttacks::Freeze() {
  if (anim) anim->speed = 0;
}

void EnemyAttacks::Resume() {
  if (anim) anim->speed = 1;
}

void EnemyAttacks::SetKnock(bool on) {
  if (eh) eh->IsKnock = on;
}

void EnemyAttacks::End() {
  if (ed) ed->EndAttacks();
}

bool EnemyAttacks::HeroGone() const { return !player || !hm || hm->IsDead; }

// --- cut short -----------------------------------------------------------------------------

void EnemyAttacks::StopSkill() {
  // Sequences stop first, so none can resume after Count and temp are reset. With Count back at 0
  // the next attack begins at its first step.
  StopAllSequences();
  ReleaseGrab();
  Count = 0;
  Remove(temp.Get());
  temp = nullptr;
}

// Lets go of the hero the way HealthManager.BreakLockHit does.
void EnemyAttacks::ReleaseGrab() {
  // Acts only if this enemy took the hold itself. The flag is cleared before the hero is told, so
  // a repeated or nested call does nothing.
  if (!grabbing_) return;
  grabbing_ = false;
  if (!hm) return;
  // A hero on its way out (the scene unloading) only needs the hold off.
  if (enemy_links::BeingDestroyed(hm->gameObject())) hm->IsLockHit = false;
  else hm->BreakLockHit();
}

void EnemyAttacks::BreakSkill() {
  // Plain attacks are left alone, and so is a dead enemy.
  if (!ed || !EnemyAttack::IsSkill(ed->CurrentAttack) || (eh && eh->IsDead)) return;
  StopSkill();
  // What still hangs on the enemy or the hero goes with the skill; shots in flight fly on.
  for (auto& h : EffectClones)
    if (GameObject* go = h.Get(); go && go->Parent()) Remove(go);
  // The stopped sequence may have frozen the pose and can no longer resume it, so the animator
  // would stay at speed 0 without this.
  Resume();
  End();
}

void EnemyAttacks::OnDisable() {
  // Unlike BreakSkill, disabling also removes detached shots, since EffectClones lists them too.
  StopSkill();
  DestroyEffectClones();
}

// Does nothing if OnDisable has already released the hero.
void EnemyAttacks::OnDestroy() { ReleaseGrab(); }

// --- the choreography ------------------------------------------------------------------------

void EnemyAttacks::InstanceAttacks() {
  FindCollaborators();
  if (!ed) return;
  // Each call starts a new sequence, so a clip that calls several times per attack gets one
  // sequence per call, and Count links them. A kind and attack without a choreography starts
  // nothing.
  if (std::optional<wg::Sequence> s = _InstanceAttacks(EnemyName, ed->CurrentAttack)) StartSequence(std::move(*s));
}

std::optional<wg::Sequence> EnemyAttacks::_InstanceAttacks(Enemys kind, int attack) {
  const EnemyKind* k = EnemyKinds::Current().Find(static_cast<int>(kind));
  const EnemySkill* skill = k ? k->Skill(attack) : nullptr;
  if (!skill) return std::nullopt;
  const auto play = Plays().find(skill->play);
  if (play == Plays().end()) return std::nullopt;  // refused when the kinds were read
  return play->second.start(*this, *skill);
}

// A result of 0 means the play exists and needs no parameters, while no value means the name is
// unknown; callers must not treat the two alike.
std::optional<unsigned> EnemyAttacks::PlayNeeds(std::string_view play) {
  const auto it = Plays().find(play);
  if (it == Plays().end()) return std::nullopt;
  return it->second.needs;
}

// The choreographies the kinds data may name. The first two are shapes a new kind fills in
// with its own sound, place and effect; the others are one kind's own.
const std::map<std::string, EnemyAttacks::Play, std::less<>>& EnemyAttacks::Plays() {
  using A = EnemyAttacks;
  using S = const EnemySkill&;
  using namespace skill_param;
  // Built once, on first use; the transparent comparison lets find take a string_view without
  // making a string. The bits of an entry must cover each field its lambda reads: Watched uses
  // sound, point, effect and script, so 1+2+4+8 = 15, and ShotThenEnd leaves out the script, so 7.
  static const std::map<std::string, Play, std::less<>> plays = {
      {"Watched", {kSound | kPoint | kEffect | kScript,
                   [](A& a, S s) { return a.Watched(s.sound, s.point, s.effect, s.script); }}},
      {"ShotThenEnd", {kSound | kPoint | kEffect, [](A& a, S s) { return a.ShotThenEnd(s.sound, s.point, s.effect); }}},
      {"Morvath4", {0, [](A& a, S) { return a.Morvath4(); }}},
      {"Morvath5", {0, [](A& a, S) { return a.Morvath5(); }}},
      {"Synthra4", {0, [](A& a, S) { return a.Synthra4(); }}},
      {"Vatlings1", {0, [](A& a, S) { return a.Vatlings1(); }}},
      {"Gorm3", {0, [](A& a, S) { return a.Gorm3(); }}},
      {"Gorm4", {0, [](A& a, S) { return a.Gorm4(); }}},
      {"KrylGolden3", {0, [](A& a, S) { return a.KrylGolden3(); }}},
      {"KrylGolden4", {0, [](A& a, S) { return a.KrylGolden4(); }}},
      {"KrylGolden5", {0, [](A& a, S) { return a.KrylGolden5(); }}},
      {"Anubor3", {0, [](A& a, S) { return a.Anubor3(); }}},
      {"Anubor4", {0, [](A& a, S) { return a.Anubor4(); }}},
      {"Anubor5", {0, [](A& a, S) { return a.Anubor5(); }}},
      {"Plexo3", {0, [](A& a, S) { return a.Plexo3(); }}},
      {"Verdil3", {0, [](A& a, S) { return a.Verdil3(); }}},
      {"Kestrax3", {0, [](A& a, S) { return a.Kestrax3(); }}},
      {"Kairoa3", {0, [](A& a, S) { return a.Kairoa3(); }}},
  };
  return plays;
}

// Sound, no knock, an effect on the enemy that it watches until it is gone; then the end.
wg::Sequence EnemyAttacks::Watched(int sound, Vec2 point, std::string name, int script) {
  // The effect name is a by-value parameter so that the coroutine frame owns it and does not
  // depend on the kinds data while suspended.
  PlayAudio(sound);
  SetKnock(false);
  GameObject* fx = Instances(point, name, kNoTurn, true, script);
  co_await Gone(fx);
  SetKnock(true);
  End();
}

wg::Sequence EnemyAttacks::ShotThenEnd(int sound, Vec2 point, std::string name) {
  PlayAudio(sound);
  SetKnock(false);
  Shot(point, name.c_str());
  // The shot flies on by itself, so the attack ends after a fixed half second and not when the
  // shot is gone.
  co_await wg::Wait(0.5f);
  End();
}

// Waits for the strike to be gone and for the game to run again; the clip ends the attack.
wg::Sequence EnemyAttacks::Morvath4() {
  PlayAudio(SoundClip::GroundSlam);
  Freeze();
  SetKnock(false);
  wg::Handle<GameObject> fx = Instances({0.7f, 0}, "Morvath Skill", kNoTurn, true, script::kOnHero);
  // Both conditions must hold in the same test: an effect that vanishes during a pause leaves the
  // pose frozen until the pause is lifted.
  co_await wg::WaitUntil([fx] { return (!fx || fx->IsDestroyed()) && !Library::IsPause; });
  SetKnock(true);
  Resume();
}

wg::Sequence EnemyAttacks::Morvath5() {
  SetKnock(false);
  PlayAudio(SoundClip::DarkOrb);
  Shot({1.92f, -0.22f}, "Dan tim");
  // There is nothing to wait for, but co_return is what makes this function a coroutine.
  co_return;
}

wg::Sequence EnemyAttacks::Synthra4() {
  Freeze();
  SetKnock(false);
  GameObject* spin = Instances({-0.491f, 0.509f}, "Vang xoay 1", kNoTurn, false, script::kRelay);
  wg::Handle<GameObject> h = spin;
  // The spinning effect is not linked to any damage. It shows for 0.5 s, then gives way to the
  // real shot, and the attack ends 0.5 s later, about 1 s in total.
  co_await wg::Wait(0.5f);
  Remove(h.Get());
  Resume();
  PlayAudio(SoundClip::DarkOrb);
  Shot({0.743f, 0.077f}, "Vang xoay 2");
  co_await wg::Wait(0.5f);
  SetKnock(true);
  End();
}

// --- Vatlings: rides the hero, then blows up on him ------------------------------------------

wg::Sequence EnemyAttacks::Vatlings1() {
  // The first call rides to the hero and the second blows up. Count stays at 1 during the ride,
  // and the frozen pose holds back the clip until Resume.
  if (Count >= 1) {
    BlowUp();
    co_return;
  }
  if (!player) co_return;
  Count = 1;
  Freeze();
  SetKnock(false);
  // Collider, body and behaviour are switched off before the enemy becomes the hero's child, so
  // neither physics nor its own movement pulls it away. Nothing here switches them back on.
  if (cc2D) cc2D->SetEnabled(false);
  if (rgb) rgb->SetConstraints(wg::RigidbodyConstraints2D::FreezeAll);
  if (enemy) enemy->BreakToAll = true;
  Remove(gameObject()->Find("HealthBar"));
  gameObject()->SetParent(player.Get(), true);
  // The end test follows each step at once, so physics cannot keep it from arriving.
  wg::Transform& t = transform();
  while (true) {
    // Moves in the hero's local space by a fixed step per frame. MoveTowards does not overshoot,
    // so the exact comparison below is reached: from a distance of 1 it goes 0.65, 0.30, 0, which
    // is three steps with two frame waits.
    t.localPosition = wg::MoveTowards(t.localPosition, {0, 0}, kRideStep);
    if (t.localPosition == Vec2{0, 0}) break;
    co_await wg::NextFrame();
  }
  Resume();
}

void EnemyAttacks::BlowUp() {
  if (sm) sm->PlaySound(kBlastClip, kBlastSource, false, false);
  // HasRow covers the damage tables; the effects list may be shorter and is checked on its own
  // below.
  if (ed && ed->HasRow(ed->GetIndex())) {
    const size_t r = static_cast<size_t>(ed->GetIndex());
    if (hm) hm->TakeDamage(ed->Damages[r], ed->Knocks[r] * transform().localScale.x, ed->CurrentAttack, false);
    if (player && r < ed->_Effects.size())
      enemy_links::SpawnEffect(scene(), ed->_Effects[r], player->transform().Position(), player.Get());
  }
  // A carrier that blows itself up still leaves its wish gem, or the level could not be cleared.
  enemy_links::Call(enemy_links::ComponentNamed(gameObject(), "ThemNgoc"), "Init");
  // Comes last because the steps above still read this object and its components.
  Remove(gameObject());
}

// --- Gorm --------------------------------------------------------------------------------------

wg::Sequence EnemyAttacks::Gorm3() {
  // The first call shows the charge and holds the pose until it is gone; Resume then lets the clip
  // run on to the second call, which fires. Count returns to 0 before the shot, so the next attack
  // starts with the charge again.
  if (Count == 0) {
    Count = 1;
    SetKnock(false);
    Freeze();
    co_await Gone(Instances({-0.343f, 0.679f}, "Tron tim 2", kNoTurn, false, script::kRelay));
    Resume();
    co_return;
  }
  Count = 0;
  PlayAudio(SoundClip::DarkOrb);
  Shot({1.06f, 0}, "Dan tim");
  co_await wg::Wait(0.5f);
  SetKnock(true);
  End();
}

wg::Sequence EnemyAttacks::Gorm4() {
  SetKnock(false);
  Freeze();
  PlayAudio(SoundClip::GroundSlam);
  // An x of 0 puts the effect straight below the hero whichever way he faces.
  co_await Gone(Instances({0, -1.12f}, "Leg Gorm", kNoTurn, true, script::kOnHero));
  Resume();
}

// --- KrylGolden ----------------------------------------------------------------------------------

wg::Sequence EnemyAttacks::KrylGolden3() {
  SetKnock(false);
  PlayAudio(SoundClip::SkillBlast);
  co_await Gone(Instances({0.63f, 0.14f}, "Tia vang nho", kNoTurn, true, script::kRelay));
  End();
}

wg::Sequence EnemyAttacks::KrylGolden4() {
  if (Count == 0) {
    Count = 1;
    PlayAudio(SoundClip::DarkOrb);
    Freeze();
    SetKnock(false);
    // Kept as a handle because the ring may be destroyed during the wait; Remove then receives
    // null.
    wg::Handle<GameObject> ring = Instances({0, 2}, "Tron tim 3_1", kNoTurn, false, script::kRelay);
    co_await wg::Wait(0.3f);
    Remove(ring.Get());
    Resume();
    co_return;
  }
  Count = 0;
  Shot({1.79f, 0.23f}, "Tron tim 3_2");
  co_await wg::Wait(0.5f);
  End();
}

wg::Sequence EnemyAttacks::KrylGolden5() {
  PlayAudio(SoundClip::DarkOrbVolley);
  SetKnock(false);
  // The top shot turns up by 30 degrees and the bottom one down by 30, so the three paths spread.
  // One sound serves the whole volley.
  Shot({1.35f, 0.5f}, "Dan tim", 30);
  Shot({1.35f, 0}, "Dan tim");
  Shot({1.35f, -0.5f}, "Dan tim", -30);
  co_await wg::Wait(0.5f);
  End();
}

// --- Anubor ------------------------------------------------------------------------------------------

wg::Sequence EnemyAttacks::Anubor3() {
  SetKnock(false);
  GameObject* shot = Shot({1.651f, 0}, "Dan_enemy");
  wg::Handle<wg::Rigidbody2D> body = shot ? shot->GetComponent<wg::Rigidbody2D>() : nullptr;
  // Holds the new shot in place for 0.2 s. FreezeRotation then replaces the full lock, so it can
  // travel but not spin, and the attack ends at 0.5 s.
  if (body) body->SetConstraints(wg::RigidbodyConstraints2D::FreezeAll);
  co_await wg::Wait(0.2f);
  if (body) body->SetConstraints(wg::RigidbodyConstraints2D::FreezeRotation);
  co_await wg::Wait(0.3f);
  End();
}

wg::Sequence EnemyAttacks::Anubor4() {
  SetKnock(false);
  Freeze();
  wg::Handle<GameObject> orb = Instances({0, 1.93f}, "Tron skill 1", kNoTurn, false, script::kRelay);
  co_await wg::Wait(0.3f);
  Remove(orb.Get());
  Resume();
  Shot({1.63f, 0.17f}, "Tron skill 2");
  co_await wg::Wait(0.3f);
  End();
}

// Three calls per attack, each a fan of three shots from the anchor "Temp".
wg::Sequence EnemyAttacks::Anubor5() {
  Count += 1;
  Freeze();
  PlayAudio(SoundClip::DarkOrb);
  // Only the first call makes the anchor. Since Instances prefers temp as parent, the shots at {0,
  // 0} start from the anchor's place, and as the enemy's child it follows the enemy between
  // volleys.
  if (Count == 1 && scene()) {
    GameObject* anchor = scene()->CreateObject("Temp", gameObject());
    anchor->transform().localScale = {1, 1};
    anchor->transform().localPosition = {1.35f, -0.159f};
    temp = anchor;
  }
  SetKnock(false);
  Shot({0, 0}, "Dan tim", 30);
  Shot({0, 0}, "Dan tim");
  Shot({0, 0}, "Dan tim", -30);
  co_await wg::Wait(0.1f);
  Resume();
  // The pose is frozen during the wait above, which keeps the clip from making its next call, so
  // Count still belongs to this one.
  if (Count == 3) {
    Remove(temp.Get());
    temp = nullptr;
    Count = 0;
    End();
  }
}

wg::Sequence EnemyAttacks::Plexo3() {
  SetKnock(false);
  Freeze();
  co_await Gone(Instances({0.04f, 0.11f}, "Vang dai skill", kNoTurn, true, script::kRelay));
  Resume();
  End();
}

// --- Verdil: reach, then grab and pull ---------------------------------------------------------------

wg::Sequence EnemyAttacks::Verdil3() {
  // The first call only tests whether the hero is within reach and sets Count to 1 on a hit; the
  // next call then grabs. A miss ends the attack at once.
  if (Count == 1) {
    Count = 2;
    return Grab();
  }
  // The lambda captures nothing and takes self as a parameter on purpose. A coroutine frame copies
  // parameters, but captures would live in the temporary lambda, which is gone once this statement
  // ends.
  return [](EnemyAttacks* self) -> wg::Sequence {
    const EnemyDamage* d = self->ed.Get();
    const float facing = self->transform().localScale.x < 0 ? -1.0f : 1.0f;
    const bool reach = d && d->Distaces.size() > kVerdilReachRow &&
                       wg::Physics2D::Raycast(self->transform().Position(), {facing, 0},
                                              d->Distaces[kVerdilReachRow], wg::Layers::GetMask({"Player"}));
    if (reach) {
      self->Count = 1;
    } else {
      self->End();
      self->Count = 0;
    }
    co_return;
  }(this);
}

wg::Sequence EnemyAttacks::Grab() {
  Freeze();
  // A hero already held by something else is not claimed, so grabbing_ stays false and a later
  // ReleaseGrab leaves that hold alone.
  const bool wasHeld = hm && hm->IsLockHit;
  if (hm && !wasHeld) {
    hm->IsLockHit = true;
    grabbing_ = true;
  }
  if (ed) ed->HandledDamage(true, true);
  if (!wasHeld && ed && ed->IsPlayer && player) {
    co_await wg::Wait(0.25f);
    Resume();
    // Fixed once, at the start of the pull, with the hero's own height so he moves only sideways.
    // An enemy at x = 4 with scale 1 pulls him to 4.8, with scale -1 to 3.2.
    const Vec2 target{transform().Position().x + transform().localScale.x * kPullAhead,
                      player->transform().Position().y};
    // Each step is tested at once; the pull ends when the hero or this enemy dies.
    while (player && !HeroGone() && !(eh && eh->IsDead)) {
      wg::Transform& hero = player->transform();
      // With the target at 4.8, a hero at 6.1 goes to 5.6, 5.1 and then exactly 4.8, since
      // MoveTowards stops at the target. Only x is compared, so a change in height cannot keep the
      // loop going.
      hero.SetPosition(wg::MoveTowards(hero.Position(), target, kPullStep));
      if (hero.Position().x == target.x) break;
      co_await wg::NextFrame();
    }
    ReleaseGrab();
    Count = 0;
    co_return;
  }
  Resume();
  if (hm) hm->IsLockHit = false;
  grabbing_ = false;
  Count = 0;
}

// --- Kestrax: waits for its charge to play out ----------------------------------------------------------

wg::Sequence EnemyAttacks::Kestrax3() {
  SetKnock(false);
  Freeze();
  wg::Handle<GameObject> fx = Instances({1.45f, 0.22f}, "Green Skill Fx", kNoTurn, false, script::kRelay);
  wg::Handle<wg::Animator> fxAnim = fx ? fx->GetComponent<wg::Animator>() : nullptr;
  // A charge that is gone (or never came) ends the wait: the enemy moves again.
  co_await wg::WaitUntil([fx, fxAnim] { return !fx || fx->IsDestroyed() || !fxAnim || fxAnim->NormalizedTime() >= 1; });
  Resume();
  if (!fx || fx->IsDestroyed() || !fxAnim) {
    SetKnock(true);
    co_return;
  }
  // The charge is swapped for the real shot at the same point, so one seems to turn into the
  // other.
  Remove(fx.Get());
  Shot({1.45f, 0.22f}, "Green Skill");
}

wg::Sequence EnemyAttacks::Kairoa3() {
  SetKnock(false);
  Freeze();
  Shot({1.54f, 0.12f}, "Green Skill 2");
  // Holds the firing pose for 0.2 s after the shot has left, then ends the attack.
  co_await wg::Wait(0.2f);
  Resume();
  End();
}

}  // namespace wg
