// The level's effect-template cache.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/Templates.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "game/level/Effects.h"

using namespace wg;

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh scene with one Effects component and a throwaway asset folder holding
// four templates: three under "Effects/", where the component looks names up, and "Hero" outside
// it, as bait for names that climb out. The process id in the folder name keeps test programs
// running side by side from deleting each other's files.
class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("wg_level_effects_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    Write("Effects/Tia dan", R"({"name": "Tia dan", "tag": "Effect"})");
    Write("Effects/Dust jump", R"({"name": "Dust jump"})");
    Write("Effects/Sub/Deep", R"({"name": "Deep"})");
    Write("Hero", R"({"name": "Hero", "tag": "Player"})");
    wg::AssetPaths::SetRoots(dir_, dir_ / "generated");
    // The sink captures this fixture, so TearDown must put the old one back before the fixture is
    // destroyed. Info messages are dropped, which lets a test read an empty list as "nothing went
    // wrong".
    oldSink_ = wg::SetLogSink([this](wg::LogLevel level, const std::string& m) {
      if (level != wg::LogLevel::Info) warnings_.push_back(m);
    });
    effects_ = scene_.CreateObject("Effects")->AddComponent<Effects>();
  }
  void TearDown() override {
    wg::SetLogSink(oldSink_);
    fs::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& json) {
    const fs::path p = dir_ / "templates" / (name + ".json");
    fs::create_directories(p.parent_path());
    std::ofstream(p) << json;
  }

  fs::path dir_;
  wg::LogSink oldSink_;
  std::vector<std::string> warnings_;
  wg::Scene scene_;
  Effects* effects_ = nullptr;
};

}  // namespace

// A plain lookup falls back to the template loader and returns its very object, not a copy. It
// must not fill _Effects on the way, however often it is called.
TEST_F(EffectsTest, AnUncachedNameGivesTheResourceTemplateAndLeavesTheCacheAlone) {
  const wg::GameObject* t = effects_->GetEffectByName("Tia dan");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name, "Tia dan");
  EXPECT_EQ(t->tag, "Effect");
  EXPECT_TRUE(t->IsTemplate());
  EXPECT_EQ(t, wg::Templates::Load("Effects/Tia dan"));
  EXPECT_TRUE(effects_->_Effects.empty());
  EXPECT_EQ(effects_->GetEffectByName("Tia dan"), t);
  EXPECT_TRUE(effects_->_Effects.empty());
}

TEST_F(EffectsTest, LoadCacheEffectStoresATemplateOnceAndLoadsItOnce) {
  effects_->LoadCacheEffect("Tia dan");
  effects_->LoadCacheEffect("Tia dan");
  effects_->LoadCacheEffect("Dust jump");
  ASSERT_EQ(effects_->_Effects.size(), 2u);
  EXPECT_EQ(effects_->_Effects[0]->name, "Tia dan");
  EXPECT_EQ(effects_->_Effects[1]->name, "Dust jump");
  // Taken before the file is deleted, so the comparison below can hold only if the lookup returns
  // the object loaded earlier.
  const wg::GameObject* cached = effects_->_Effects[0].Get();
  fs::remove(dir_ / "templates" / "Effects" / "Tia dan.json");  // not read again
  EXPECT_EQ(effects_->GetEffectByName("Tia dan"), cached);
  EXPECT_EQ(effects_->GetEffectByName("tia dan"), nullptr);  // names are exact
  EXPECT_TRUE(warnings_.size() <= 1u);                        // only the miss of "tia dan"
}

// The empty name is a quiet no-op, while an unknown name or one that leaves "Effects/" also logs a
// warning. All three entry points must refuse alike.
TEST_F(EffectsTest, UnknownEmptyAndEscapingNamesGiveNothing) {
  const struct {
    const char* name;
    bool warns;
  } cases[] = {
      {"", false},
      {"Nope", true},
      {"../Hero", true},
      {"Sub/../../Hero", true},
      {"/Hero", true},
      {"..\\Hero", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Warnings of the previous case would otherwise count for this one.
    warnings_.clear();
    effects_->LoadCacheEffect(c.name);
    EXPECT_TRUE(effects_->_Effects.empty());
    EXPECT_EQ(effects_->GetEffectByName(c.name), nullptr);
    EXPECT_EQ(effects_->GetObjInResource(c.name), nullptr);
    EXPECT_EQ(!warnings_.empty(), c.warns);
  }
  // Without this check the escaping cases could pass simply because no such file exists:
  // "Effects/../Hero" resolves to this same template.
  EXPECT_NE(wg::Templates::Load("Hero"), nullptr);  // it was there, outside "Effects/"
  effects_->LoadCacheEffect("Sub/Deep");             // a folder inside is fine
  ASSERT_EQ(effects_->_Effects.size(), 1u);
  EXPECT_EQ(effects_->_Effects[0]->name, "Deep");
}

TEST_F(EffectsTest, ACopyOfTheTemplateRunsOnItsOwnAtThePoint) {
  effects_->LoadCacheEffect("Tia dan");
  const wg::GameObject* t = effects_->GetEffectByName("Tia dan");
  ASSERT_NE(t, nullptr);
  wg::GameObject* copy = scene_.Instantiate(*t, wg::Vec2{3, -1});
  EXPECT_EQ(copy->name, "Tia dan(Clone)");
  EXPECT_EQ(copy->transform().Position(), (wg::Vec2{3, -1}));
  EXPECT_EQ(effects_->_Effects.size(), 1u);  // copies are not cached
}

// When the newest instance is destroyed the handle turns empty. It does not fall back to the first
// component, though that one is still alive.
TEST_F(EffectsTest, InstanceIsTheNewestAndEmptyOnceItIsGone) {
  EXPECT_EQ(Effects::Instance.Get(), effects_);
  auto* next = scene_.CreateObject("Effects 2")->AddComponent<Effects>();
  EXPECT_EQ(Effects::Instance.Get(), next);
  scene_.Destroy(next->gameObject());
  scene_.Frame(1.0f / 60);
  EXPECT_FALSE(Effects::Instance);
}

// Clearing the templates empties the handle but leaves its slot in _Effects, so a lookup has to
// skip dead entries before it compares names, then load anew.
TEST_F(EffectsTest, ACachedTemplateThatIsUnloadedIsLoadedAgain) {
  effects_->LoadCacheEffect("Dust jump");
  wg::Templates::Clear();  // the templates of the old roots are gone
  EXPECT_FALSE(effects_->_Effects[0]);
  const wg::GameObject* again = effects_->GetEffectByName("Dust jump");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->name, "Dust jump");
}
