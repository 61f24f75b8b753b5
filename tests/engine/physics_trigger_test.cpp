// Trigger and collision calls: who moves, who receives them, exits on switch-off and
// destruction, and which layers meet.
#include <gtest/gtest.h>

#include "support/PhysicsFixture.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

using namespace wg;
namespace fs = std::filesystem;

namespace {

// Logs "<object>:<Call>:<other object>", and the frame of each call in `frames`.
class ContactProbe : public Component {
  WG_COMPONENT(ContactProbe)
 public:
  // `log` and `frames` grow together in Add, so the same index in both describes the same call.
  std::vector<std::string> log;
  std::vector<uint64_t> frames;
  // A copy of the last CollisionEnter only; stays and exits leave it alone, so a test can read the
  // details of the landing many frames later.
  Collision2D lastCollision;

  // Names are copied as text at the moment of the call, so the log stays readable after the other
  // object is gone. It needs `other` and its object to be intact while the call runs.
  void Add(const char* what, const Collider2D* other) {
    log.push_back(gameObject()->name + ":" + what + ":" + other->gameObject()->name);
    frames.push_back(Time::FrameCount());
  }
  void OnTriggerEnter2D(Collider2D* o) override { Add("TriggerEnter", o); }
  void OnTriggerStay2D(Collider2D* o) override { Add("TriggerStay", o); }
  void OnTriggerExit2D(Collider2D* o) override { Add("TriggerExit", o); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    Add("CollisionEnter", c.collider);
    lastCollision = c;
  }
  void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", c.collider); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c.collider); }

  // The calls with stays folded: "Enter", "Stay" (one or more), "Exit".
  std::vector<std::string> Shape() const {
    // Only the kind of call is kept, not the partner, so stays with two different objects fold
    // together too. An Enter, Stay, Stay, Exit log becomes Enter, Stay, Exit.
    std::vector<std::string> out;
    for (const std::string& l : log) {
      // Takes the text between the two colons: "Zone:TriggerEnter:Mover" is cut to
      // "TriggerEnter:Mover", then to "TriggerEnter".
      std::string kind = l.substr(l.find(':') + 1);
      kind = kind.substr(0, kind.find(':'));
      // Only repeated stays are dropped. A doubled enter or exit is kept, so it shows up as a
      // mismatch in the tests that compare shapes.
      if (out.empty() || out.back() != kind || kind.find("Stay") == std::string::npos) out.push_back(kind);
    }
    return out;
  }
};

// What the collider stands on. None differs from Static: it has no Rigidbody2D component at all,
// so GetComponent<Rigidbody2D>() gives null for it.
enum class Carrier { None, Static, Kinematic, Dynamic };

class PhysicsTriggers : public wg::test::PhysicsFixture {
 protected:

  // An object with a 1 x 1 box, on `carrier` (None: no Rigidbody2D at all), and a probe.
  GameObject* Thing(const std::string& name, Vec2 pos, Carrier carrier, bool trigger,
                    const char* layer = "Default") {
    GameObject* go = scene.CreateObject(name);
    go->layer = Layers::NameToLayer(layer);
    go->transform().localPosition = pos;
    go->AddComponent<ContactProbe>();
    if (carrier != Carrier::None) {
      auto* rb = go->AddComponent<Rigidbody2D>();
      // Without gravity, an object moves only when a test gives it a velocity or writes its
      // transform. Tests that need a fall set the scale back to 1.
      rb->SetGravityScale(0);
      // Dynamic has no branch here: it is the type a new Rigidbody2D is left with.
      if (carrier == Carrier::Static) rb->SetBodyType(RigidbodyType2D::Static);
      if (carrier == Carrier::Kinematic) rb->SetBodyType(RigidbodyType2D::Kinematic);
    }
    go->AddComponent<BoxCollider2D>()->SetTrigger(trigger);
    return go;
  }
  // Dereferences without a check, so it is only for objects that were given a ContactProbe.
  static ContactProbe& Probe(GameObject* go) { return *go->GetComponent<ContactProbe>(); }

};

// Sends a mover through a zone once per row and expects enter, stays and exit on both sides,
// whichever of the two is the trigger or carries the body. Only the row without any body expects
// silence.
TEST_F(PhysicsTriggers, TriggersFireWhicheverSideMoves) {
  struct Row {
    Carrier zone;
    bool zoneIsTrigger;
    Carrier mover;
    bool moverIsTrigger;
    bool moveByTransform;
  } rows[] = {
      {Carrier::None, true, Carrier::Dynamic, false, false},       // a pickup and the hero
      {Carrier::Static, true, Carrier::Dynamic, false, false},
      {Carrier::Kinematic, true, Carrier::Dynamic, false, false},
      {Carrier::None, true, Carrier::Kinematic, false, false},     // a lift through a zone
      {Carrier::None, false, Carrier::Kinematic, true, false},     // a kinematic flame on ground
      {Carrier::Kinematic, true, Carrier::Kinematic, false, false},
      {Carrier::None, false, Carrier::Dynamic, true, false},       // a projectile on ground
      {Carrier::None, true, Carrier::None, false, true},           // no bodies: Box2D sees nothing
      {Carrier::None, true, Carrier::Dynamic, false, true},        // driven by its transform
  };
  int i = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    // Rows share one scene and their objects are never removed, so each row gets a lane 10 units
    // away from the last one to keep old zones out of reach.
    const float lane = 10.0f * i++;
    GameObject* zone = Thing("Zone", {0, lane}, r.zone, r.zoneIsTrigger);
    GameObject* mover = Thing("Mover", {-3, lane}, r.mover, r.moverIsTrigger);
    auto* rb = mover->GetComponent<Rigidbody2D>();
    // 3 m/s for 2 s: from x -3 to 3, overlapping the zone from x -1 to 1.
    for (int f = 0; f < 120; ++f) {
      // Velocity is set once and must last, while a transform has to be moved a step each frame.
      // `rb` is null for a mover with no body, which is fine because that row moves by transform.
      if (r.moveByTransform) mover->transform().localPosition.x += 3 * Time::kFixedStep;
      else if (f == 0) rb->SetVelocity({3, 0});
      Frames(1);
    }
    // Reaching x = 3 also shows that the overlap did not push the mover back or slow it down.
    EXPECT_NEAR(mover->transform().Position().x, 3, 0.01f);
    const bool bothStill = r.zone == Carrier::None && r.mover == Carrier::None;
    using V = std::vector<std::string>;
    if (bothStill) {
      EXPECT_EQ(Probe(zone).Shape(), V{}) << "two static colliders never meet";
      continue;
    }
    const char* kinds[] = {"TriggerEnter", "TriggerStay", "TriggerExit"};
    EXPECT_EQ(Probe(zone).Shape(), (V{kinds[0], kinds[1], kinds[2]}));
    EXPECT_EQ(Probe(mover).Shape(), (V{kinds[0], kinds[1], kinds[2]}));
    // The shape checks above don't end the test when they fail, so an empty zone log has to stop
    // it here, before front() reads it.
    ASSERT_FALSE(Probe(zone).log.empty());
    EXPECT_EQ(Probe(zone).log.front(), "Zone:TriggerEnter:Mover");
    EXPECT_EQ(Probe(mover).log.front(), "Mover:TriggerEnter:Zone");
    // Overlap lasts 2 m at 3 m/s: about 40 frames (edges and skin give a frame or two).
    EXPECT_NEAR(static_cast<int>(Probe(zone).log.size()), 41, 3);
  }
}

// Each action runs in a scene of its own, so nothing switched off or destroyed in one round
// affects the next. The zone never has a body and the visitor always has one.
TEST_F(PhysicsTriggers, ExitsComeWhenEitherSideIsSwitchedOffOrDestroyed) {
  enum Action { DeactivateVisitor, DisableVisitorCollider, DisableVisitorBody, DestroyVisitor,
                DeactivateZone, DestroyZoneCollider };
  for (Action a : {DeactivateVisitor, DisableVisitorCollider, DisableVisitorBody, DestroyVisitor,
                   DeactivateZone, DestroyZoneCollider}) {
    // The enum prints as its number: "action 3" is DestroyVisitor.
    SCOPED_TRACE(testing::Message() << "action " << a);
    Scene local;
    // No position is set, so both boxes sit on the origin and overlap from the first frame.
    auto make = [&](const char* name, bool trigger, bool body) {
      GameObject* go = local.CreateObject(name);
      go->AddComponent<ContactProbe>();
      if (body) go->AddComponent<Rigidbody2D>()->SetGravityScale(0);
      go->AddComponent<BoxCollider2D>()->SetTrigger(trigger);
      return go;
    };
    GameObject* zone = make("Zone", true, false);
    GameObject* visitor = make("Visitor", false, true);
    for (int i = 0; i < 5; ++i) local.Frame(Time::kFixedStep);
    ASSERT_EQ(Probe(zone).log.front(), "Zone:TriggerEnter:Visitor");
    // This reference is used to the end of the round. It stays valid because no action destroys
    // the zone itself; the last one destroys only its collider.
    ContactProbe& zoneProbe = Probe(zone);
    const size_t before = zoneProbe.log.size();
    if (a == DeactivateVisitor) visitor->SetActive(false);
    if (a == DisableVisitorCollider) visitor->GetComponent<BoxCollider2D>()->SetEnabled(false);
    if (a == DisableVisitorBody) visitor->GetComponent<Rigidbody2D>()->SetEnabled(false);
    if (a == DestroyVisitor) local.Destroy(visitor);
    if (a == DeactivateZone) zone->SetActive(false);
    if (a == DestroyZoneCollider) local.Destroy(zone->GetComponent<BoxCollider2D>());
    if (a != DestroyVisitor && a != DestroyZoneCollider) {
      // No frame has run since the switch-off, so the exit must have been delivered inside
      // SetActive or SetEnabled, and exactly once.
      ASSERT_EQ(zoneProbe.log.size(), before + 1) << "the exit comes at once";
    } else {
      local.Frame(Time::kFixedStep);  // destruction waits for the end of the frame
    }
    // The probe reads the visitor's name during the call, so even a destroyed visitor must still
    // be whole when its exit is delivered.
    EXPECT_EQ(zoneProbe.log.back(), "Zone:TriggerExit:Visitor");
    for (int i = 0; i < 5; ++i) local.Frame(Time::kFixedStep);
    EXPECT_EQ(zoneProbe.log.back(), "Zone:TriggerExit:Visitor") << "nothing after the exit";
    if (a == DeactivateVisitor || a == DisableVisitorCollider || a == DisableVisitorBody) {
      // Switched on again, it enters again.
      if (a == DeactivateVisitor) visitor->SetActive(true);
      if (a == DisableVisitorCollider) visitor->GetComponent<BoxCollider2D>()->SetEnabled(true);
      if (a == DisableVisitorBody) visitor->GetComponent<Rigidbody2D>()->SetEnabled(true);
      // Unlike the exit, the new enter is only looked for after a physics step.
      local.Frame(Time::kFixedStep);
      EXPECT_EQ(zoneProbe.log.back(), "Zone:TriggerEnter:Visitor");
    }
  }
}

// The hero's own box spans x -0.5 to 0.5 and the enemy's 4.5 to 5.5, so they never touch. What the
// hero hears can only come from the hitbox on its child.
TEST_F(PhysicsTriggers, CallsReachDisabledComponentsAndTheBodysObject) {
  // The hero's body on the root, its trigger hitbox on a child with a probe of its own.
  GameObject* hero = Thing("Hero", {0, 0}, Carrier::Dynamic, false);
  GameObject* hitbox = scene.CreateObject("Hitbox", hero);
  hitbox->transform().localPosition = {5, 0};
  hitbox->AddComponent<ContactProbe>()->SetEnabled(false);
  // The hitbox has no Rigidbody2D of its own, so its collider belongs to the hero's body, and
  // calls go both to the collider's object and to the body's object.
  hitbox->AddComponent<CircleCollider2D>()->SetTrigger(true);
  GameObject* enemy = Thing("Enemy", {5, 0}, Carrier::None, false);
  Probe(hero).SetEnabled(false);
  // A single frame gives the enter and no stay yet, which lets the logs be compared whole.
  Frames(1);
  EXPECT_EQ(Probe(hitbox).log, (std::vector<std::string>{"Hitbox:TriggerEnter:Enemy"}));
  EXPECT_EQ(Probe(hero).log, (std::vector<std::string>{"Hero:TriggerEnter:Enemy"}))
      << "the body's object hears its children's triggers, enabled or not";
  // The enemy gets one call, not two, and it names the object that holds the collider rather than
  // the one that holds the body.
  EXPECT_EQ(Probe(enemy).log, (std::vector<std::string>{"Enemy:TriggerEnter:Hitbox"}));
}

// Drops two crates over a floor whose top is at y = 0.5. The lower one rests at y = 1. The upper
// one starts at 2.2 and ends at 2 if the lower blocks it, at 1 if it passes through to the floor,
// or far below if the floor doesn't stop it either.
TEST_F(PhysicsTriggers, LayersDecideWhoPushesWhom) {
  struct Row {
    const char *upper, *lower;
    bool blocks;
  } rows[] = {
      {"Enemy", "Enemy", false}, {"Player", "Enemy", false}, {"Enemy", "Bird", false},
      {"Player", "Default", true}, {"Enemy", "Ground", true},  {"LRPoint", "Default", false},
  };
  int i = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.upper << " on " << r.lower);
    // Columns are 10 apart and floors 4 wide, so crates of one row can't land on the floor of
    // another.
    const float x = 10.0f * i++;
    GameObject* floor = scene.CreateObject("Floor");
    floor->layer = Layers::NameToLayer("Ground");
    floor->transform().localPosition = {x, 0};
    floor->AddComponent<BoxCollider2D>()->SetSize({4, 1});
    auto crate = [&](const char* name, const char* layer, float y) {
      GameObject* go = Thing(name, {x, y}, Carrier::Dynamic, false, layer);
      // Thing switches gravity off; these crates have to fall.
      go->GetComponent<Rigidbody2D>()->SetGravityScale(1);
      return go;
    };
    GameObject* lower = crate("Lower", r.lower, 1.0f);
    GameObject* upper = crate("Upper", r.upper, 2.2f);
    Frames(90);
    const float lowerY = lower->transform().Position().y;
    const float upperY = upper->transform().Position().y;
    // Holds in every row: whatever the upper crate does, it must not press or knock the lower one
    // off its place.
    EXPECT_NEAR(lowerY, 1, 0.05f) << "both stand on ground";
    if (r.blocks) {
      EXPECT_NEAR(upperY, 2, 0.05f) << "stacked";
    } else if (std::string(r.upper) != "LRPoint") {
      EXPECT_NEAR(upperY, 1, 0.05f) << "passed through";
    } else {
      EXPECT_LT(upperY, -5) << "meets nothing, not even ground";
    }
  }
}

// Player and Enemy do not block each other in the table above, yet a trigger between them still
// fires. The LRPoint marker is the exception and stays silent.
TEST_F(PhysicsTriggers, TriggersStillFireBetweenLayersThatPassThrough) {
  GameObject* hero = Thing("Hero", {0, 0}, Carrier::Dynamic, false, "Player");
  GameObject* swing = Thing("Swing", {0.5f, 0}, Carrier::Kinematic, true, "Enemy");
  // It covers x -1 to 0 and the hero -0.5 to 0.5, so they do overlap; the silence comes from the
  // layer and not from distance.
  GameObject* marker = Thing("Marker", {-0.5f, 0}, Carrier::None, true, "LRPoint");
  Frames(2);
  EXPECT_EQ(Probe(swing).log.front(), "Swing:TriggerEnter:Hero");
  for (const std::string& l : Probe(hero).log) EXPECT_EQ(l.find("Marker"), std::string::npos) << l;
  EXPECT_TRUE(Probe(marker).log.empty()) << "turn-around markers are found by queries only";
}

TEST_F(PhysicsTriggers, CollisionCallbacksDescribeTheContact) {
  GameObject* floor = Thing("Floor", {0, 0}, Carrier::None, false, "Ground");
  floor->GetComponent<BoxCollider2D>()->SetSize({6, 1});
  GameObject* crate = Thing("Crate", {0, 3}, Carrier::Dynamic, false);
  auto* rb = crate->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(1);
  // Kept level, the crate lands on its whole lower face. A tilt could leave a single corner
  // touching and break the checks on two contacts and a vertical normal.
  rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  Frames(60);
  using V = std::vector<std::string>;
  // The crate must land once and stay down: a bounce would add an exit and a second enter to the
  // shape.
  EXPECT_EQ(Probe(crate).Shape(), (V{"CollisionEnter", "CollisionStay"}));
  EXPECT_EQ(Probe(floor).Shape(), (V{"CollisionEnter", "CollisionStay"}));
  const Collision2D& c = Probe(crate).lastCollision;
  // `gameObject`, `collider` and `rigidbody` describe the other side, while `otherCollider` is the
  // receiver's own. The floor has no body, so `rigidbody` is null here.
  EXPECT_EQ(c.gameObject, floor);
  EXPECT_EQ(c.collider, floor->GetComponent<Collider2D>());
  EXPECT_EQ(c.otherCollider, crate->GetComponent<Collider2D>());
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.contactCount, 2);
  // The top of the floor: centre at 0 plus half its height of 1.
  EXPECT_NEAR(c.contacts[0].y, 0.5f, 0.02f);
  EXPECT_NEAR(c.normal.y, 1, 1e-4f) << "from the floor toward the crate";
  EXPECT_GT(c.relativeVelocity.y, 5) << "the floor rises at the falling crate";
  // The floor gets the same contact seen from its side: normal and relative velocity change sign,
  // and `rigidbody` is now the crate's.
  const Collision2D& f = Probe(floor).lastCollision;
  EXPECT_NEAR(f.normal.y, -1, 1e-4f);
  EXPECT_LT(f.relativeVelocity.y, -5);
  EXPECT_EQ(f.rigidbody, rb);
  // A jump by SetPosition ends the contact like any other parting: both sides get their exit in
  // the next frame.
  rb->SetPosition({0, 10});
  Frames(1);
  EXPECT_EQ(Probe(crate).log.back(), "Crate:CollisionExit:Floor");
  EXPECT_EQ(Probe(floor).log.back(), "Floor:CollisionExit:Crate");
}

// What game code does from a trigger call: switch things off, destroy, spawn more colliders.
class Meddler : public Component {
  WG_COMPONENT(Meddler)
 public:
  // The test below walks these by number from DeactivateSelf to DropBody, so a new act belongs
  // between the two or the loop won't reach it.
  enum Act { DeactivateSelf, DeactivateOther, DestroyOther, DisableOwnCollider, SpawnCollider, DropBody };
  Act act = DeactivateSelf;
  int calls = 0;
  void OnTriggerEnter2D(Collider2D* other) override {
    // Counted before acting, so the call is recorded even when the act switches the zone off. It
    // also numbers the sparks, starting from "Spark1".
    ++calls;
    switch (act) {
      case DeactivateSelf: gameObject()->SetActive(false); break;
      case DeactivateOther: other->gameObject()->SetActive(false); break;
      case DestroyOther: scene()->Destroy(other->gameObject()); break;
      case DisableOwnCollider: GetComponent<Collider2D>()->SetEnabled(false); break;
      case SpawnCollider: {
        GameObject* spark = scene()->CreateObject("Spark" + std::to_string(calls));
        // The spark appears in the middle of the zone, where the visitors are heading, so they can
        // meet it as well as the zone.
        spark->transform().localPosition = transform().Position();
        spark->AddComponent<ContactProbe>();
        spark->AddComponent<CircleCollider2D>()->SetTrigger(true);
        break;
      }
      case DropBody:
        if (auto* rb = other->attachedRigidbody()) scene()->Destroy(rb);
        break;
    }
  }
};

// Runs every act in a fresh scene and then reads the visitors' logs. Which calls arrive depends on
// the act, so the test checks only that their order makes sense.
TEST_F(PhysicsTriggers, CallbacksMayChangeTheWorldWhileCallsAreDelivered) {
  for (int a = Meddler::DeactivateSelf; a <= Meddler::DropBody; ++a) {
    SCOPED_TRACE(testing::Message() << "act " << a);
    Scene local;
    // Three visitors walk into one zone together; the zone meddles on each enter.
    GameObject* zone = local.CreateObject("Zone");
    zone->AddComponent<ContactProbe>();
    auto* meddler = zone->AddComponent<Meddler>();
    meddler->act = static_cast<Meddler::Act>(a);
    zone->AddComponent<BoxCollider2D>()->SetTrigger(true);
    std::vector<GameObject*> visitors;
    for (int i = 0; i < 3; ++i) {
      GameObject* v = local.CreateObject("Visitor" + std::to_string(i));
      // The lanes are at y -0.3, 0 and 0.3, and boxes of 0.25 leave gaps of 0.05. The x stagger of
      // 0.01 is less than the 0.05 travelled per frame, so several enters can fall in one step and
      // the first may change what the others find.
      v->transform().localPosition = {-1.2f - 0.01f * i, 0.3f * (i - 1)};  // apart, one lane each
      v->AddComponent<ContactProbe>();
      auto* rb = v->AddComponent<Rigidbody2D>();
      rb->SetGravityScale(0);
      rb->SetVelocity({3, 0});
      v->AddComponent<BoxCollider2D>()->SetSize({0.25f, 0.25f});
      visitors.push_back(v);
    }
    // One second at 3 m/s takes a visitor from x -1.2 to 1.8, clear of the zone's edge at 0.5, so
    // an undisturbed pass includes its exit.
    for (int i = 0; i < 60; ++i) local.Frame(Time::kFixedStep);
    // Not three: an act that switches the zone off can end the enters after the first.
    EXPECT_GE(meddler->calls, 1);
    // Per pair, every visitor's calls are well formed: one enter first, nothing after an exit.
    for (GameObject* v : visitors) {
      if (a == Meddler::DestroyOther && meddler->calls > 0) break;  // destroyed: nothing to read
      // A visitor may meet sparks as well as the zone, and their calls interleave. The order rules
      // hold per partner, so "Visitor0:TriggerEnter:Spark1" is filed as "TriggerEnter" under
      // "Spark1".
      std::map<std::string, std::vector<std::string>> byOther;
      for (const std::string& l : Probe(v).log) {
        size_t k1 = l.find(':'), k2 = l.find(':', k1 + 1);
        byOther[l.substr(k2 + 1)].push_back(l.substr(k1 + 1, k2 - k1 - 1));
      }
      for (auto& [other, kinds] : byOther) {
        SCOPED_TRACE(v->name + " with " + other);
        EXPECT_EQ(kinds.front(), "TriggerEnter");
        // With the first call known to be an enter, checking neighbours is enough: an enter is
        // allowed only at the front and an exit only at the back.
        for (size_t k = 1; k < kinds.size(); ++k) {
          EXPECT_NE(kinds[k - 1], "TriggerExit") << "a call after the exit";
          EXPECT_NE(kinds[k], "TriggerEnter") << "a second enter";
        }
      }
    }
    if (a == Meddler::DropBody) {
      // Their colliders stand where the body left them, on bodies of their own now.
      for (GameObject* v : visitors) {
        // The body component is really gone, not just disabled, while the collider has to carry on
        // without it.
        ASSERT_EQ(v->GetComponent<Rigidbody2D>(), nullptr);
        EXPECT_EQ(v->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
        EXPECT_TRUE(v->GetComponent<BoxCollider2D>()->IsAttached());
      }
    }
  }
}

}  // namespace
