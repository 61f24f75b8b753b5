#pragma once
// A bot that plays a level through the same logical controls a player uses: it presses and
// releases keys, nothing else. It sees what a player sees on screen: where the hero, the
// enemies, their shots, the gems and the ground are, the hearts, the health and power bars
// and the gem counter.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/runtime/Math.h"

namespace wg {
class Scene;
class GameObject;
class Tilemap;
enum class Key;
}  // namespace wg

namespace wg::app {

struct AutoplaySummary {
  uint64_t frames = 0;
  int deaths = 0;
  int kills = 0;
  int gems = 0;
  int stars = 0;
  bool cleared = false;
};

class Autoplay {
 public:
  // Decides this frame's keys; call before the frame's input is latched.
  void Think(Scene& scene, uint64_t frame);
  // True once the level is cleared and the result panel has had time to settle.
  bool Done() const { return done_; }
  AutoplaySummary Summary(Scene& scene, uint64_t frames) const;
  static std::string Format(const std::string& level, const AutoplaySummary& s);

 private:
  struct Shot {
    Vec2 position;
    Vec2 velocity;  // units a second, from the last two frames
  };
  struct Target {
    GameObject* object = nullptr;
    Vec2 position;
    bool enemy = false;
    bool height = false;  // no object: go to this height too, not down to the ground
  };

  Target Choose(Scene& scene, Vec2 hero) const;
  void Act(Scene& scene, GameObject& heroObj, Vec2 hero, const Target& target, bool dodging, uint64_t frame);
  void Steer(Vec2 hero, const Target& target);
  bool ColumnClear(float x, float y0, float y1) const;
  bool PitAt(float x, float y) const;
  bool PitBeyond(Vec2 enemy, float side) const;
  bool GroundNear(float x, float y) const;
  bool PlanDetour(Vec2 hero, const Target& target, float dy);
  bool Detour(Vec2 hero, const Target& target);
  void NoteSavePoints(Scene& scene, Vec2 hero);
  void Fight(GameObject& heroObj, Vec2 hero, const Target& target, uint64_t frame);
  bool EnemySwinging(const GameObject& enemy) const;
  void Unstick(Vec2 hero, uint64_t frame);
  bool Charge(Scene& scene, GameObject& heroObj, Vec2 hero, const Target& target);
  bool Aloft(Scene& scene, Vec2 hero) const;
  float NearestEnemy(Scene& scene, Vec2 hero) const;
  void WatchShots(Scene& scene);
  bool ClearOfShots(Vec2 hero, float rise, float speed) const;
  bool DodgeShots(GameObject& heroObj, Vec2 hero);
  bool DodgeDragon(Scene& scene, Vec2 hero);
  void Retreat(GameObject& heroObj, Vec2 hero, Target& target, uint64_t frame);
  void GiveUp(const Target& target, Vec2 hero, uint64_t frame);
  bool Solid(Vec2 world) const;
  float Altitude(Vec2 hero) const;
  float MapBottom() const;
  float Danger(Scene& scene, Vec2 hero) const;
  bool GapAhead(Vec2 hero, float dir) const;
  void WatchHearts(Scene& scene);
  void Trace(GameObject& heroObj, uint64_t frame, Vec2 hero, const Target& target) const;
  void Hold(Key k, bool down);
  void Tap(Key k);
  void ReleaseAll();

  const Tilemap* ground_ = nullptr;
  uint64_t clearedAt_ = 0;
  bool cleared_ = false;
  bool done_ = false;
  bool charging_ = false;
  bool sweepLeft_ = false;
  bool hurt_ = false;
  bool low_ = false;
  bool retreating_ = false;
  float retreatX_ = 0;
  float retreatY_ = 0;
  bool retreatUp_ = false;
  float lastY_ = 0;
  float drop_ = 0;  // how far the hero came down since the frame before
  uint64_t retreatUntil_ = 0;
  uint64_t nextRetreat_ = 0;
  float nearest_ = 0;
  float danger_ = 0;
  uint64_t frame_ = 0;
  const GameObject* chasing_ = nullptr;
  uint64_t chaseSince_ = 0;
  float chaseBest_ = 0;  // the closest it came since
  std::unordered_map<const GameObject*, uint64_t> skip_;  // left alone until that frame
  int lastHearts_ = -1;
  int deaths_ = 0;
  float dir_ = 1;            // which way the bot walks
  Vec2 lastPos_;
  uint64_t stuckFrames_ = 0;
  uint64_t blockedFrames_ = 0;  // like stuckFrames_, but not reset by a hop
  bool climbing_ = false;
  Vec2 climbFrom_;
  uint64_t climbUntil_ = 0;
  uint64_t nextSpecial_ = 0;
  int detour_ = 0;  // round a ledge: 1 up past it, -1 down past it
  float detourX_ = 0;
  float detourPast_ = 0;  // up: the height the feet must pass; down: the height to come down to
  const GameObject* detourFor_ = nullptr;
  uint64_t detourUntil_ = 0;
  std::unordered_set<const GameObject*> saved_;  // save points touched
  std::unordered_map<const GameObject*, Vec2> lastShots_;
  std::vector<Shot> shots_;
  std::unordered_map<const GameObject*, std::pair<Vec2, uint64_t>> dragons_;  // where, and since when
  bool shotComing_ = false;
  std::optional<float> dodgeY_;  // the height the hero is moving to, out of a shot's path
  unsigned held_ = 0;        // bit per key the bot holds
  unsigned tapped_ = 0;      // keys pressed last frame, released this one
};

}  // namespace wg::app
