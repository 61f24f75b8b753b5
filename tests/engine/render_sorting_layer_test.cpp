// A renderer's sorting layer keeps its place in the table through every way of changing
// the name (assignment, the field list) and through a change of the table itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderSettings.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Field.h"
#include "engine/runtime/Scene.h"

using namespace wg;

namespace {

class SortingLayerNames : public ::testing::Test {
 protected:
  void SetUp() override { SortingLayers::SetNames({"Background", "Default", "Characters", "UI"}); }
  void TearDown() override { SortingLayers::SetNames(RenderSettings::Get().sortingLayers); }

  static void WriteField(SpriteRenderer& s, const std::string& value) {
    FieldList fields;
    s.Fields(fields);
    const FieldRef* f = fields.Find("sortingLayer");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->type, FieldType::String);
    *static_cast<std::string*>(f->ptr) = value;
  }

  Scene scene;
};

TEST_F(SortingLayerNames, ThePlaceFollowsTheNameAndTheTable) {
  auto* s = scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(s->SortingLayerIndex(), 1) << "Default";
  s->sortingLayer = "UI";
  EXPECT_EQ(s->SortingLayerIndex(), 3);
  WriteField(*s, "Characters");
  EXPECT_EQ(s->sortingLayer, "Characters");
  EXPECT_EQ(s->SortingLayerIndex(), 2);
  s->sortingLayer = std::string("Nowhere");
  EXPECT_EQ(s->SortingLayerIndex(), 1) << "an unknown name sorts as Default";
  s->sortingLayer = "Characters";
  SortingLayers::SetNames({"Characters", "Default"});
  EXPECT_EQ(s->SortingLayerIndex(), 0) << "a new table places every name again";
}

}  // namespace
