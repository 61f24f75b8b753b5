/*
 * Builds templates and scenes from JSON fixtures and checks both what comes out and what is
 * refused. The fixture points the asset roots at the test folders and swaps in a log sink, so a
 * test can read what the loader reported as well as what it returned. The probe component gives
 * the files a number, lists, a colour and a link to fill in. A refused load returns null or false,
 * and a running scene stays as it was.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Templates.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"

using namespace wg;

namespace {

class AssetProbe : public Component {
  WG_COMPONENT(AssetProbe)
 public:
  int Power = 0;
  std::vector<float> Tables;
  std::vector<std::string> Names;
  Color Tint;
  Handle<GameObject> Target;
  // These names are the JSON keys: Power is accepted, while Powr in a fixture is refused as an
  // unknown field.
  void Fields(FieldList& f) override {
    f("Power", Power);
    f("Tables", Tables);
    f("Names", Names);
    f("Tint", Tint);
    f("Target", Target);
  }
};
WG_REGISTER_COMPONENT(AssetProbe);

class Assets : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetPaths::SetRoots(WG_TEST_FIXTURES "/assets", WG_TEST_FIXTURES "/no-generated");
    // SetLogSink hands back the sink it replaces. TearDown must put that one back, because this
    // lambda captures the fixture, which is destroyed after the test.
    old_ = SetLogSink([this](LogLevel, const std::string& m) { messages_.push_back(m); });
  }
  void TearDown() override {
    SetLogSink(old_);
  }
  std::vector<std::string> messages_;
  LogSink old_;
};

TEST_F(Assets, TemplateWithNestedTemplateAndOverrides) {
  const GameObject* hero = Templates::Load("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->tag, "Player");
  EXPECT_EQ(hero->transform().localScale, (Vec2{-1, 1}));
  auto* p = hero->GetComponent<AssetProbe>();
  EXPECT_EQ(p->Power, 7);
  EXPECT_EQ(p->Names, (std::vector<std::string>{"a", "b"}));
  GameObject* aura = hero->Find("Aura");
  ASSERT_NE(aura, nullptr);
  EXPECT_EQ(aura->tag, "Effect");                       // from the nested template
  EXPECT_EQ(aura->GetComponent<AssetProbe>()->Power, 9);  // overridden here
  // One probe, not two: the override changed the nested template's component instead of adding
  // another.
  EXPECT_EQ(aura->GetComponents<AssetProbe>().size(), 1u);
  EXPECT_FLOAT_EQ(aura->GetComponent<AssetProbe>()->Tint.a, 128.0f / 255.0f);
  EXPECT_EQ(p->Target.Get(), hero->Find("Aura/Glow"));
  EXPECT_FALSE(hero->Find("Bottom")->ActiveSelf());
  EXPECT_EQ(Templates::Load("Hero"), hero) << "loaded once";
}

TEST_F(Assets, BadFilesAreRefusedNamingFilePathAndExpectation) {
  struct Case {
    const char* name;
    std::vector<std::string> mentions;
  } cases[] = {
      {"Bad/WrongType", {"WrongType.json", "/components/0/Power", "expected an integer"}},
      {"Bad/UnknownField", {"UnknownField.json", "/components/0/Powr", "unknown field"}},
      {"Bad/UnknownType", {"UnknownType.json", "/children/0/components/0/type", "NoSuchThing"}},
      {"Bad/BadRef", {"BadRef.json", "/components/0/Target", "Missing/Child"}},
      {"Bad/Broken", {"Broken.json", "not valid JSON"}},
      {"Bad/Loop", {"Bad/Loop", "includes itself"}},
      {"Bad/HugeFloat", {"HugeFloat.json", "/components/0/Tables/1", "finite number"}},
      {"Bad/HugeInt", {"HugeInt.json", "/components/0/Power", "expected an integer between"}},
      {"Bad/HugeLayer", {"HugeLayer.json", "/layer", "expected a layer from 0 to 31"}},
      {"Bad/Deep", {"Deep.json", "more than 128 deep"}},
  };
  for (auto& c : cases) {
    messages_.clear();
    EXPECT_EQ(Templates::Load(c.name), nullptr) << c.name;
    // An ASSERT, because the loop below reads messages_[0].
    ASSERT_EQ(messages_.size(), 1u) << c.name;
    for (auto& m : c.mentions) EXPECT_NE(messages_[0].find(m), std::string::npos) << messages_[0];
    // A failed load is remembered: the second call returns null again but adds no message.
    EXPECT_EQ(Templates::Load(c.name), nullptr);
    EXPECT_EQ(messages_.size(), 1u) << "reported once";
  }
}

TEST_F(Assets, NamesThatLeaveTheAssetsFolderAreRefused) {
  // Covers a leading "..", one in the middle, an absolute path, a backslash as separator and the
  // empty name.
  for (const char* name : {"../templates/Hero", "Effects/../../x", "/etc/passwd", "Effects/..\\x", ""}) {
    EXPECT_EQ(Templates::Load(name), nullptr) << name;
  }
  EXPECT_FALSE(AssetPaths::IsSafeName("a/../../b"));
  EXPECT_TRUE(AssetPaths::IsSafeName("templates/Effects/Tia dan.json"));
  EXPECT_FALSE(AssetPaths::Resolve("../CMakeLists.txt"));
}

TEST_F(Assets, SceneLoadBuildsEveryObjectThenActivatesAndResolvesRootPaths) {
  Scene scene;
  ASSERT_TRUE(SceneManager::LoadNow(scene, "Small"));
  EXPECT_EQ(scene.Name(), "Small");
  GameObject* spawner = scene.Find("Spawner");
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->GetComponent<AssetProbe>()->Target.Get(), scene.Find("Point (0)"));
  EXPECT_NE(scene.Find("Hero"), nullptr);
  EXPECT_FALSE(SceneManager::LoadNow(scene, "Nope"));
  EXPECT_FALSE(SceneManager::LoadNow(scene, "../scenes/Small"));
  EXPECT_EQ(scene.Name(), "Small") << "a refused load keeps the running scene";
  EXPECT_NE(scene.Find("Spawner"), nullptr);
}

}  // namespace
