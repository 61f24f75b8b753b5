// Colliders without a body of their own follow their transforms, wherever in the chain
// to the root the move is made, and resting ones cost no pose work in the steps.
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/PhysicsFixture.h"

#include <functional>
#include <ostream>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Scene.h"

using namespace wg;

namespace {

// Zone (root) / Group / Trigger: a 2 x 1 box off the trigger's centre, as level objects sit
// under their object group.
struct Chain {
  GameObject* zone;
  GameObject* group;
  GameObject* trigger;
  BoxCollider2D* box;
};

struct Move {
  const char* name;
  std::function<void(Chain&)> apply;
};
void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

class PhysicsPoseSync : public wg::test::PhysicsFixture {
 protected:
  Chain Build() {
    Chain c{};
    c.zone = scene.CreateObject("Zone");
    c.zone->transform().localPosition = {20, 0};
    c.group = scene.CreateObject("Group", c.zone);
    c.group->transform().localPosition = {5, 2};
    c.trigger = scene.CreateObject("Trigger", c.group);
    c.trigger->transform().localPosition = {1, 1};
    c.box = c.trigger->AddComponent<BoxCollider2D>();
    c.box->SetSize({2, 1});
    c.box->SetOffset({0.5f, 0});
    c.box->SetTrigger(true);
    return c;
  }
  // The shape covers its box as the transforms now place it, and no longer a corner of where it was.
  static void ExpectShapeAt(const Chain& c, Vec2 oldCorner) {
    const Transform& t = c.trigger->transform();
    for (Vec2 local : {Vec2{0.5f, 0}, Vec2{-0.4f, 0.4f}, Vec2{1.4f, -0.4f}})
      EXPECT_TRUE(c.box->OverlapPoint(t.TransformPoint(local))) << "local " << local.x << "," << local.y;
    EXPECT_FALSE(c.box->OverlapPoint(oldCorner));
  }
};

TEST_F(PhysicsPoseSync, AnUntouchedTriggerIsNotReadAgain) {
  Chain c = Build();
  // A body resting in the trigger keeps the world stepping around it.
  GameObject* visitor = scene.CreateObject("Visitor");
  visitor->transform().localPosition = c.trigger->transform().TransformPoint({0.5f, 0});
  visitor->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  visitor->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  Frames(2);
  const uint32_t reads = c.box->PoseReads();
  Frames(30);
  EXPECT_EQ(c.box->PoseReads(), reads);
  ExpectShapeAt(c, {0, 0});
}

// A body under a parent (a dragon in its object group) that rests is not read again either,
// and still follows its parent when that moves.
TEST_F(PhysicsPoseSync, ABodyUnderAParentIsReadOnlyWhenSomethingMoved) {
  GameObject* group = scene.CreateObject("Flyers");
  group->transform().localPosition = {10, 0};
  GameObject* dragon = scene.CreateObject("Dragon", group);
  dragon->transform().localPosition = {2, 3};
  auto* rb = dragon->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  dragon->AddComponent<BoxCollider2D>();
  Frames(2);
  const uint32_t reads = rb->PoseReads();
  Frames(30);
  EXPECT_EQ(rb->PoseReads(), reads) << "at rest";
  group->transform().localPosition = {-5, 1};
  Frames(1);
  EXPECT_EQ(rb->PoseReads(), reads + 1);
  EXPECT_NEAR(rb->position().x, -3, 1e-4f);
  EXPECT_NEAR(rb->position().y, 4, 1e-4f);
  rb->SetVelocity({1, 0});  // moving by itself, it is read every step after its first
  Frames(10);
  EXPECT_EQ(rb->PoseReads(), reads + 10);
  EXPECT_NEAR(dragon->transform().Position().x, rb->position().x, 1e-4f);
}

class PhysicsPoseSyncMoves : public PhysicsPoseSync, public ::testing::WithParamInterface<Move> {};

TEST_P(PhysicsPoseSyncMoves, AMovedStaticTriggerFollowsOnceAndRestsAgain) {
  Chain c = Build();
  Frames(2);
  const Vec2 oldCorner = c.trigger->transform().TransformPoint({1.4f, -0.4f});
  const uint32_t reads = c.box->PoseReads();
  GetParam().apply(c);
  Frames(1);
  ExpectShapeAt(c, oldCorner);
  EXPECT_EQ(c.box->PoseReads(), reads + 1);
  Frames(10);
  EXPECT_EQ(c.box->PoseReads(), reads + 1) << "at rest again after the move";
  ExpectShapeAt(c, oldCorner);
}

const Move kMoves[] = {
    {"root_moves", [](Chain& c) { c.zone->transform().localPosition.x += 7; }},
    {"group_turns", [](Chain& c) { c.group->transform().localRotation = 90; }},
    {"group_mirrors",
     [](Chain& c) {
       c.group->transform().localScale = {-1, 1};
     }},
    {"group_grows",
     [](Chain& c) {
       c.group->transform().localScale = {2, 3};
     }},
    {"trigger_moves",
     [](Chain& c) {
       c.trigger->transform().localPosition = {-4, 3};
     }},
    {"trigger_turns", [](Chain& c) { c.trigger->transform().localRotation = -45; }},
    {"set_world_position",
     [](Chain& c) {
       c.trigger->transform().SetPosition({-10, -6});
     }},
    {"moved_to_another_parent",
     [](Chain& c) {
       GameObject* other = c.trigger->GetScene()->CreateObject("Other");
       other->transform().localPosition = {-30, 4};
       c.trigger->SetParent(other, false);
     }},
    {"group_leaves_its_root", [](Chain& c) { c.group->SetParent(nullptr, false); }},
};

INSTANTIATE_TEST_SUITE_P(Links, PhysicsPoseSyncMoves, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return wg::test::NamePart(info.param.name); });

}  // namespace
