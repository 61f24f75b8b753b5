#pragma once
// Which collider pairs touch, and the enter / stay / exit calls that follows from it.
// Box2D reports contacts as they begin and end inside the step; a pair counts its touching
// contacts, and only the count after the step decides, so a fixture rebuilt mid-frame does
// not look like leaving. Pairs of two non-dynamic bodies (Box2D makes no contact for them)
// are found by a sweep after the step. Collision stays are skipped while every body of the
// pair sleeps (a resting crowd would cost a call per body per step); trigger stays are not.
// Internal to engine/physics.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/Collision2D.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Math.h"

namespace wg {

class Collider2D;
class Rigidbody2D;

class ContactTracker : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactTracker(b2World& world) : world_(world) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Kinematic bodies against static and kinematic fixtures where one side is a trigger.
  void SenseStill(const std::vector<Rigidbody2D*>& bodies, uint32_t step);
  // Sends the calls for this step: enter, stay and exit, in the order pairs first touched.
  void Deliver(uint32_t step);
  // `c` lets go of every pair now; pairs that had entered get their exit at once.
  void Purge(Collider2D* c);
  void PurgeBody(b2Body* body);
  size_t PairCount() const { return index_.size(); }

 private:
  enum class Kind { Enter, Stay, Exit };
  struct Pair {
    uint64_t key = 0;
    Collider2D* a = nullptr;  // the lower serial
    Collider2D* b = nullptr;
    Handle<Collider2D> ha, hb;
    int contacts = 0;
    uint32_t stillStep = 0;
    bool entered[2] = {false, false};  // a's side, b's side: got their enter call
    bool trigger = false;
    bool dead = false;
    Vec2 enterVelocity{0, 0};  // b's velocity minus a's when they first touched
    bool Entered() const { return entered[0] || entered[1]; }
  };
  struct Event {
    Kind kind;
    size_t index;
  };

  Pair* Find(Collider2D* a, Collider2D* b);
  Pair& Touch(Collider2D* a, Collider2D* b);
  void Kill(size_t i);
  void Compact();
  void Send(const Event& e);
  bool SendSide(const Event& e, int side);
  void SendTrigger(Collider2D* self, Collider2D* other, Kind kind);
  static Collision2D Describe(Collider2D* self, Collider2D* other, const Pair& p, Kind kind);
  void SendCollision(Collider2D* self, const Collision2D& col, Kind kind);

  b2World& world_;
  std::vector<Pair> pairs_;
  std::unordered_map<uint64_t, size_t> index_;
  std::vector<Event> events_;
  int delivering_ = 0;
  size_t dead_ = 0;
};

}  // namespace wg
