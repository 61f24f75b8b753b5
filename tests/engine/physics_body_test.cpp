// Rigid bodies: axis freezes, resting, sliding on chain ground, transform sync, switching
// off, fields by name.
#include <gtest/gtest.h>

#include "support/PhysicsFixture.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

using namespace wg;
namespace fs = std::filesystem;

namespace {

// Builds small worlds of boxes, balls, pills and chains, runs them frame by frame and checks the
// poses, velocities and ray hits that come out. Most tests lay their cases side by side in one
// scene, 10 or 20 m apart, so that one row does not disturb the next. Setters act on the body at
// once, while changes made through a transform or a named field wait for a step, so where a frame
// runs between a change and its check is part of what is tested. The expected numbers assume 60
// steps a second.
class PhysicsBodies : public wg::test::PhysicsFixture {
 protected:

  // The position is local: a world position with the default null parent, an offset under any
  // other. Layer and position are set before the caller adds components, so a body or collider
  // added next starts from the right place.
  GameObject* Object(const std::string& name, Vec2 pos, const char* layer = "Default",
                     GameObject* parent = nullptr) {
    GameObject* go = scene.CreateObject(name, parent);
    go->layer = Layers::NameToLayer(layer);
    go->transform().localPosition = pos;
    return go;
  }
  // A dynamic box with its body; the collider is added after the body, as templates do.
  Rigidbody2D* Crate(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, const char* layer = "Default") {
    GameObject* go = Object(name, pos, layer);
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return rb;
  }
  GameObject* GroundBox(Vec2 center, Vec2 size) {
    GameObject* g = Object("Ground", center, "Ground");
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    return g;
  }

};

// The codes add up from 1 for X, 2 for Y and 4 for rotation, so 5 freezes X and rotation and
// leaves Y free. The crates stand at x 40 to 70 and drift about 3 m in 60 frames, so they do not
// meet.
TEST_F(PhysicsBodies, ConstraintCodesFreezeRotationAndTheChosenAxes) {
  struct Row {
    int code;
    bool x, y;
  } rows[] = {{4, false, false}, {5, true, false}, {6, false, true}, {7, true, true}};
  std::vector<Rigidbody2D*> bodies;
  for (const Row& r : rows) {
    Rigidbody2D* rb = Crate("Code" + std::to_string(r.code), {10.0f * r.code, 5});
    rb->SetVelocity({3, 4});
    EXPECT_EQ(rb->velocity(), (Vec2{3, 4})) << "a read after a set returns the set value";
    rb->SetAngularVelocity(90);
    // The freeze must also clear the velocity along the frozen axis: under code 5, (3, 4) reads
    // back as (0, 4) before any step has run.
    rb->SetConstraints(r.code);
    EXPECT_EQ(rb->velocity(), (Vec2{r.x ? 0.0f : 3.0f, r.y ? 0.0f : 4.0f})) << "frozen at once";
    rb->SetAngularVelocity(90);  // even a spin given after the freeze does not turn it
    bodies.push_back(rb);
  }
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    for (size_t i = 0; i < bodies.size(); ++i) {
      const Row& r = rows[i];
      Rigidbody2D* rb = bodies[i];
      SCOPED_TRACE(testing::Message() << "code " << r.code << " frame " << frame);
      const Vec2 p = rb->position(), v = rb->velocity();
      if (r.x) {
        EXPECT_EQ(p.x, 10.0f * r.code);
        EXPECT_EQ(v.x, 0.0f);
      } else {
        EXPECT_GT(p.x, 10.0f * r.code);
      }
      if (r.y) {
        EXPECT_EQ(p.y, 5.0f);
        EXPECT_EQ(v.y, 0.0f);
      } else {
        // A free body starts upward at 4 m/s and falls back through 5 after about 0.8 s, so during
        // the loop it is first above and then below its start; only a difference can be asked for.
        EXPECT_NE(p.y, 5.0f);
      }
      EXPECT_EQ(rb->rotation(), 0.0f);
      // The crates have no parent, so local and world position are the same and exact equality can
      // hold.
      EXPECT_EQ(rb->transform().localPosition, p) << "the pose is written back";
      EXPECT_EQ(rb->transform().localRotation, 0.0f);
    }
  }
  // Unfreezing lets a body that stood still (and fell asleep) in the air fall again.
  Rigidbody2D* hover = bodies[3];
  // Going from code 7 to rotation alone frees both axes. Ten steps of gravity give about -9.81 *
  // 10 / 60 = -1.6 m/s, past the -1 asked for. X stays at exactly 70 because the first freeze
  // wiped out the 3 m/s and unfreezing does not bring it back.
  hover->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  Frames(10);
  EXPECT_LT(hover->velocity().y, -1.0f);
  EXPECT_LT(hover->position().y, 5.0f);
  EXPECT_EQ(hover->position().x, 70.0f);
}

// Every ground offers a surface at 0.5. The bodies start with their centre at 1.5 and drop 0.5 m,
// which takes about 0.32 s or 19 frames, so the 45 unchecked frames leave time to settle.
TEST_F(PhysicsBodies, ABodyRestingOnGroundReportsExactlyZeroVerticalVelocity) {
  // Loop: a solid block's outline (either winding); Room: the outline of a hole (a cave).
  enum Ground { Box, Chain, Loop, BodyBox, Room, MirroredLoop, ClockwiseLoop };
  enum Shape { Square, Ball, Pill, Stack };  // Stack: a square on a square
  struct Row {
    Ground ground;
    Shape shape;
  } rows[] = {{Box, Square}, {Chain, Square}, {Loop, Square}, {BodyBox, Square},
              {Box, Ball},   {Chain, Ball},   {Chain, Pill},  {Loop, Pill},
              {Box, Stack},  {Chain, Stack},  {Room, Square}, {Room, Ball},  {MirroredLoop, Square},
              {ClockwiseLoop, Square}};
  int i = 0;
  for (const Row& r : rows) {
    const float x = 20.0f * i++;
    GameObject* g = Object("Ground", {x, 0}, "Ground");
    if (r.ground == Box) g->AddComponent<BoxCollider2D>()->SetSize({10, 1});
    if (r.ground == Chain) EdgeCollider2D::AddChain(*g, {{-5, 0.5f}, {0, 0.5f}, {5, 0.5f}}, false);
    if (r.ground == Loop || r.ground == MirroredLoop)
      EdgeCollider2D::AddChain(*g, {{-5, -0.5f}, {5, -0.5f}, {5, 0.5f}, {-5, 0.5f}}, true);
    // The chain has the same points as Loop; the negative scale reverses their winding as seen in
    // the world.
    if (r.ground == MirroredLoop) g->transform().localScale = {-1, 1};
    if (r.ground == ClockwiseLoop)
      EdgeCollider2D::AddChain(*g, {{-5, -0.5f}, {-5, 0.5f}, {5, 0.5f}, {5, -0.5f}}, true);
    // The body stands inside this outline, on its lower edge at 0.5, so the last argument has to
    // put the solid side outside the loop.
    if (r.ground == Room) EdgeCollider2D::AddChain(*g, {{-5, 0.5f}, {5, 0.5f}, {5, 5}, {-5, 5}}, true, true);
    if (r.ground == BodyBox) {
      // This static body also turns up in the FindObjectsOfType list below, which is why the
      // checks skip bodies that are not dynamic.
      g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
      g->AddComponent<BoxCollider2D>()->SetSize({10, 1});
    }
    GameObject* go = Object("Body", {x, 1.5f});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    if (r.shape == Square || r.shape == Stack) go->AddComponent<BoxCollider2D>();
    if (r.shape == Ball) go->AddComponent<CircleCollider2D>();
    if (r.shape == Pill) go->AddComponent<CapsuleCollider2D>();
    if (r.shape == Stack) {
      // The lower square's top is at 2.0 before both fall and this one's bottom is at 2.1, so they
      // do not overlap at the start.
      GameObject* top = Object("Top", {x, 2.6f});
      top->AddComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
      top->AddComponent<BoxCollider2D>();
    }
  }
  auto bodies = scene.FindObjectsOfType<Rigidbody2D>();
  // Game code sets the velocity every frame (the hero's walk keeps its vertical part), so
  // bodies do not fall asleep: Box2D's solver residue would show.
  auto drive = [&] {
    for (Rigidbody2D* rb : bodies) {
      // The vertical part is handed back as it was read, so the zero checked below has to come
      // from the step and not from this call.
      rb->SetVelocity({0, rb->velocity().y});
      rb->WakeUp();
    }
  };
  for (int frame = 0; frame < 45; ++frame) {
    drive();
    Frames(1);
  }
  for (int frame = 0; frame < 90; ++frame) {
    drive();
    Frames(1);
    int k = 0;
    for (Rigidbody2D* rb : bodies) {
      if (rb->bodyType() != RigidbodyType2D::Dynamic) continue;
      // k counts dynamic bodies only, so the number in a failure message need not be the index of
      // the row.
      SCOPED_TRACE(testing::Message() << "body " << k++ << " frame " << frame);
      EXPECT_EQ(rb->velocity().y, 0.0f);
      // Half a square is 0.5, so one on the ground rests at 0.5 + 0.5 = 1.0 and one on top of it
      // at 2.0. The tolerance leaves room for the small gap or overlap of a contact; the velocity
      // gets none.
      const float rest = rb->gameObject()->name == "Top" ? 2.0f : 1.0f;  // ground top at 0.5
      EXPECT_NEAR(rb->position().y, rest, 0.03f);
    }
  }
}

TEST_F(PhysicsBodies, ABoxWalkingOverChainGroundDoesNotCatchOnTileSeams) {
  struct Row {
    bool loop;
    float friction;
  } rows[] = {{false, 0}, {false, 0.4f}, {true, 0}, {true, 0.4f}};
  int i = 0;
  for (const Row& r : rows) {
    const float y = 10.0f * i++;
    // Tiles of 1 m merged into one chain: a point on every seam.
    std::vector<Vec2> top;
    for (int t = -5; t <= 40; ++t) top.push_back({static_cast<float>(t), 0});
    GameObject* g = Object("Tiles", {0, y}, "Ground");
    if (r.loop) {
      // Right to left along the top, down the left end and back along the bottom 1 m below; the
      // closing edge is the right end. The top keeps the same seam points as the open chain.
      std::vector<Vec2> outline(top.rbegin(), top.rend());  // along the top from the right
      outline.push_back({-5, -1});
      outline.push_back({40, -1});
      EdgeCollider2D::AddChain(*g, outline, true);
    } else {
      EdgeCollider2D::AddChain(*g, top, false);
    }
    // Half the height is 0.45, so the box starts 0.07 m above the tiles and lands well within the
    // 30 settling frames.
    Rigidbody2D* rb = Crate("Walker", {0, y + 0.52f}, {0.9f, 0.9f});
    rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    rb->GetComponent<BoxCollider2D>()->SetFriction(r.friction);
  }
  auto walkers = scene.FindObjectsOfType<Rigidbody2D>();
  Frames(30);  // settle
  // Each walker is measured against its own resting height, so the test does not depend on the
  // exact contact gap. The lists share the index order of walkers.
  std::vector<float> lastX, restY;
  for (Rigidbody2D* rb : walkers) {
    lastX.push_back(rb->position().x);
    restY.push_back(rb->position().y);
  }
  // -1 marks a walker whose first advance is not known yet; an advance to the right is positive,
  // so the two cannot be confused.
  std::vector<float> step(walkers.size(), -1);
  for (int frame = 0; frame < 300; ++frame) {  // 25 m: across 25 seams
    for (Rigidbody2D* rb : walkers) rb->SetVelocity({5, rb->velocity().y});
    Frames(1);
    for (size_t k = 0; k < walkers.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "row " << k << " frame " << frame);
      Rigidbody2D* rb = walkers[k];
      EXPECT_EQ(rb->velocity().y, 0.0f);
      EXPECT_NEAR(rb->position().y, restY[k], 1e-4f);
      const float dx = rb->position().x - lastX[k];
      if (step[k] < 0) step[k] = dx;
      EXPECT_NEAR(dx, step[k], 1e-4f) << "the same advance every frame";
      // 5 m/s is about 0.083 m a frame. Without this lower limit a walker slowed evenly from its
      // first frame would still pass the equal-advance check.
      EXPECT_GT(dx, 0.07f);
      lastX[k] = rb->position().x;
    }
  }
}

TEST_F(PhysicsBodies, MovingTheTransformTeleportsTheBody) {
  struct Row {
    RigidbodyType2D type;
    bool underParent;
  } rows[] = {{RigidbodyType2D::Dynamic, false}, {RigidbodyType2D::Kinematic, false},
              {RigidbodyType2D::Static, false},  {RigidbodyType2D::Dynamic, true},
              {RigidbodyType2D::Kinematic, true}};
  int i = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    const float lane = 10.0f * i++;
    GameObject* parent = r.underParent ? Object("Parent", {0, lane}) : nullptr;
    GameObject* go = Object("Mover", r.underParent ? Vec2{0, 0} : Vec2{0, lane}, "Default", parent);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(r.type);
    // Without gravity the dynamic rows stay where they are put, so one set of expected positions
    // serves all body types.
    rb->SetGravityScale(0);
    go->AddComponent<BoxCollider2D>();
    Frames(2);
    // Game code moves the object (or, under a parent, the parent moves it).
    const Vec2 target{50, lane + 3};
    // In the parented rows the child's own local position does not change, so the sync has to go
    // by where the object ends up in the world.
    if (r.underParent) parent->transform().localPosition = target;
    else go->transform().localPosition = target;
    Frames(1);
    EXPECT_NEAR(rb->position().x, target.x, 1e-4f);
    EXPECT_NEAR(rb->position().y, target.y, 1e-4f);
    EXPECT_NEAR(go->transform().Position().x, target.x, 1e-4f);
    // The box reaches 0.5 m to each side of x 50, so a ray from x 40 meets it at 49.5, a distance
    // of 9.5.
    RaycastHit2D hit = Physics2D::Raycast({40, lane + 3}, {1, 0}, 20);
    ASSERT_TRUE(hit) << "queries see it there";
    EXPECT_EQ(hit.gameObject, go);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // SetPosition moves body and transform at once.
    rb->SetPosition({-20, lane});
    // No frame runs between SetPosition and these reads. The transform gets a tolerance because
    // under a parent its world position is worked out from the local one.
    EXPECT_EQ(rb->position(), (Vec2{-20, lane}));
    EXPECT_NEAR(go->transform().Position().x, -20, 1e-4f);
    EXPECT_NEAR(go->transform().Position().y, lane, 1e-4f);
  }
}

TEST_F(PhysicsBodies, PosesAreWrittenBackUnderAMirroredParent) {
  GameObject* parent = Object("Hero", {10, 2});
  parent->transform().localScale = {-1, 1};
  GameObject* child = Object("Drone", {1, 0}, "Default", parent);  // world x 9
  auto* rb = child->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  child->AddComponent<CircleCollider2D>();
  // World x is 10 + (-1 * 1) = 9, and the body must report it before any step has run.
  EXPECT_NEAR(rb->position().x, 9, 1e-5f);
  rb->SetVelocity({1.2f, 0});
  Frames(60);
  EXPECT_NEAR(rb->position().x, 10.2f, 1e-3f);
  EXPECT_NEAR(child->transform().Position().x, rb->position().x, 1e-4f);
  EXPECT_NEAR(child->transform().Position().y, 2, 1e-4f);
  // One second at 1.2 m/s takes the body from 9 to 10.2, and (10.2 - 10) / -1 = -0.2 in the
  // parent's space.
  EXPECT_NEAR(child->transform().localPosition.x, -0.2f, 1e-3f) << "mirrored: local x runs the other way";
  // The mirroring belongs to the parent; writing the pose back must not move it into the child's
  // scale.
  EXPECT_EQ(child->transform().localScale, (Vec2{1, 1}));
}

TEST_F(PhysicsBodies, SwitchingOffTheObjectTheBodyOrTheColliderTakesItOutOfTheWorld) {
  enum What { Object_, Body, Collider };
  for (What what : {Object_, Body, Collider}) {
    SCOPED_TRACE(testing::Message() << "case " << what);
    // Each case has a scene of its own, so no crate from an earlier case can be hit by the ray.
    Scene local;
    Rigidbody2D* rb = nullptr;
    {
      GameObject* go = local.CreateObject("Crate");
      go->transform().localPosition = {0, 5};
      rb = go->AddComponent<Rigidbody2D>();
      go->AddComponent<BoxCollider2D>();
    }
    GameObject* go = rb->gameObject();
    // The height is read at the time of the call, so the ray follows the crate as it falls and a
    // miss means the shape is gone, not that it has moved away.
    auto rayHits = [&] { return bool(Physics2D::Raycast({-5, go->transform().Position().y}, {1, 0}, 10)); };
    local.Frame(Time::kFixedStep);
    ASSERT_TRUE(rayHits());
    if (what == Object_) go->SetActive(false);
    if (what == Body) rb->SetEnabled(false);
    if (what == Collider) go->GetComponent<BoxCollider2D>()->SetEnabled(false);
    const float y = go->transform().Position().y;
    for (int i = 0; i < 20; ++i) local.Frame(Time::kFixedStep);
    EXPECT_FALSE(rayHits());
    if (what == Collider) {
      EXPECT_LT(go->transform().Position().y, y) << "a body without colliders still falls";
    } else {
      EXPECT_EQ(go->transform().Position().y, y) << "a switched-off body stands still";
    }
    if (what == Object_) go->SetActive(true);
    if (what == Body) rb->SetEnabled(true);
    if (what == Collider) go->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // Asked before another frame runs: switching back on has to restore the shape itself and not
    // leave that to the next step.
    EXPECT_TRUE(rayHits()) << "back at once";
    const float y2 = go->transform().Position().y;
    for (int i = 0; i < 5; ++i) local.Frame(Time::kFixedStep);
    EXPECT_LT(go->transform().Position().y, y2);
  }
}

TEST_F(PhysicsBodies, FieldsByNameLoadDumpAndApplyWhileRunning) {
  struct Row {
    const char* type;
    std::vector<std::string> fields;
  } rows[] = {
      {"Rigidbody2D", {"bodyType", "mass", "linearDrag", "angularDrag", "gravityScale", "constraints"}},
      {"BoxCollider2D", {"isTrigger", "offset", "friction", "bounciness", "size"}},
      {"CircleCollider2D", {"isTrigger", "offset", "friction", "bounciness", "radius"}},
      {"CapsuleCollider2D", {"isTrigger", "offset", "friction", "bounciness", "size", "direction"}},
      {"PolygonCollider2D", {"isTrigger", "offset", "friction", "bounciness", "points"}},
      {"EdgeCollider2D", {"isTrigger", "offset", "friction", "bounciness", "points", "loop", "hole"}},
  };
  for (const Row& r : rows) {
    auto c = ComponentRegistry::Create(r.type);
    ASSERT_TRUE(c) << r.type;
    FieldList f;
    c->Fields(f);
    std::vector<std::string> names;
    for (auto& ref : f.Fields()) names.push_back(ref.name);
    // Comparing whole lists checks names, order and count, so a field added to one of these
    // components has to be added to its row too.
    EXPECT_EQ(names, r.fields) << r.type;
  }
  // As level data would: fields set by name before the object goes live.
  auto made = ComponentRegistry::Create("Rigidbody2D");
  // The list holds untyped pointers into the component, so each cast has to match the field's real
  // type: bodyType is text here, constraints a plain int.
  FieldList f;
  made->Fields(f);
  *static_cast<std::string*>(f.Find("bodyType")->ptr) = "Kinematic";
  *static_cast<int*>(f.Find("constraints")->ptr) = 5;
  GameObject* go = Object("Loaded", {0, 0});
  auto* rb = static_cast<Rigidbody2D*>(go->AddComponent(std::move(made)));
  go->AddComponent<BoxCollider2D>();
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->constraints(), 5);
  rb->SetVelocity({2, 1});
  Frames(1);
  // A kinematic body ignores gravity, so after the step (2, 1) has lost only its frozen X part and
  // Y is still exactly 1.
  EXPECT_EQ(rb->velocity(), (Vec2{0, 1})) << "X frozen";
  FieldList dump(FieldPurpose::Dump);
  rb->Fields(dump);
  ASSERT_NE(dump.Find("velocity"), nullptr);
  EXPECT_EQ(*static_cast<Vec2*>(dump.Find("velocity")->ptr), (Vec2{0, 1}));
  FieldList edit;
  rb->Fields(edit);
  EXPECT_EQ(edit.Find("velocity"), nullptr) << "velocity is only dumped, never loaded or copied";

  // A field changed by name on a live body applies at the next step.
  Rigidbody2D* faller = Crate("Faller", {20, 0});
  Frames(10);
  // Writing through the pointer calls no setter, so the running body can only learn of the new
  // value when a step looks at the field.
  FieldList live;
  faller->Fields(live);
  *static_cast<float*>(live.Find("gravityScale")->ptr) = 0;
  Frames(1);
  // Taken after the step that picks up the change, so the speed gained earlier is kept and only
  // further gain would fail the test.
  const float vy = faller->velocity().y;
  Frames(10);
  EXPECT_EQ(faller->velocity().y, vy) << "no more gravity";
}

// Box2D derives mass from area and density, which would make the 2 x 3 box six times as heavy as
// the 1 x 1 one. The given mass has to win: impulse 1 on mass 1 gives 1 m/s for both, and 3 on
// mass 2 gives 1.5.
TEST_F(PhysicsBodies, TheBodyHasTheMassItIsGivenWhateverTheShapes) {
  struct Row {
    float mass;
    Vec2 size;
    float impulse;
  } rows[] = {{1, {1, 1}, 1}, {1, {2, 3}, 1}, {2, {1, 1}, 3}, {0.5f, {4, 0.2f}, 1}};
  int i = 0;
  for (const Row& r : rows) {
    Rigidbody2D* rb = Crate("Mass", {10.0f * i++, 0}, r.size);
    rb->SetGravityScale(0);
    rb->SetMass(r.mass);
    rb->AddForce({r.impulse, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, r.impulse / r.mass, 1e-5f) << "mass " << r.mass;
  }
  // A kinematic mover reaches its MovePosition target in one step.
  GameObject* go = Object("Lift", {0, -10});
  auto* lift = go->AddComponent<Rigidbody2D>();
  lift->SetBodyType(RigidbodyType2D::Kinematic);
  go->AddComponent<BoxCollider2D>();
  lift->MovePosition({1, -9});
  Frames(1);
  EXPECT_NEAR(lift->position().x, 1, 1e-4f);
  EXPECT_NEAR(lift->position().y, -9, 1e-4f);
  // The speed needed to reach the target must not stay behind, or the lift would drift on in later
  // steps.
  EXPECT_EQ(lift->velocity(), (Vec2{0, 0}));
}

TEST_F(PhysicsBodies, FastSmallBodiesDoNotPassThroughThinWalls) {
  enum Wall { Line, Loop, ThinBox };
  struct Row {
    Wall wall;
    float speed;  // m/s: 40 is 0.67 m a step, far more than the body's 0.1 m
  } rows[] = {{Line, 40}, {Line, 150}, {Loop, 40}, {ThinBox, 40}, {ThinBox, 150}};
  int i = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    const float lane = 10.0f * i++;
    GameObject* wall = Object("Wall", {5, lane}, "Ground");
    if (r.wall == Line) EdgeCollider2D::AddChain(*wall, {{0, -2}, {0, 2}}, false);
    if (r.wall == Loop) EdgeCollider2D::AddChain(*wall, {{0, -2}, {0.05f, -2}, {0.05f, 2}, {0, 2}}, true);
    if (r.wall == ThinBox) wall->AddComponent<BoxCollider2D>()->SetSize({0.05f, 4});
    Rigidbody2D* shot = Crate("Shot", {0, lane}, {0.1f, 0.1f});
    shot->SetGravityScale(0);
    shot->SetVelocity({r.speed, 0});
    // At 40 m/s the shot reaches the wall in the eighth step. At 150 m/s it covers 2.5 m a step,
    // so unchecked it would be at 7.5 after three, with the thin wall skipped between two
    // positions.
    Frames(30);
    EXPECT_LT(shot->position().x, 5) << "stopped by the wall";
    // The lower limit also rules out a shot that bounced far back; one stopped at the wall has its
    // centre a little short of 5.
    EXPECT_GT(shot->position().x, 4) << "and still in front of it";
  }
}

}  // namespace
