/*
 * Checks that engine state belongs to the newest EngineContext: a nested context starts with
 * default values, and the outer one's values return when it is destroyed. Two small state types
 * record their destruction in a shared list, which the order test clears first. Handles are
 * checked both across a nested context and after their own context is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/ContextField.h"
#include "engine/runtime/ContextHandle.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "support/FreshContext.h"

using namespace wg;

namespace {

std::vector<std::string> gone;

struct First {
  int value = 0;
  ~First() { gone.push_back("First"); }
};
struct Second {
  ~Second() { gone.push_back("Second"); }
};
struct Tally {
  int count = 3;
};
// Being constexpr, this holds no count itself but reaches the current context's Tally. The outer
// count goes from 3 to 7 and stays there while the inner one goes from 3 to 4.
constexpr ContextField<Tally, int, &Tally::count> kCount{};
constexpr ContextHandle<GameObject, Tally> kKept{};

TEST(EngineContext, AFreshContextStartsOverAndTheOuterOneComesBack) {
  Scene outer;
  Time::SetTimeScale(0.5f);
  kCount += 4;
  kKept = outer.CreateObject("Kept");
  {
    test::FreshContext inner;
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(kCount, 3) << "value-initialised on first use";
    EXPECT_EQ(Scene::Current(), nullptr) << "the outer scene runs on the outer context";
    EXPECT_FALSE(kKept);
    Scene scene;
    EXPECT_EQ(Scene::Current(), &scene);
    EXPECT_EQ(&scene.Context(), &inner.Context());
    ++kCount;
    EXPECT_EQ(kCount, 4);
  }
  EXPECT_EQ(Time::TimeScale(), 0.5f);
  EXPECT_EQ(kCount, 7);
  EXPECT_EQ(Scene::Current(), &outer);
  ASSERT_TRUE(kKept);
  EXPECT_EQ(kKept->name, "Kept");
}

TEST(EngineContext, StatesGoInTheReverseOrderTheyWereMade) {
  gone.clear();
  {
    EngineContext context;
    context.Get<Second>();
    // Made second, so destroyed first. The Get through Current below finds this same object, with
    // its value of 2.
    context.Get<First>().value = 2;
    EXPECT_EQ(EngineContext::Current().Get<First>().value, 2) << "the newest context is the current one";
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"First", "Second"}));
}

TEST(EngineContext, AHandleKeptFromAContextThatWentReadsEmpty) {
  Handle<GameObject> stale;
  {
    test::FreshContext context;
    Scene scene;
    stale = scene.CreateObject("Gone");
    ASSERT_TRUE(stale);
  }
  test::FreshContext next;
  Scene scene;
  for (int i = 0; i < 8; ++i) scene.CreateObject("New");
  EXPECT_FALSE(stale) << "slots are shared by every context, so no new object takes the old one's place";
}

}  // namespace
