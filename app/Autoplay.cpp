#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/input/Input.h"
#include "engine/render/Tilemap.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "game/core/AttackIndex.h"
#include "game/core/Library.h"
#include "game/player/HealthManager.h"
#include "game/enemies/EnemyDamage.h"
#include "game/player/Config.h"
#include "game/player/Controller.h"
#include "game/player/PowerManager.h"
#include "game/screens/Information.h"
#include "game/screens/LevelClear.h"

using namespace wg;

namespace wg::app {
namespace {

constexpr uint64_t kSettleFrames = 240;  // the result panel reveals its stars meanwhile
constexpr float kReach = 1.9f;           // a melee blow lands this far ahead
constexpr float kSight = 11.0f;          // about the half-width of the view, and a bit
constexpr float kHeroHalfHeight = 0.85f;
constexpr float kHeroHalfWidth = 0.4f;  // a little over the body's half width
constexpr uint64_t kGiveUpFrames = 600;
constexpr uint64_t kStuckWindow = 30;
constexpr float kPitDepth = 3.0f;  // a pit kills this close to the map's bottom
constexpr int kLowPower = 250;     // under this the specials are out of reach
constexpr int kLowPowerMargin = 100;
constexpr float kChargeSafe = 9.0f;   // no enemy this close while the bar fills
constexpr float kKnockRoom = 4.0f;    // a blow can knock an enemy about this far
constexpr float kAloft = 5.0f;        // feet this high over the ground: out of the enemies' sight
constexpr float kShotMargin = 1.15f;  // a shot this close to the hero's middle hits it
constexpr float kShotLook = 0.6f;     // seconds ahead the bot watches a shot's path

unsigned Bit(Key k) { return 1u << static_cast<unsigned>(k); }

bool IsGem(const GameObject& go) {
  return go.GetComponentByName("Wishgem") != nullptr;
}

bool IsSeed(const GameObject& go) {
  return go.GetComponentByName("Vitaseed") || go.GetComponentByName("VitaseedRed");
}

// A water jet shows its spout while it is on.
bool JetOn(const GameObject& water) {
  for (size_t i = 0; i < water.ChildCount(); ++i)
    if (water.Child(i)->ActiveSelf()) return true;
  return false;
}

bool IsSavePoint(const GameObject& go) { return go.GetComponentByName("SavePoint") != nullptr; }

// The first tile layer that carries ground colliders (they hang under it as children).
const Tilemap* FindGround(Scene& scene) {
  for (Tilemap* map : scene.FindObjectsOfType<Tilemap>())
    if (map->gameObject()->ChildCount() > 0) return map;
  return nullptr;
}

// The inner face of a wall of "Limit Map", a little inside.
float Edge(Scene& scene, bool left) {
  GameObject* limit = scene.Find("Limit Map");
  GameObject* wall = limit ? limit->Find(left ? "Left" : "Right") : nullptr;
  if (!wall) return left ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
  return wall->transform().Position().x + (left ? 2.0f : -2.0f);
}

}  // namespace

void Autoplay::Hold(Key k, bool down) {
  const bool was = (held_ & Bit(k)) != 0;
  if (was == down) return;
  Input::SetKey(Input::Source::Script, k, down);
  held_ = down ? held_ | Bit(k) : held_ & ~Bit(k);
}

// Down this frame, up the next: one press of a button.
void Autoplay::Tap(Key k) {
  if (held_ & Bit(k)) return;
  Input::SetKey(Input::Source::Script, k, true);
  tapped_ |= Bit(k);
}

void Autoplay::ReleaseAll() {
  for (int k = 0; k < kKeyCount; ++k) Hold(static_cast<Key>(k), false);
}

bool Autoplay::Solid(Vec2 world) const {
  if (!ground_) return false;
  const Vec2 origin = ground_->transform().Position();
  const int cx = static_cast<int>(std::floor(world.x - origin.x));
  const int cy = static_cast<int>(std::floor(origin.y - world.y));
  return ground_->At(cx, cy) != 0;
}

// No ground in the column a little ahead, from the feet down to the map's bottom.
bool Autoplay::GapAhead(Vec2 hero, float dir) const {
  if (!ground_) return false;
  const Vec2 origin = ground_->transform().Position();
  const float x = hero.x + dir * 1.5f;
  for (float y = hero.y - kHeroHalfHeight - 0.5f; y > origin.y - ground_->height; y -= 1.0f)
    if (Solid({x, y})) return false;
  return true;
}

// The save points the hero has passed through (their totem lights up as it does).
void Autoplay::NoteSavePoints(Scene& scene, Vec2 hero) {
  scene.ForEachObject([&](GameObject* go) {
    if (!go->ActiveInHierarchy() || !IsSavePoint(*go)) return true;
    const Vec2 p = go->transform().Position();
    if (std::fabs(p.x - hero.x) < 0.8f && std::fabs(p.y - hero.y) < 2.2f) saved_.insert(go);
    return true;
  });
}

void Autoplay::WatchHearts(Scene& scene) {
  GameObject* hero = scene.FindWithTag("Player");
  auto* hm = hero ? hero->GetComponent<HealthManager>() : nullptr;
  if (!hm) return;
  if (lastHearts_ >= 0 && hm->TotalHeart < lastHearts_) ++deaths_;
  lastHearts_ = hm->TotalHeart;
}

Autoplay::Target Autoplay::Choose(Scene& scene, Vec2 hero) const {
  Target best;
  float bestCost = std::numeric_limits<float>::max();
  auto consider = [&](GameObject* go, bool enemy, float weight) {
    if (auto it = skip_.find(go); it != skip_.end() && it->second > frame_) return;
    const Vec2 p = go->transform().Position();
    const float dx = p.x - hero.x, dy = p.y - hero.y;
    const float cost = (std::fabs(dx) + std::fabs(dy) * 0.5f) * weight;
    if (cost < bestCost) best = {go, p, enemy}, bestCost = cost;
  };
  scene.ForEachObject([&](GameObject* go) {
    if (!go->ActiveInHierarchy()) return true;
    if (IsGem(*go)) consider(go, false, 0.6f);
    if (IsSeed(*go) && hurt_) consider(go, false, 0.4f);
    // A save point close by that the hero has not touched yet (flown over, say).
    if (IsSavePoint(*go) && !saved_.count(go) && std::fabs(go->transform().Position().x - hero.x) < kSight)
      consider(go, false, 0.7f);
    return true;
  });
  const std::vector<GameObject*> enemies = scene.FindAllWithTag("Enemy");
  for (GameObject* e : enemies) {
    const Vec2 p = e->transform().Position();
    if (std::fabs(p.x - hero.x) < kSight && std::fabs(p.y - hero.y) < 6) consider(e, true, 1.0f);
  }
  if (best.object) return best;
  // Nothing in sight: on to the end of the level on foot (zones and arenas wake as the hero
  // walks through them), then back for whoever is left, and so on until the last gem.
  const float end = Edge(scene, sweepLeft_);
  if (std::fabs(end - hero.x) > 1.5f) return {nullptr, {end, hero.y}, false};
  for (GameObject* e : enemies) consider(e, true, 1.0f);
  return best.object ? best : Target{nullptr, {end, hero.y}, false};
}

float Autoplay::MapBottom() const {
  return ground_ ? ground_->transform().Position().y - static_cast<float>(ground_->height) : 0.0f;
}

// How high the hero's feet are over the ground below (10 when there is none close).
float Autoplay::Altitude(Vec2 hero) const {
  const float feet = hero.y - kHeroHalfHeight;
  for (float d = 0; d < 10; d += 0.25f)
    if (Solid({hero.x, feet - d - 0.05f})) return d;
  return 10;
}

// What hurts on the ground: a rolling boulder anywhere near, a fire or a water jet just
// ahead. Returns how high the hero should keep its feet (0: no need).
float Autoplay::Danger(Scene& scene, Vec2 hero) const {
  float need = 0;
  scene.ForEachObject([&](GameObject* go) {
    if (!go->ActiveInHierarchy()) return true;
    const Vec2 p = go->transform().Position();
    const float dx = p.x - hero.x;
    if (go->GetComponentByName("RockMove") && std::fabs(dx) < 25) need = std::max(need, 3.5f);
    const bool burns = go->CompareTag("Fire") || (go->GetComponentByName("Water") && JetOn(*go));
    if (burns && (dx * dir_ > -1.0f && dx * dir_ < 3.0f) && std::fabs(p.y - hero.y) < 4) need = std::max(need, 2.5f);
    return true;
  });
  return need;
}

// Nothing solid across the hero's width from height y0 to y1 at x.
bool Autoplay::ColumnClear(float x, float y0, float y1) const {
  for (float y = std::min(y0, y1); y <= std::max(y0, y1); y += 0.5f)
    for (float ox : {-kHeroHalfWidth, kHeroHalfWidth})
      if (Solid({x + ox, y})) return false;
  return true;
}

// A ledge over the hero's head (or under its feet) between it and what it is after: step
// aside to the nearest open column first, then up (or down) past it.
bool Autoplay::PlanDetour(Vec2 hero, const Target& target, float dy) {
  const float head = hero.y + kHeroHalfHeight, feet = hero.y - kHeroHalfHeight;
  const bool up = dy > 1.0f && !ColumnClear(hero.x, head + 0.2f, head + 1.0f);
  const bool down = dy < -1.5f && std::fabs(target.position.x - hero.x) < 1.5f &&
                    !ColumnClear(hero.x, feet - 0.3f, target.position.y);
  if (!up && !down) return false;
  // How far the ledge reaches: the first open height past it.
  float past = up ? head + 0.2f : feet - 0.3f;
  for (int i = 0; i < 12 && !ColumnClear(hero.x, past, past); ++i) past += up ? 1.0f : -1.0f;
  const float prefer = target.position.x >= hero.x ? 1.0f : -1.0f;
  for (float o = 0.5f; o <= 8.0f; o += 0.5f) {
    for (float side : {prefer, -prefer}) {
      const float x = hero.x + side * o;
      bool open = true;  // the way there at the hero's own height
      for (float step = 0.5f; step <= o && open; step += 0.5f) open = ColumnClear(hero.x + side * step, feet + 0.2f, head - 0.2f);
      if (!open) continue;
      // Up: open to well over the ledge. Down: open to the height of what it is after, with
      // ground under that (not a pit).
      if (up ? !ColumnClear(x, feet + 0.2f, past + 1.8f)
             : !ColumnClear(x, head - 0.2f, target.position.y) || !GroundNear(x, target.position.y))
        continue;
      detour_ = up ? 1 : -1;
      detourX_ = x + side * 0.3f;
      detourPast_ = up ? past : target.position.y;
      detourFor_ = target.object;
      detourUntil_ = frame_ + 240;
      return true;
    }
  }
  return false;
}

// Ground a little under height y at x.
bool Autoplay::GroundNear(float x, float y) const {
  for (float d = 0.5f; d <= 3.0f; d += 0.5f)
    if (Solid({x, y - d})) return true;
  return false;
}

bool Autoplay::Detour(Vec2 hero, const Target& target) {
  const bool done = detour_ > 0 ? hero.y - kHeroHalfHeight > detourPast_ + 0.3f : hero.y < detourPast_ + 0.5f;
  if (done || frame_ > detourUntil_ || target.object != detourFor_) detour_ = 0;
  if (!detour_) return false;
  const float dx = detourX_ - hero.x;
  if (std::fabs(dx) > 0.15f) dir_ = dx > 0 ? 1.0f : -1.0f;
  Hold(Key::D, std::fabs(dx) > 0.15f && dx > 0);
  Hold(Key::A, std::fabs(dx) > 0.15f && dx < 0);
  Hold(Key::W, detour_ > 0);
  Hold(Key::S, detour_ < 0);
  return true;
}

// No ground at all in the column at x from height y down.
bool Autoplay::PitAt(float x, float y) const {
  if (!ground_) return false;
  for (float h = y; h > MapBottom(); h -= 1.0f)
    if (Solid({x, h})) return false;
  return true;
}

// A pit just beyond an enemy, seen from the hero on the side `side` points away from: a blow
// from here would knock it in, out of reach with whatever it carries.
bool Autoplay::PitBeyond(Vec2 enemy, float side) const {
  for (float d = 1.0f; d <= kKnockRoom; d += 0.5f)
    if (PitAt(enemy.x + side * d, enemy.y - 0.5f)) return true;
  return false;
}

void Autoplay::Steer(Vec2 hero, const Target& target) {
  float dx = target.position.x - hero.x;
  // Strike it from the pit's side instead, so that the blows knock it back onto the ground.
  if (target.enemy && std::fabs(dx) < 6) {
    const float side = dx > 0 ? 1.0f : -1.0f;
    if (PitBeyond(target.position, side) && !PitBeyond(target.position, -side)) dx += side * kReach * 1.4f;
  }
  const float wantY = target.object || target.height ? target.position.y : hero.y - 10;
  const float dy = wantY - hero.y;
  if (target.object && !detour_) PlanDetour(hero, target, dy);
  if (Detour(hero, target)) return;
  const float stopAt = target.enemy ? kReach * 0.7f : 0.2f;
  const bool walk = std::fabs(dx) > stopAt;
  // Right on top of an enemy its blows miss it: a step back to have it in front.
  const bool back = target.enemy && std::fabs(dx) < 0.6f && std::fabs(dy) < 1.5f;
  if (walk) dir_ = dx > 0 ? 1.0f : -1.0f;
  Hold(Key::D, (walk && dir_ > 0) || (back && dx <= 0));
  Hold(Key::A, (walk && dir_ < 0) || (back && dx > 0));
  // Up to what is above, a little up before a gap (then hover across it), and back down
  // onto the ground once there is ground below.
  const bool standing = Solid({hero.x, hero.y - kHeroHalfHeight - 0.4f});
  const bool gapAhead = walk && GapAhead(hero, dir_);
  const bool gapBelow = GapAhead(hero, 0);
  // A gem or a seed lying in the fire or the water itself: a quick dip is worth it.
  const bool grab = target.object && !target.enemy && std::fabs(dx) < 1.2f;
  const bool wary = danger_ > 0 && Altitude(hero) < danger_ && !grab;
  const bool falling = gapBelow && drop_ > 0.01f;  // knocked off over a pit, say
  const bool rise = dy > (target.height ? 0.2f : 1.0f) || (gapAhead && standing) || wary || falling;
  Hold(Key::W, rise);
  const float sinkAt = target.enemy ? -0.3f : -0.6f;  // blows fly level: meet an enemy on its ground
  // Over a pit, sink no lower than well above its floor, where it kills.
  const bool aboveFloor = hero.y - kHeroHalfHeight - 0.3f > MapBottom() + kPitDepth;
  Hold(Key::S, !rise && (danger_ == 0 || grab) && dy < sinkAt && !standing &&
                   ((!gapBelow && !gapAhead) || aboveFloor));
}

// Blows up close; the specials whenever the power bar pays for them (the ultimate first);
// the guard up while an enemy in reach swings.
void Autoplay::Fight(GameObject& heroObj, Vec2 hero, const Target& target, uint64_t frame) {
  const float dx = target.position.x - hero.x;
  const bool level = std::fabs(target.position.y - hero.y) <= 1.2f;
  Hold(Key::U, false);
  if (std::fabs(dx) > 12 || !level) return;
  auto* pm = heroObj.GetComponent<PowerManager>();
  auto* ctl = heroObj.GetComponent<Controller>();
  const bool busy = ctl && ctl->CurrentAttack != HeroAttack::None;
  const bool facing = (dx > 0) == (heroObj.transform().localScale.x > 0);
  if (!facing && !busy) {
    Hold(Key::D, false);
    Hold(Key::A, false);
    Tap(dx > 0 ? Key::D : Key::A);
    dir_ = dx > 0 ? 1.0f : -1.0f;
    return;
  }
  if (busy) return;
  if (pm && frame >= nextSpecial_) {
    const int power = pm->CurrentPower;
    const auto cost = [&](int attack) {
      return attack - 1 < static_cast<int>(pm->MinusPowers.size()) ? pm->MinusPowers[static_cast<size_t>(attack - 1)] : 0;
    };
    // The hero's own reach for each attack (its move list), a little short of it.
    auto* config = heroObj.GetComponent<Config>();
    const auto reach = [&](int attack) {
      const std::vector<float>* d = config ? &config->Distances1 : nullptr;
      return d && attack - 1 < static_cast<int>(d->size()) ? (*d)[static_cast<size_t>(attack - 1)] - 0.5f : 5.0f;
    };
    // A press counts only while the hero is not sinking, and a blow flies level: coming down
    // on an enemy, stop right at its height to strike, and press again soon.
    const bool sinking = (held_ & Bit(Key::S)) != 0;
    const bool atHeight = std::fabs(target.position.y - hero.y) < 0.4f;
    const auto fire = [&](Key k) {
      if (sinking && !atHeight) return;
      Hold(Key::S, false);
      Tap(k);
      nextSpecial_ = frame + (sinking ? 2 : 30);
    };
    if (power >= cost(5) && std::fabs(dx) < reach(5)) return fire(Key::L);
    if (power >= cost(4) + 50 && std::fabs(dx) < std::max(2.0f, reach(3))) return fire(Key::K);
  }
  if (std::fabs(dx) > kReach) return;
  Hold(Key::D, false);
  Hold(Key::A, false);
  // Guard while it swings, and most of the time once the HP bar runs low.
  if (EnemySwinging(*target.object) || (low_ && frame % 40 < 28)) {
    Hold(Key::U, true);
    return;
  }
  if (frame % 8 == 0) Tap(Key::J);
}

bool Autoplay::EnemySwinging(const GameObject& enemy) const {
  auto* damage = enemy.GetComponent<EnemyDamage>();
  return damage && damage->CurrentAttack != EnemyAttack::None;
}

// The shots in the air: where each one is, and where it was the frame before.
void Autoplay::WatchShots(Scene& scene) {
  std::unordered_map<const GameObject*, Vec2> now;
  shots_.clear();
  scene.ForEachObject([&](GameObject* go) {
    if (!go->ActiveInHierarchy() || !go->GetComponentByName("Bullet4")) return true;
    const Vec2 p = go->transform().Position();
    now[go] = p;
    if (auto it = lastShots_.find(go); it != lastShots_.end()) shots_.push_back({p, (p - it->second) * 60.0f});
    return true;
  });
  lastShots_ = std::move(now);
}

// Whether a hero standing `rise` higher (it moves at `speed`) is clear of every shot's path.
bool Autoplay::ClearOfShots(Vec2 hero, float rise, float speed) const {
  for (const Shot& shot : shots_) {
    if (std::fabs(shot.velocity.x) < 0.5f) continue;
    const float t = (hero.x - shot.position.x) / shot.velocity.x;
    if (t < -0.05f || t > kShotLook) continue;
    const float moved = std::min(std::fabs(rise), speed * std::max(t, 0.0f)) * (rise < 0 ? -1.0f : 1.0f);
    const float y = shot.position.y + shot.velocity.y * std::max(t, 0.0f);
    if (std::fabs(y - (hero.y + moved)) < kShotMargin) return false;
  }
  return true;
}

// A shot on its way at the hero: up or down out of its path (the nearest height clear of
// every shot), or the guard up when there is none.
bool Autoplay::DodgeShots(GameObject& heroObj, Vec2 hero) {
  shotComing_ = !ClearOfShots(hero, 0, 0);
  if (!shotComing_) {
    dodgeY_.reset();
    return false;
  }
  auto* ctl = heroObj.GetComponent<Controller>();
  const float speed = ctl ? ctl->Speed : 10.0f;
  if (!dodgeY_) {
    const bool standing = Solid({hero.x, hero.y - kHeroHalfHeight - 0.4f});
    for (float d = 0.5f; d <= 3.5f && !dodgeY_; d += 0.5f) {
      if (ClearOfShots(hero, d, speed) && ColumnClear(hero.x, hero.y + kHeroHalfHeight, hero.y + kHeroHalfHeight + d))
        dodgeY_ = hero.y + d;
      else if (!standing && ClearOfShots(hero, -d, speed) && ColumnClear(hero.x, hero.y - kHeroHalfHeight - d, hero.y - kHeroHalfHeight))
        dodgeY_ = hero.y - d;
    }
  }
  if (!dodgeY_) {
    Hold(Key::W, false);
    Hold(Key::S, false);
    Hold(Key::U, true);
    return true;
  }
  Hold(Key::W, *dodgeY_ > hero.y + 0.1f);
  Hold(Key::S, *dodgeY_ < hero.y - 0.1f);
  return true;
}

// A dragon in the air dives at where the hero stands: keep moving while it hovers, out from
// under it, and come back to strike once it has crashed onto the ground.
bool Autoplay::DodgeDragon(Scene& scene, Vec2 hero) {
  for (GameObject* e : scene.FindAllWithTag("Enemy")) {
    if (!e->GetComponentByName("Dragon")) continue;
    const Vec2 p = e->transform().Position();
    // One that has hung still for long (stuck under a ledge) dives no more: go and hit it.
    auto& seen = dragons_[e];
    if ((p - seen.first).Length() > 0.05f) seen = {p, frame_};
    if (std::fabs(p.x - hero.x) > 6 || Altitude(p) < 1.0f || frame_ > seen.second + 90) continue;
    const float away = p.x > hero.x ? -1.0f : 1.0f;
    const bool wallAway = !ColumnClear(hero.x + away * 1.2f, hero.y - 0.3f, hero.y + 0.3f) || GapAhead(hero, away);
    const float run = wallAway ? -away : away;  // cornered: run under it and out the other side
    Hold(Key::D, run > 0);
    Hold(Key::A, run < 0);
    dir_ = run;
    return true;
  }
  return false;
}

// The power bar on screen: fill it up (I held) while no enemy is close, for the specials and
// the stronger form.
float Autoplay::NearestEnemy(Scene& scene, Vec2 hero) const {
  float best = std::numeric_limits<float>::max();
  for (GameObject* e : scene.FindAllWithTag("Enemy")) {
    const Vec2 p = e->transform().Position();
    if (std::fabs(p.y - hero.y) < 4) best = std::min(best, std::fabs(p.x - hero.x));
  }
  return best;
}

// High over every enemy close by: out of their sight (they watch a few units up from where
// they stand) and over their shots. A dragon awake close by sees the hero anywhere.
bool Autoplay::Aloft(Scene& scene, Vec2 hero) const {
  for (GameObject* e : scene.FindAllWithTag("Enemy")) {
    const Vec2 p = e->transform().Position();
    const float dx = std::fabs(p.x - hero.x);
    if (e->GetComponentByName("Dragon") && dx < kChargeSafe + 2) return false;
    if (dx < kChargeSafe && hero.y - p.y < kAloft - 0.6f) return false;
  }
  return true;
}

// Out of power in the thick of it: up out of the enemies' sight (or back the way it came
// when there is a ledge over the hero), fill the bar there, then back with the specials.
void Autoplay::Retreat(GameObject& heroObj, Vec2 hero, Target& target, uint64_t frame) {
  auto* pm = heroObj.GetComponent<PowerManager>();
  if (!pm) return;
  if (retreating_ && (pm->CurrentPower >= pm->TotalPower || frame > retreatUntil_)) {
    retreating_ = false;
    nextRetreat_ = frame + 120;  // and not again at once, or it would never fight
  }
  // Too little left for this hero's ultimate, or for its cheapest special and a margin.
  const auto cost = [&](size_t i) { return i < pm->MinusPowers.size() ? pm->MinusPowers[i] : 0; };
  const int low = pm->MinusPowers.size() > 4 ? std::max(cost(2) + kLowPowerMargin, cost(4)) : kLowPower;
  if (!retreating_ && target.enemy && std::fabs(target.position.x - hero.x) < 6 && pm->CurrentPower < low &&
      frame > nextRetreat_) {
    retreating_ = true;
    const float ground = hero.y - kHeroHalfHeight - std::min(Altitude(hero), 3.0f);
    const float away = target.position.x > hero.x ? -1.0f : 1.0f;
    const float top = ground + kAloft + kHeroHalfHeight + 0.5f;
    // Up a little way off, so that it comes down again with the enemy in front of it.
    retreatUp_ = ColumnClear(hero.x, hero.y, top);
    retreatX_ = hero.x + away * (retreatUp_ ? 0.0f : 12.0f);
    if (retreatUp_ && ColumnClear(hero.x + away * 3, hero.y - 0.5f, top)) retreatX_ = hero.x + away * 3;
    retreatY_ = ground + kAloft + kHeroHalfHeight;
    retreatUntil_ = frame + 600;
  }
  if (retreating_) target = {nullptr, {retreatX_, retreatUp_ ? retreatY_ : hero.y + 1.5f}, false, retreatUp_};
}

bool Autoplay::Charge(Scene& scene, GameObject& heroObj, Vec2 hero, const Target& target) {
  auto* pm = heroObj.GetComponent<PowerManager>();
  if (!pm) return false;
  const bool clear = nearest_ > kChargeSafe && (!target.enemy || std::fabs(target.position.x - hero.x) > kChargeSafe);
  const bool safe = !shotComing_ && (clear || Aloft(scene, hero));
  const bool standing = Solid({hero.x, hero.y - kHeroHalfHeight - 0.4f});
  // Hovering still (no fly key held) counts as standing for the charge.
  const bool still = standing || (!(held_ & (Bit(Key::W) | Bit(Key::S))) && std::fabs(hero.y - lastY_) < 0.01f);
  // Fallen back to fill up: fill it well, not only from half.
  const int from = retreating_ ? pm->TotalPower * 9 / 10 : pm->TotalPower / 2;
  if (!safe) {
    charging_ = false;
  } else if (!charging_ && still && pm->CurrentPower < from) {
    charging_ = true;
  } else if (charging_ && pm->CurrentPower >= pm->TotalPower) {
    charging_ = false;
  }
  if (!charging_) {
    Hold(Key::I, false);
    return false;
  }
  for (Key k : {Key::A, Key::D, Key::W, Key::S, Key::U}) Hold(k, false);
  // A press during a blow is ignored: let go and press again until the aura shows.
  Hold(Key::I, pm->IsPlus || !(held_ & Bit(Key::I)));
  return true;
}

// One that the bot has been after for long without getting any closer (out of reach in a
// pit, behind a wall) is left alone for a while. A long walk towards it does not count.
void Autoplay::GiveUp(const Target& target, Vec2 hero, uint64_t frame) {
  const float dist = std::fabs(target.position.x - hero.x) + std::fabs(target.position.y - hero.y);
  if (target.object != chasing_ || dist < chaseBest_ - 1.0f) {
    chasing_ = target.object;
    chaseSince_ = frame;
    chaseBest_ = dist;
    return;
  }
  if (chasing_ && frame - chaseSince_ > kGiveUpFrames) {
    skip_[chasing_] = frame + 3 * kGiveUpFrames;
    chasing_ = nullptr;
  }
}

// Walking for a while without getting anywhere (a wall, a step, pushing against a body):
// fly up until the way is clear; held up for long, the sweep turns round.
void Autoplay::Unstick(Vec2 hero, uint64_t frame) {
  const bool walking = (held_ & (Bit(Key::A) | Bit(Key::D))) != 0;
  if (climbing_) {
    Hold(Key::S, false);
    Hold(Key::W, true);
    const bool past = std::fabs(hero.x - climbFrom_.x) > 1.0f;
    if (past || frame > climbUntil_ || !walking) {
      climbing_ = false;
      if (!past) blockedFrames_ += kStuckWindow * 4;
    }
    return;
  }
  if (!walking) {
    stuckFrames_ = blockedFrames_ = 0;
    lastPos_ = hero;
  } else if (++stuckFrames_ >= kStuckWindow) {
    const bool moved = std::fabs(hero.x - lastPos_.x) > 0.5f;
    blockedFrames_ = moved ? 0 : blockedFrames_ + stuckFrames_;
    if (!moved) {
      climbing_ = true;
      climbFrom_ = hero;
      climbUntil_ = frame + 90;
    }
    stuckFrames_ = 0;
    lastPos_ = hero;
  }
}

// WG_BOT_TRACE=1 prints what the bot is after once a second, for tuning it on a new level.
// WG_BOT_TRACE=2 prints every frame, with the bars.
void Autoplay::Trace(GameObject& heroObj, uint64_t frame, Vec2 hero, const Target& target) const {
  static const char* env = std::getenv("WG_BOT_TRACE");
  static const int every = env ? (std::strtol(env, nullptr, 10) >= 2 ? 1 : 60) : 0;
  if (!every || frame % static_cast<uint64_t>(every) != 0) return;
  auto* hm = heroObj.GetComponent<HealthManager>();
  auto* pm = heroObj.GetComponent<PowerManager>();
  std::fprintf(stderr, "autoplay: frame %llu hero (%.1f, %.1f) after %s (%.1f, %.1f) keys %x deaths %d hp %d power %d%s%s%s\n",
               static_cast<unsigned long long>(frame), hero.x, hero.y, target.object ? target.object->name.c_str() : "the end",
               target.position.x, target.position.y, held_, deaths_, hm ? hm->CurrentHealth : -1,
               pm ? pm->CurrentPower : -1, charging_ ? " charging" : "", retreating_ ? " retreating" : "",
               shotComing_ ? " shot" : "");
}

void Autoplay::Think(Scene& scene, uint64_t frame) {
  for (int k = 0; k < kKeyCount; ++k)
    if (tapped_ & Bit(static_cast<Key>(k))) Input::SetKey(Input::Source::Script, static_cast<Key>(k), false);
  tapped_ = 0;
  if (!ground_) ground_ = FindGround(scene);
  WatchHearts(scene);
  auto* info = scene.FindObjectOfType<Information>();
  if (!cleared_ && info && info->TotalWishGem >= Information::kGemsToClear) {
    cleared_ = true;
    clearedAt_ = frame;
  }
  if (cleared_) {
    ReleaseAll();
    done_ = frame >= clearedAt_ + kSettleFrames;
    return;
  }
  GameObject* heroObj = scene.FindWithTag("Player");
  auto* hm = heroObj ? heroObj->GetComponent<HealthManager>() : nullptr;
  hurt_ = hm && hm->CurrentHealth * 10 < hm->TotalHealth * 6;  // the HP bar below 60 %
  low_ = hm && hm->CurrentHealth * 10 < hm->TotalHealth * 3;
  if (!heroObj || (hm && hm->IsDead)) {
    ReleaseAll();
    return;
  }
  const Vec2 hero = heroObj->transform().Position();
  frame_ = frame;
  NoteSavePoints(scene, hero);
  danger_ = Danger(scene, hero);
  Target target = Choose(scene, hero);
  // At an end, or held up short of it for long: turn round.
  if (!target.object && (std::fabs(target.position.x - hero.x) <= 1.5f || blockedFrames_ > 180)) {
    sweepLeft_ = !sweepLeft_;
    blockedFrames_ = 0;
  }
  GiveUp(target, hero, frame);
  Hold(Key::U, false);  // the guard is up only while Fight or a dodge keeps it up
  nearest_ = NearestEnemy(scene, hero);
  Retreat(*heroObj, hero, target, frame);
  Trace(*heroObj, frame, hero, target);
  WatchShots(scene);
  const bool dodging = DodgeShots(*heroObj, hero);
  const bool charge = !dodging && Charge(scene, *heroObj, hero, target);
  drop_ = lastY_ - hero.y;
  lastY_ = hero.y;
  if (!charge) Act(scene, *heroObj, hero, target, dodging, frame);
}

// This frame's moves and blows, once the dodges have had their say.
void Autoplay::Act(Scene& scene, GameObject& heroObj, Vec2 hero, const Target& target, bool dodging, uint64_t frame) {
  if (dodging) {
    charging_ = false;
    Hold(Key::I, false);
  }
  if (DodgeDragon(scene, hero)) {
    if (!dodging) {
      Hold(Key::W, false);
      Hold(Key::S, false);
    }
    return;
  }
  if (dodging) {
    // Keep the way it was walking, but the height is the dodge's.
    const float dx = target.position.x - hero.x;
    Hold(Key::D, dx > 1.0f);
    Hold(Key::A, dx < -1.0f);
    return;
  }
  Steer(hero, target);
  if (target.enemy) Fight(heroObj, hero, target, frame);
  Unstick(hero, frame);
}

AutoplaySummary Autoplay::Summary(Scene& scene, uint64_t frames) const {
  AutoplaySummary s;
  s.frames = frames;
  s.deaths = deaths_;
  s.kills = Library::Totalkill;
  s.cleared = cleared_;
  if (auto* info = scene.FindObjectOfType<Information>(true)) s.gems = info->TotalWishGem;
  if (auto* lc = scene.FindObjectOfType<LevelClear>(true)) s.stars = lc->CurrentStar;
  return s;
}

std::string Autoplay::Format(const std::string& level, const AutoplaySummary& s) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "autoplay: %s %s frames %llu deaths %d kills %d gems %d stars %d", level.c_str(),
                s.cleared ? "cleared" : "not cleared", static_cast<unsigned long long>(s.frames), s.deaths, s.kills,
                s.gems, s.stars);
  return buf;
}

}  // namespace wg::app
