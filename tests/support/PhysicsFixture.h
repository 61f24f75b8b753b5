#pragma once
// A scene with the game's own layer table (assets/physics.json) for physics tests.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetPaths.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

namespace wg::test {

class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetPaths::SetRoots(std::filesystem::path(WG_TEST_FIXTURES) / ".." / ".." / "assets", "no-generated");
    ASSERT_TRUE(PhysicsSettings::Load());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(Time::kFixedStep);
  }

  Scene scene;
};

}  // namespace wg::test
