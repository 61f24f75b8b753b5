// Ray casts, overlap tests and layer masks against small worlds built in code.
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
#include "engine/runtime/Layers.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

using namespace wg;
namespace fs = std::filesystem;

namespace {

// Casts rays and tests points, circles and boxes against a handful of named colliders, then
// compares the names, order and distances that come back with values worked out by hand. Objects
// are placed through their transforms, and a frame is run before the queries where a later move
// has to reach the physics world. Layer masks decide which colliders a query may see. The layer
// tables are shared by the whole program, so they are loaded again after each test, before the
// base fixture is torn down.
class PhysicsQueries : public wg::test::PhysicsFixture {
 protected:
  void TearDown() override {
    PhysicsSettings::Load();  // the layer test loads other tables
    PhysicsFixture::TearDown();
  }

  GameObject* Object(const std::string& name, Vec2 pos, const char* layer) {
    GameObject* go = scene.CreateObject(name);
    go->layer = Layers::NameToLayer(layer);
    go->transform().localPosition = pos;
    return go;
  }
  // The size is the full width and height, so a box of size 1 at x 3 spans 2.5 to 3.5.
  GameObject* Box(const std::string& name, Vec2 pos, Vec2 size, const char* layer, bool trigger = false) {
    GameObject* go = Object(name, pos, layer);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return go;
  }
  // Keeps the order of the hits, so comparing the result with a list also checks that the nearest
  // comes first.
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject->name);
    return out;
  }
};

// A row of colliders along +x from the origin, which lies inside "Start".
TEST_F(PhysicsQueries, RaysReportEveryColliderNearestFirstIncludingTheOneAtTheOrigin) {
  // The ray starts at the centre of this box, so it is reported at distance 0.
  Box("Start", {0, 0}, {1, 1}, "Enemy");
  Box("Near", {3, 0}, {1, 1}, "Enemy");
  // A trigger, and still expected in the results: rays report triggers along with solid colliders.
  Box("Zone", {4.5f, 0}, {1, 2}, "Default", true);
  Object("Bird", {6, 0}, "Bird")->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  EdgeCollider2D::AddChain(*Object("Wall", {8, 0}, "Ground"), {{0, -2}, {0, 2}}, false);
  GameObject* far = Box("Far", {0, 0}, {1, 1}, "Enemy");
  far->transform().localPosition = {12, 0};  // placed by moving: queries follow after a step
  // Without this step the query would still find Far at the origin, where its collider was added.
  scene.Frame(Time::kFixedStep);

  const uint32_t all = Physics2D::kAllLayers;
  const uint32_t enemies = Layers::GetMask({"Enemy", "Bird"});
  // At distance 5 the ray ends short of Bird, whose near side is at 6 - 0.5 = 5.5. A mask hides
  // the other layers altogether: the Ground ray reaches Wall through everything in front of it.
  struct Row {
    uint32_t mask;
    float distance;
    std::vector<std::string> expected;
  } rows[] = {
      {all, 20, {"Start", "Near", "Zone", "Bird", "Wall", "Far"}},
      {all, 5, {"Start", "Near", "Zone"}},
      {enemies, 20, {"Start", "Near", "Bird", "Far"}},
      {Layers::GetMask({"Ground"}), 20, {"Wall"}},
      {Layers::GetMask({"Player"}), 20, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "mask " << r.mask << " distance " << r.distance);
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, r.distance, r.mask);
    EXPECT_EQ(Names(hits), r.expected);
    // The single cast has to agree with the first entry of the full list, and be false when that
    // list is empty.
    RaycastHit2D nearest = Physics2D::Raycast({0, 0}, {1, 0}, r.distance, r.mask);
    EXPECT_EQ(bool(nearest), !r.expected.empty());
    if (nearest) {
      EXPECT_EQ(nearest.gameObject->name, r.expected.front());
    }
  }
  // The distance is in metres whatever the length of the direction. If (2, 0) were used as it is,
  // the ray would be 40 m long and each fraction would come out halved.
  auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 20);  // direction need not be unit
  ASSERT_EQ(hits.size(), 6u);
  const float distances[] = {0, 2.5f, 4, 5.5f, 8, 11.5f};
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_NEAR(hits[i].distance, distances[i], 1e-4f) << hits[i].gameObject->name;
    // The fraction is relative to the length asked for: Near at 2.5 of 20 m gives 0.125.
    EXPECT_NEAR(hits[i].fraction, distances[i] / 20, 1e-5f);
    EXPECT_NEAR(hits[i].point.x, distances[i], 1e-4f);
  }
  EXPECT_EQ(hits[0].normal, (Vec2{-1, 0})) << "a ray from inside faces back";
  EXPECT_NEAR(hits[1].normal.x, -1, 1e-5f);
}

TEST_F(PhysicsQueries, RaysSeeScaledMirroredAndBodyCarriedShapes) {
  // A 2 x 1 box with offset (0.5, 0) spans local x -0.5..1.5; under scale (-2, 1) at x 3
  // it is mirrored to world x 0..4.
  GameObject* mirrored = Box("Mirrored", {3, 10}, {2, 1}, "Default");
  mirrored->GetComponent<BoxCollider2D>()->SetOffset({0.5f, 0});
  // The ends go to 3 + (-2 * -0.5) = 4 and 3 + (-2 * 1.5) = 0, so the offset is scaled and
  // mirrored along with the size.
  mirrored->transform().localScale = {-2, 1};
  // A collider on a child joins the parent's body and moves with it.
  GameObject* carrier = Object("Carrier", {0, 20}, "Default");
  auto* rb = carrier->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  GameObject* hitbox = scene.CreateObject("Hitbox", carrier);
  hitbox->transform().localPosition = {1, 0};
  auto* capsule = hitbox->AddComponent<CapsuleCollider2D>();
  capsule->SetSize({0.5f, 2});
  // A collider standing on its own, then put under the carrier: it rides along once refreshed.
  GameObject* loose = Box("Loose", {0, 25}, {1, 1}, "Default");
  EXPECT_EQ(loose->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
  // With its default arguments SetParent keeps the world position: the box is still hit at y 25
  // below, although the carrier is at y 20.
  loose->SetParent(carrier);
  // Attaches the collider to the body now found above it. Only after this is attachedRigidbody
  // checked to be the carrier's.
  loose->GetComponent<BoxCollider2D>()->Refresh();
  EXPECT_EQ(loose->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
  rb->SetVelocity({6, 0});
  // 6 m/s for 10 steps of 1/60 s is 1 m, taking Hitbox from x 1 to 2 and Loose from 0 to 1.
  for (int i = 0; i < 10; ++i) scene.Frame(Time::kFixedStep);  // carrier moved 1 m
  RaycastHit2D onLoose = Physics2D::Raycast({-5, 25}, {1, 0}, 50);
  ASSERT_TRUE(onLoose);
  EXPECT_EQ(onLoose.gameObject, loose);
  EXPECT_NEAR(onLoose.distance, 5.5f, 2e-3f) << "carried from x 0 to 1";

  EXPECT_EQ(capsule->attachedRigidbody(), rb);
  Bounds2D b = mirrored->GetComponent<BoxCollider2D>()->bounds();
  EXPECT_NEAR(b.center.x, 2, 1e-5f);
  EXPECT_NEAR(b.size.x, 4, 1e-5f);
  EXPECT_NEAR(b.size.y, 1, 1e-5f);
  // Distances are to the nearest side: Mirrored is reached at x 0 from the left and x 4 from the
  // right. The carried capsule is 0.5 wide, so its left side is at 1.75, which is 6.75 from -5.
  struct Row {
    Vec2 origin, dir;
    const char* name;
    float distance;
  } rows[] = {
      {{-5, 10}, {1, 0}, "Mirrored", 5},
      {{10, 10}, {-1, 0}, "Mirrored", 6},
      {{2, 30}, {0, -1}, "Hitbox", 9},  // capsule top at y 21, carried to x 2
      {{-5, 20}, {1, 0}, "Hitbox", 6.75f},
  };
  for (const Row& r : rows) {
    RaycastHit2D h = Physics2D::Raycast(r.origin, r.dir, 50);
    ASSERT_TRUE(h) << r.name;
    EXPECT_EQ(h.gameObject->name, r.name);
    EXPECT_NEAR(h.distance, r.distance, 2e-3f) << r.name;
  }
  // The collider is on the child, but the hit names the body that carries it, here the parent's.
  EXPECT_EQ(Physics2D::Raycast({2, 30}, {0, -1}, 50).rigidbody, rb);
}

// Far from the origin a short ray rounds to no length (a tap far off screen); Box2D would
// abort on it, so such a ray simply finds nothing.
TEST_F(PhysicsQueries, RaysTooFarOffOrTooShortToMeasureFindNothing) {
  Box("Wall", {0, 0}, {2, 2}, "Ground");
  // Floats near 1e10 are 1024 apart, so 1e10 - 0.5 is 1e10 again and the ray ends where it starts.
  // The infinite origin and the NaN distance give no usable end point at all.
  const struct {
    Vec2 origin;
    float distance;
  } rays[] = {{{0, 1e10f}, 0.5f}, {{1e38f, 0}, 2000}, {{INFINITY, 0}, 1}, {{0, NAN}, 1}};
  for (const auto& r : rays) EXPECT_FALSE(Physics2D::Raycast(r.origin, {0, -1}, r.distance)) << r.origin.x;
  // Shows that the wall is really there and that the odd rays before it left queries working.
  EXPECT_TRUE(Physics2D::Raycast({0, 5}, {0, -1}, 10)) << "a normal ray still hits";
}

TEST_F(PhysicsQueries, OverlapTestsAreExactAndMasked) {
  Box("Block", {0, 0}, {1, 1}, "Ground");
  Object("Ball", {5, 0}, "Enemy")->AddComponent<CircleCollider2D>()->SetRadius(1);
  // An L shape: the notch at (0.75, 0.75) of the unit square [0, 1.5]^2 is empty.
  Object("Ell", {10, 0}, "Ground")
      ->AddComponent<PolygonCollider2D>()
      ->SetPoints({{0, 0}, {1.5f, 0}, {1.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.5f}, {0, 1.5f}});
  EdgeCollider2D::AddChain(*Object("Floor", {0, -5}, "Ground"), {{-3, 0}, {0, 0}, {3, 0}}, false);
  // Twelve points: more than Box2D takes in one polygon.
  std::vector<Vec2> dozen;
  // One point every 30 degrees on a circle of radius 1, so the corners are at distance 1 and the
  // edges between them lie slightly inside.
  for (int k = 0; k < 12; ++k) dozen.push_back({std::cos(k * kPi / 6), std::sin(k * kPi / 6)});
  Object("Dozen", {20, 0}, "Ground")->AddComponent<PolygonCollider2D>()->SetPoints(dozen);
  scene.Frame(Time::kFixedStep);

  const uint32_t ground = Layers::GetMask({"Ground"});
  // The rows sit just inside or outside the reach of the circle. At (0.55, 0) Block's side is 0.05
  // away, within 0.1. At (5.75, 0.75) the ball's centre is 1.061 away, more than 1 + 0.05, though
  // the point is within the ball's bounding box.
  struct Row {
    Vec2 point;
    float radius;
    uint32_t mask;
    const char* expected;  // null: nothing
  } rows[] = {
      {{0.55f, 0}, 0.1f, ground, "Block"},
      {{0.6f, 0.6f}, 0.1f, ground, nullptr},  // boxes touch, the corner is 0.141 away
      {{0.6f, 0.6f}, 0.15f, ground, "Block"},
      {{0, 0}, 0.1f, Layers::GetMask({"Enemy"}), nullptr},
      {{5, 1.05f}, 0.1f, Physics2D::kAllLayers, "Ball"},
      {{5.75f, 0.75f}, 0.05f, Physics2D::kAllLayers, nullptr},  // outside the circle, inside its box
      {{10.75f, 0.75f}, 0.1f, ground, nullptr},                 // the notch of the L
      {{10.25f, 1.25f}, 0.1f, ground, "Ell"},
      {{11.25f, 0.25f}, 0.1f, ground, "Ell"},
      {{1, -4.95f}, 0.1f, ground, "Floor"},
      {{1, -4.85f}, 0.1f, ground, nullptr},
      {{20, 0}, 0.01f, ground, "Dozen"},
      {{20.9f, 0.2f}, 0.01f, ground, "Dozen"},
      {{19.1f, -0.2f}, 0.01f, ground, "Dozen"},
      {{20.9f, 0.5f}, 0.01f, ground, nullptr},  // outside the edge between 0 and 30 degrees
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "circle at " << r.point.x << ", " << r.point.y);
    Collider2D* c = Physics2D::OverlapCircle(r.point, r.radius, r.mask);
    // The std::string on the right makes this compare text; two plain character pointers would be
    // compared as addresses.
    EXPECT_EQ(c ? c->gameObject()->name.c_str() : "none", std::string(r.expected ? r.expected : "none"));
    // A polygon made of several pieces still has to count as one collider, even where the circle
    // touches more than one of them.
    EXPECT_EQ(Physics2D::OverlapCircleAll(r.point, r.radius, r.mask).size(), r.expected ? 1u : 0u);
  }
  EXPECT_EQ(Physics2D::OverlapPoint({10.25f, 1.25f}), Physics2D::OverlapCircle({10.25f, 1.25f}, 0));
  EXPECT_EQ(Physics2D::OverlapPoint({10.75f, 0.75f}), nullptr);
  // The leftmost corner of Dozen is at x 19, 4 m from the start.
  RaycastHit2D dozenHit = Physics2D::Raycast({15, 0}, {1, 0}, 10, ground);
  ASSERT_TRUE(dozenHit);
  EXPECT_NEAR(dozenHit.distance, 4, 1e-4f);
  EXPECT_EQ(Physics2D::RaycastAll({15, 0}, {1, 0}, 10, ground).size(), 1u) << "one hit for all its pieces";
  // The box size is full width and height, so this covers x 0 to 5: Block reaches 0.5 and Ball
  // begins at 4.
  EXPECT_EQ(Physics2D::OverlapBoxAll({2.5f, 0}, {5, 1}).size(), 2u) << "Block and Ball";
  EXPECT_EQ(Physics2D::OverlapBox({3.9f, 1.5f}, {2.8f, 0.2f}, 0), nullptr);
  // Unturned, the box lies at y 1.4 to 1.6, above the ball's top at 1. A negative angle turns it
  // clockwise, which brings its right end to about (4.89, 0.51), well inside the ball.
  Collider2D* turned = Physics2D::OverlapBox({3.9f, 1.5f}, {2.8f, 0.2f}, -45);
  ASSERT_NE(turned, nullptr) << "turned, its end reaches the ball";
  EXPECT_EQ(turned->gameObject()->name, "Ball");
}

TEST_F(PhysicsQueries, LayerTableComesFromTheAssets) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  for (const char* name : {"Player", "Enemy", "Bird", "Ground", "LRPoint", "Launch", "UI"})
    EXPECT_GE(Layers::NameToLayer(name), 0) << name;
  auto L = [](const char* n) { return Layers::NameToLayer(n); };
  struct Row {
    const char *a, *b;
    LayerContact expected;
  } rows[] = {
      {"Player", "Ground", LayerContact::Full},     {"Enemy", "Ground", LayerContact::Full},
      {"Enemy", "Enemy", LayerContact::TriggersOnly}, {"Player", "Enemy", LayerContact::TriggersOnly},
      {"Bird", "Enemy", LayerContact::TriggersOnly},  {"LRPoint", "Enemy", LayerContact::None},
      {"LRPoint", "LRPoint", LayerContact::None},     {"Default", "Player", LayerContact::Full},
  };
  for (const Row& r : rows) {
    // Each pair is asked for in both orders, so a table filled on one side of the diagonal only
    // would fail.
    EXPECT_EQ(PhysicsSettings::GetLayerContact(L(r.a), L(r.b)), r.expected) << r.a << " / " << r.b;
    EXPECT_EQ(PhysicsSettings::GetLayerContact(L(r.b), L(r.a)), r.expected) << "symmetric";
  }
  EXPECT_FLOAT_EQ(PhysicsSettings::Gravity().y, -9.81f);

  // In turn: broken JSON, layers of the wrong type, an ignore pair naming an unlisted layer, and a
  // pair with only one name.
  const char* bad[] = {"{", R"({"layers": 3})", R"({"layers": ["A"], "ignore": [["A", "B"]]})",
                       R"({"layers": ["A"], "passThrough": [["A"]]})"};
  std::vector<std::string> errors;
  // Collects only errors, by reference into the list above, so the old sink has to be put back
  // before that list goes out of scope.
  LogSink old = SetLogSink([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  for (const char* text : bad) {
    errors.clear();
    EXPECT_FALSE(PhysicsSettings::LoadText(text, "test")) << text;
    ASSERT_EQ(errors.size(), 1u) << text;
    // rfind with position 0 matches only at the very start, so the message has to begin with the
    // source name given to LoadText.
    EXPECT_EQ(errors[0].rfind("test: ", 0), 0u) << errors[0];
    // In the assets' table this pair is TriggersOnly, so Full shows that a failed load falls back
    // to defaults and does not keep the earlier table.
    EXPECT_EQ(PhysicsSettings::GetLayerContact(L("Enemy"), L("Enemy")), LayerContact::Full) << "defaults";
  }
  SetLogSink(old);
  // The list is cleared for each text, so this is the message for the last one, the pair with one
  // name; it has to spell out the expected form.
  EXPECT_NE(errors[0].find("[layer, layer]"), std::string::npos) << errors[0];
  ASSERT_TRUE(PhysicsSettings::LoadText(R"({"layers": ["Default", "A", "B"], "ignore": [["A", "*"]]})", "t"));
  // Layer numbers follow the order of the list: Default 0, A 1, B 2. The star pairs A with every
  // layer, while Default and B, which the rule does not join, keep full contact.
  EXPECT_EQ(PhysicsSettings::GetLayerContact(1, 0), LayerContact::None);
  EXPECT_EQ(PhysicsSettings::GetLayerContact(1, 2), LayerContact::None);
  EXPECT_EQ(PhysicsSettings::GetLayerContact(0, 2), LayerContact::Full);
  EXPECT_EQ(Layers::NameToLayer("B"), 2);
}

}  // namespace
