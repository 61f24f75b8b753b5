// Component casts that remember their answer per concrete type must give dynamic_cast's.
#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/KindCast.h"
#include "engine/runtime/Scene.h"

namespace {

using wg::Component;
using wg::KindCast;

struct Shape : Component {
  const char* TypeName() const override { return "Shape"; }
};
struct Round : Shape {};
struct Square : Shape {};
struct Tag {
  virtual ~Tag() = default;
  int mark = 7;
};
// A second base ahead of Component moves the Component part away from the object's start.
struct Marked : Tag, Shape {};
struct Plain : Component {
  const char* TypeName() const override { return "Plain"; }
};

TEST(RuntimeKindCast, AgreesWithDynamicCastOverAndOver) {
  Round round;
  Square square;
  Marked marked;
  Plain plain;
  Component* all[] = {&round, &square, &marked, &plain};
  for (int pass = 0; pass < 3; ++pass)  // the first pass learns, the later ones remember
    for (Component* c : all) {
      EXPECT_EQ(KindCast<Shape>(c), dynamic_cast<Shape*>(c));
      EXPECT_EQ(KindCast<Round>(c), dynamic_cast<Round*>(c));
      EXPECT_EQ(KindCast<const Shape>(static_cast<const Component*>(c)), dynamic_cast<const Shape*>(c));
      EXPECT_EQ(KindCast<Tag>(c), dynamic_cast<Tag*>(c)) << "a cross-cast to an interface";
    }
  EXPECT_EQ(KindCast<Tag>(static_cast<Component*>(&marked))->mark, 7);
  EXPECT_EQ(KindCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(RuntimeKindCast, GetComponentFindsBaseAndExactTypes) {
  wg::Scene scene;
  wg::GameObject* go = scene.CreateObject("Thing");
  go->AddComponent<Plain>();
  auto* m = go->AddComponent<Marked>();
  auto* r = go->AddComponent<Round>();
  EXPECT_EQ(go->GetComponent<Shape>(), m);
  EXPECT_EQ(go->GetComponent<Round>(), r);
  EXPECT_EQ(go->GetComponents<Shape>().size(), 2u);
  EXPECT_EQ(go->GetComponent<Square>(), nullptr);
}

}  // namespace
