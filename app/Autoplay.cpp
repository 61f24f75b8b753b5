#include "app/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/input/Input.h"
#include "engine/render/Tilemap.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "game/core/Library.h"
#include "game/player/HealthManager.h"
#include "game/player/PowerManager.h"
#include "game/screens/Information.h"
#include "game/screens/LevelClear.h"

namespace wg::app {
namespace {

constexpr uint64_t kSettleFrames = 240;  // the result panel reveals its stars meanwhile
constexpr float kReach = 1.9f;           // a melee blow lands this far ahead
constexpr float kSight = 11.0f;          // about the half-width of the view, and a bit
constexpr float kHeroHalfHeight = 0.85f;
constexpr uint64_t kGiveUpFrames = 600;

unsigned Bit(Key k) { return 1u << static_cast<unsigned>(k); }

bool IsGem(const GameObject& go) {
  return go.GetComponentByName("Wishgem") != nullptr;
}

// The first tile layer that carries ground colliders (they hang under it as children).
const Tilemap* FindGround(Scene& scene) {
  for (Tilemap* map : scene.FindObjectsOfType<Tilemap>())
    if (map->gameObject()->ChildCount() > 0) return map;
  return nullptr;
}

float RightEdge(Scene& scene) {
  GameObject* limit = scene.Find("Limit Map");
  GameObject* right = limit ? limit->Find("Right") : nullptr;
  return right ? right->transform().Position().x : std::numeric_limits<float>::max();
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
    if (go->ActiveInHierarchy() && IsGem(*go)) consider(go, false, 0.6f);
    return true;
  });
  const std::vector<GameObject*> enemies = scene.FindAllWithTag("Enemy");
  for (GameObject* e : enemies) {
    const Vec2 p = e->transform().Position();
    if (std::fabs(p.x - hero.x) < kSight && std::fabs(p.y - hero.y) < 6) consider(e, true, 1.0f);
  }
  if (best.object) return best;
  // Nothing in sight: on to the end of the level, then back for whoever is left (one may
  // carry a gem).
  const float end = RightEdge(scene);
  if (end - hero.x > 2.5f) return {nullptr, {end, hero.y}, false};
  for (GameObject* e : enemies) consider(e, true, 1.0f);
  return best.object ? best : Target{nullptr, {end, hero.y}, false};
}

void Autoplay::Steer(Vec2 hero, const Target& target) {
  const float dx = target.position.x - hero.x;
  const float stopAt = target.enemy ? kReach * 0.7f : 0.2f;
  const bool walk = std::fabs(dx) > stopAt;
  if (walk) dir_ = dx > 0 ? 1.0f : -1.0f;
  Hold(Key::D, walk && dir_ > 0);
  Hold(Key::A, walk && dir_ < 0);
  // Up to what is above, a little up before a gap (then hover across it), and back down
  // onto the ground once there is ground below.
  const bool standing = Solid({hero.x, hero.y - kHeroHalfHeight - 0.4f});
  const bool gapAhead = walk && GapAhead(hero, dir_);
  const bool gapBelow = GapAhead(hero, 0);
  const float wantY = target.object ? target.position.y : hero.y - 10;
  const float dy = wantY - hero.y;
  const bool rise = dy > 1.0f || (gapAhead && standing);
  Hold(Key::W, rise);
  const float sinkAt = target.enemy ? -0.3f : -0.6f;  // blows fly level: meet an enemy on its ground
  Hold(Key::S, !rise && dy < sinkAt && !standing && !gapBelow && !gapAhead);
}

void Autoplay::Fight(Vec2 hero, const Target& target, uint64_t frame) {
  const float dx = target.position.x - hero.x;
  if (std::fabs(dx) > 6 || std::fabs(target.position.y - hero.y) > 1.2f) return;
  if (std::fabs(dx) <= kReach) {
    // Face it, then strike; a special now and then.
    Hold(Key::D, false);
    Hold(Key::A, false);
    if ((dx > 0) != (dir_ > 0)) Tap(dx > 0 ? Key::D : Key::A), dir_ = dx > 0 ? 1.0f : -1.0f;
    else if (frame % 10 == 0) Tap(Key::J);
  }
  if (frame >= nextSpecial_) {
    Tap(frame % 3 == 0 ? Key::L : Key::K);
    nextSpecial_ = frame + 120;
  }
}

// The power bar on screen: fill it up (I held) while no enemy is close, for the specials and
// the stronger form.
bool Autoplay::Charge(GameObject& heroObj, Vec2 hero, const Target& target) {
  auto* pm = heroObj.GetComponent<PowerManager>();
  const bool safe = !target.enemy || std::fabs(target.position.x - hero.x) > 7;
  const bool standing = Solid({hero.x, hero.y - kHeroHalfHeight - 0.4f});
  if (!pm || !safe) {
    charging_ = false;
  } else if (!charging_ && standing && pm->CurrentPower < pm->TotalPower / 3) {
    charging_ = true;
  } else if (charging_ && pm->CurrentPower >= pm->TotalPower) {
    charging_ = false;
  }
  if (!charging_) {
    Hold(Key::I, false);
    return false;
  }
  for (Key k : {Key::A, Key::D, Key::W, Key::S}) Hold(k, false);
  // A press during a blow is ignored: let go and press again until the aura shows.
  Hold(Key::I, pm->IsPlus || !(held_ & Bit(Key::I)));
  return true;
}

// One that the bot has been after for long without getting it (out of reach in a pit, behind
// a wall) is left alone for a while.
void Autoplay::GiveUp(const Target& target, uint64_t frame) {
  if (target.object != chasing_) {
    chasing_ = target.object;
    chaseSince_ = frame;
    return;
  }
  if (chasing_ && frame - chaseSince_ > kGiveUpFrames) {
    skip_[chasing_] = frame + 3 * kGiveUpFrames;
    chasing_ = nullptr;
  }
}

void Autoplay::Unstick(Vec2 hero, uint64_t frame) {
  const bool walking = (held_ & (Bit(Key::A) | Bit(Key::D))) != 0;
  if (walking && std::fabs(hero.x - lastPos_.x) < 0.02f) ++stuckFrames_;
  else stuckFrames_ = 0;
  lastPos_ = hero;
  if (stuckFrames_ > 12) {  // a wall or a step: go over it
    flyUntil_ = frame + 15;
    stuckFrames_ = 0;
  }
  if (frame < flyUntil_) Hold(Key::W, true);
}

// WG_BOT_TRACE=1 prints what the bot is after once a second, for tuning it on a new level.
void Autoplay::Trace(uint64_t frame, Vec2 hero, const Target& target) const {
  static const bool on = std::getenv("WG_BOT_TRACE") != nullptr;
  if (!on) return;
  std::fprintf(stderr, "autoplay: frame %llu hero (%.1f, %.1f) after %s (%.1f, %.1f) keys %x deaths %d%s\n",
               static_cast<unsigned long long>(frame), hero.x, hero.y, target.object ? target.object->name.c_str() : "the end",
               target.position.x, target.position.y, held_, deaths_, charging_ ? " charging" : "");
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
  if (!heroObj || (hm && hm->IsDead)) {
    ReleaseAll();
    return;
  }
  const Vec2 hero = heroObj->transform().Position();
  frame_ = frame;
  Target target = Choose(scene, hero);
  GiveUp(target, frame);
  if (frame % 60 == 0) Trace(frame, hero, target);
  if (Charge(*heroObj, hero, target)) return;
  Steer(hero, target);
  if (target.enemy) Fight(hero, target, frame);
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
