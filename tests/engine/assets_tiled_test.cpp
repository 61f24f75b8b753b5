// Levels from the Tiled editor: ground outlines merged into chains, tile frames picked from
// neighbours, object layers as groups of template copies with field overrides, and maps
// that are refused with the file and the JSON path of the mistake.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Templates.h"
#include "engine/assets/TileOutline.h"
#include "engine/assets/TiledMap.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "tests/support/Common.h"

namespace fs = std::filesystem;
using nlohmann::json;
using wg::GameObject;
using wg::Vec2;

// A component that links to other map objects.
class MapLinkProbe : public wg::Component {
  WG_COMPONENT(MapLinkProbe)
 public:
  wg::Handle<GameObject> Target;
  std::vector<wg::Handle<GameObject>> Group;
  // The names given to f are the part after the dot in a map property: "MapLinkProbe.Target" fills
  // Target from one path, and "MapLinkProbe.Group" fills Group from a JSON list of paths.
  void Fields(wg::FieldList& f) override {
    f("Target", Target);
    f("Group", Group);
  }
};
// Registration lets the loader create the component from its name in a map property. An
// unregistered name is refused as an unknown component type, as the "Wobble" case below shows.
WG_REGISTER_COMPONENT(MapLinkProbe);

namespace {

const fs::path kFixtures = fs::path(WG_TEST_FIXTURES) / "tiled";
// The good map, 12 tiles wide and 8 high, which several tests edit by position: layers 0 to 5 are
// Decor, Ground, Spawn, Props, Enemies and Back, and Crate A is the first object in Props. Moving
// things around in it breaks those indices as well as the expected coordinates.
const fs::path kSmall = kFixtures / "levels" / "Small.tmj";
using wg::test::kRepoAssets;

using Roots = std::vector<std::unique_ptr<GameObject>>;

GameObject* Root(const Roots& roots, const std::string& name) {
  for (auto& r : roots)
    if (r->name == name) return r.get();
  return nullptr;
}

// Shoelace formula: half the sum of the cross products of neighbouring points, with the modulo
// joining the last point to the first. The sign gives the winding: (0,0), (1,0), (1,1), (0,1) adds
// 0 + 1 + 1 + 0 and returns 1, and the same points in reverse return -1. An empty loop returns 0.
double SignedArea(const std::vector<Vec2>& loop) {
  double a = 0;
  for (size_t i = 0; i < loop.size(); ++i) {
    Vec2 p = loop[i], q = loop[(i + 1) % loop.size()];
    a += double(p.x) * q.y - double(q.x) * p.y;
  }
  return a / 2;
}

// Drops the order and the starting point, so a loop can be compared without knowing where the
// tracer began. Repeated points collapse, which lets a test spot one by comparing the set's size
// with the loop's.
std::set<std::pair<float, float>> PointSet(const std::vector<Vec2>& loop) {
  std::set<std::pair<float, float>> s;
  for (Vec2 p : loop) s.insert({p.x, p.y});
  return s;
}

class TiledMaps : public ::testing::Test {
 protected:
  void SetUp() override {
    // Layer names come from the game's physics settings; templates from the fixtures.
    wg::AssetPaths::SetRoots(kRepoAssets, "no-generated");
    ASSERT_TRUE(wg::PhysicsSettings::Load());
    wg::AssetPaths::SetRoots(kFixtures, kFixtures / "no-generated");
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which TearDown deletes whole.
    dir_ = fs::path(::testing::TempDir()) / ("wg_assets_tiled_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    scene_.reset();
    fs::remove_all(dir_);
  }

  // The ground loops of the "Ground" layer in world coordinates.
  static std::vector<std::vector<Vec2>> GroundLoops(const Roots& roots) {
    GameObject* colliders = Root(roots, "Ground")->Find("Colliders");
    std::vector<std::vector<Vec2>> loops;
    if (!colliders) return loops;
    // Unattached trees: compose the two local offsets by hand.
    Vec2 origin = Root(roots, "Ground")->transform().localPosition + colliders->transform().localPosition;
    for (auto* edge : colliders->GetComponents<wg::EdgeCollider2D>()) {
      std::vector<Vec2> loop;
      for (Vec2 p : edge->points()) loop.push_back(p + origin);
      loops.push_back(loop);
    }
    return loops;
  }

  // Loads the small map into a fresh scene.
  void Play() {
    scene_ = std::make_unique<wg::Scene>();
    // Ownership moves from the loader's list into the scene. All roots go in before ActivateAll,
    // so an object that wakes up can already find the others.
    for (auto& r : wg::LoadTiledMap(kSmall)) scene_->AddRoot(std::move(r), false);
    scene_->ActivateAll();
  }

  // A square body for the ground tests. With no friction and no rotation, it comes to rest with
  // its centre half its size above the floor: a 0.8 box on ground at y 3 rests at 3.4. It needs
  // scene_, so call Play or make a scene first.
  wg::Rigidbody2D* Box(Vec2 at, float size) {
    GameObject* go = scene_->CreateObject("Box");
    go->transform().localPosition = at;
    auto* rb = go->AddComponent<wg::Rigidbody2D>();
    rb->SetConstraints(wg::RigidbodyConstraints2D::FreezeRotation);
    auto* box = go->AddComponent<wg::BoxCollider2D>();
    box->SetSize({size, size});
    box->SetFriction(0);
    return rb;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene_->Frame(wg::Time::kFixedStep);
  }

  fs::path dir_;
  std::unique_ptr<wg::Scene> scene_;
};

TEST_F(TiledMaps, LayersBecomeRootObjectsInMapOrder) {
  Roots roots = wg::LoadTiledMap(kSmall);
  std::vector<std::string> names;
  for (auto& r : roots) names.push_back(r->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Decor", "Ground", "Spawn", "Props", "Enemies", "Back"}));
  // The map's top-left corner sits at (0, height): the bottom-left is the origin.
  EXPECT_EQ(Root(roots, "Ground")->transform().localPosition, (Vec2{0, 8}));
  auto* decor = Root(roots, "Decor")->GetComponent<wg::Tilemap>();
  ASSERT_NE(decor, nullptr);
  EXPECT_EQ(decor->sortingLayer, "Background");
  EXPECT_EQ(Root(roots, "Decor")->Find("Colliders"), nullptr) << "only layers with collide=true get colliders";
  EXPECT_LT(decor->sortingOrder, Root(roots, "Ground")->GetComponent<wg::Tilemap>()->sortingOrder);
  ASSERT_NE(Root(roots, "Back")->Find("Inner/Deep"), nullptr) << "group layers nest";
}

TEST_F(TiledMaps, TileLayersDrawInTheirOrderInTheFileNotByTheirIds) {
  json m = json::parse(std::ifstream(kSmall));
  // The previous test expects Decor below Ground. With the two swapped and their ids unchanged,
  // the opposite must hold, and an order taken from the ids could not satisfy both tests.
  std::swap(m["layers"][0], m["layers"][1]);  // moved in the editor: ids stay as they were
  const fs::path file = dir_ / "Swapped.tmj";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the loader opens it. The other tests that write a map rely on the same thing.
  std::ofstream(file) << m.dump(1);
  Roots roots = wg::LoadTiledMap(file);
  EXPECT_LT(Root(roots, "Ground")->GetComponent<wg::Tilemap>()->sortingOrder,
            Root(roots, "Decor")->GetComponent<wg::Tilemap>()->sortingOrder);
}

TEST_F(TiledMaps, GroundTilesMergeIntoOneOutlinePerSolidRegion) {
  Roots roots = wg::LoadTiledMap(kSmall);
  GameObject* colliders = Root(roots, "Ground")->Find("Colliders");
  ASSERT_NE(colliders, nullptr);
  EXPECT_EQ(colliders->layer, wg::Layers::NameToLayer("Ground"));
  EXPECT_EQ(colliders->tag, "Ground");
  auto loops = GroundLoops(roots);
  // Ground with its column, the lone block, the three-tile platform, the one-tile platform.
  ASSERT_EQ(loops.size(), 4u);
  using S = std::set<std::pair<float, float>>;
  // Rows count down from the top and world y counts up, so row r spans y 8 - r down to 7 - r. The
  // column in rows 3 and 4 therefore reaches from y 5 to y 3, and its points are the four that
  // break the ground's straight top.
  const S ground{{0, 0}, {12, 0}, {12, 3}, {4, 3}, {4, 5}, {3, 5}, {3, 3}, {0, 3}};
  const S lone{{10, 6}, {11, 6}, {11, 7}, {10, 7}};
  const S platform{{5, 4}, {8, 4}, {8, 5}, {5, 5}};
  const S small{{0, 6}, {1, 6}, {1, 7}, {0, 7}};
  std::vector<S> found;
  for (auto& loop : loops) {
    found.push_back(PointSet(loop));
    EXPECT_EQ(found.back().size(), loop.size()) << "no corner twice, no points along straight runs";
  }
  for (const S& want : {ground, lone, platform, small})
    EXPECT_NE(std::find(found.begin(), found.end(), want), found.end());
  for (auto* edge : colliders->GetComponents<wg::EdgeCollider2D>()) {
    EXPECT_TRUE(edge->loop());
    EXPECT_FALSE(edge->hole()) << "outlines of solid ground";
  }
}

TEST_F(TiledMaps, ARoomInsideTheGroundIsSolidFromInside) {
  json m = json::parse(std::ifstream(kSmall));
  // Tile data is one flat list, row by row: column x of row 6 is at 6 * 12 + x, so this clears
  // entries 77 to 80. Row 6 is the middle of the three ground rows, so the room is closed on all
  // sides.
  for (int x = 5; x < 9; ++x) m["layers"][1]["data"][6 * 12 + x] = 0;  // a 4 x 1 room in row 6
  const fs::path file = dir_ / "Room.tmj";
  std::ofstream(file) << m.dump(1);
  scene_ = std::make_unique<wg::Scene>();
  Roots roots = wg::LoadTiledMap(file);
  int holes = 0;
  for (auto* edge : Root(roots, "Ground")->Find("Colliders")->GetComponents<wg::EdgeCollider2D>())
    holes += edge->hole();
  EXPECT_EQ(holes, 1);
  // The list holds null pointers after this loop, which is why the colliders are inspected above
  // it.
  for (auto& r : roots) scene_->AddRoot(std::move(r), false);
  scene_->ActivateAll();
  // Falls 0.1: its bottom starts at 1.2 and the floor is at 1, so it rests at 1 + 0.3. A floor
  // edge that was solid from the wrong side would let it fall further.
  wg::Rigidbody2D* inside = Box({6.5f, 1.5f}, 0.6f);  // the room spans y 1 to 2
  wg::Rigidbody2D* above = Box({6.5f, 3.5f}, 0.6f);
  Frames(60);
  EXPECT_NEAR(inside->position().y, 1.3f, 0.02f) << "stands on the room's floor";
  EXPECT_NEAR(above->position().y, 3.3f, 0.02f) << "stands on the ground over the room";
}

TEST_F(TiledMaps, ABoxSlidesAcrossTheGroundWithoutSnaggingAndRestsOnALoneBlock) {
  Play();
  // Starts just right of the column that ends at x 4 and passes under the platform, whose
  // underside is at y 4; its own top is at 3.8 once it rests. Nothing but the floor can touch it
  // on its way to x 9.6.
  wg::Rigidbody2D* slider = Box({4.6f, 3.45f}, 0.8f);
  wg::Rigidbody2D* dropped = Box({10.5f, 7.8f}, 0.8f);
  Frames(30);
  const float restY = slider->position().y;
  EXPECT_NEAR(restY, 3.4f, 0.02f);
  for (int i = 0; i < 60; ++i) {
    // Sets the x speed afresh and hands the y speed back unchanged, so a bump at a tile seam shows
    // up in the exact checks below instead of being wiped out. At 5 units a second, 60 frames of
    // 1/60 s cover 5 units, from 4.6 to 9.6.
    slider->SetVelocity({5, slider->velocity().y});
    Frames(1);
    ASSERT_EQ(slider->velocity().y, 0.0f) << "frame " << i << " at x " << slider->position().x;
    ASSERT_EQ(slider->position().y, restY) << "frame " << i;
  }
  EXPECT_NEAR(slider->position().x, 9.6f, 0.05f) << "five tile seams crossed";
  EXPECT_NEAR(dropped->position().y, 7.4f, 0.02f) << "the lone block's loop faces outwards";
}

TEST_F(TiledMaps, AutotilesPickTheirFrameFromSameFamilyNeighbours) {
  Roots roots = wg::LoadTiledMap(kSmall);
  auto* ground = Root(roots, "Ground")->GetComponent<wg::Tilemap>();
  auto* decor = Root(roots, "Decor")->GetComponent<wg::Tilemap>();
  ASSERT_NE(ground, nullptr);
  // A cell holds a 1-based index into the layer's frames, with 0 for no tile: 1 means frames[0].
  auto frame = [](const wg::Tilemap* map, int x, int y) {
    int id = map->At(x, y);
    return id > 0 ? map->frames[static_cast<size_t>(id - 1)] : std::string("(empty)");
  };
  // x and y are tile columns and rows, with row 0 at the top of the map, so rows 5 to 7 are the
  // ground and row 5 is its surface.
  struct Row {
    int x, y;
    const char* frame;
  } rows[] = {
      {0, 5, "grass_top_left/0"},     {1, 5, "grass_top/0"},        {11, 5, "grass_top_right/0"},
      {0, 6, "grass_left/0"},         {5, 6, "grass_middle/0"},     {11, 6, "grass_right/0"},
      {0, 7, "grass_bottom_left/0"},  {5, 7, "grass_bottom/0"},     {11, 7, "grass_bottom_right/0"},
      {3, 3, "grass_top_single/0"},   // top of a one-tile column
      {3, 4, "grass_single/0"},       // the column's body (no piece has side edges only)
      {3, 5, "grass_middle/0"},       // the column covers this top
      {10, 1, "grass_single/0"},      // a lone block: all four edges
      {5, 3, "grass_platform_left/0"}, {6, 3, "grass_platform_mid/0"}, {7, 3, "grass_platform_right/0"},
      {0, 1, "grass_platform_single/0"},
      {4, 4, "(empty)"},
  };
  for (const Row& r : rows) EXPECT_EQ(frame(ground, r.x, r.y), r.frame) << "ground (" << r.x << ", " << r.y << ")";
  EXPECT_EQ(frame(decor, 8, 4), "grass_rock_small/0") << "a \"frame\" property names the frame";
  EXPECT_EQ(frame(decor, 9, 4), "tiles/3") << "without one: <tileset>/<id>";
  // Frames are listed once per layer.
  std::set<std::string> unique(ground->frames.begin(), ground->frames.end());
  EXPECT_EQ(unique.size(), ground->frames.size());
}

TEST_F(TiledMaps, ObjectLayersAreGroupsWhoseActiveFlagFollowsVisibility) {
  Play();
  // Scene::Find skips inactive objects, as the check on Blob below shows, so the hidden group has
  // to be looked up among the roots.
  GameObject* enemies = Root(scene_->Roots(), "Enemies");
  ASSERT_NE(enemies, nullptr);
  EXPECT_FALSE(enemies->ActiveSelf()) << "a hidden layer starts inactive";
  GameObject* blob = enemies->Find("Blob");
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->tag, "Enemy") << "copied from the template Enemies/Blob";
  EXPECT_EQ(scene_->Find("Blob"), nullptr) << "inactive with its group";
  EXPECT_EQ(blob->transform().Position(), (Vec2{9.5f, 3.5f}));
  GameObject* props = scene_->Find("Props");
  ASSERT_NE(props, nullptr);
  EXPECT_TRUE(props->ActiveSelf());
  EXPECT_EQ(props->tag, "Props") << "layer properties apply to the group";
  GameObject* point = scene_->Find("Point (0)");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->Parent(), scene_->Find("Spawn"));
  EXPECT_EQ(point->transform().Position(), (Vec2{2.5f, 3})) << "a point object sits on its point";
}

TEST_F(TiledMaps, ObjectPropertiesOverrideTemplateFields) {
  Roots roots = wg::LoadTiledMap(kSmall);
  GameObject* props = Root(roots, "Props");
  ASSERT_EQ(props->ChildCount(), 3u);
  GameObject* crate = props->Find("Crate A");
  ASSERT_NE(crate, nullptr);
  // Centred on its rectangle: (512 + 32, 0 + 64) px in an 8-tile-high map.
  EXPECT_EQ(crate->transform().localPosition, (Vec2{8.5f, 7}));
  EXPECT_EQ(crate->tag, "Loot");
  EXPECT_EQ(crate->layer, wg::Layers::NameToLayer("Enemy"));
  ASSERT_NE(crate->GetComponent<wg::BoxCollider2D>(), nullptr);
  EXPECT_EQ(crate->GetComponent<wg::BoxCollider2D>()->size(), (Vec2{2, 0.5f})) << "a pair written as JSON";
  EXPECT_EQ(crate->GetComponent<wg::Rigidbody2D>()->gravityScale(), 0.0f);
  GameObject* lid = crate->Find("Lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_EQ(lid->GetComponent<wg::SpriteRenderer>()->frame, "Lid/1") << "\"Child:Component.Field\" reaches children";
  // The template has no sprite on its root: the override adds one.
  auto* sr = crate->GetComponent<wg::SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_EQ(sr->sortingOrder, 7);
  EXPECT_TRUE(sr->flipX);
  // The colour string puts alpha first: a value beginning 80FF00 gives alpha 128/255, red 1 and
  // green 0. Read as red, green, blue, alpha, red would come out near 0.5 and fail here.
  EXPECT_NEAR(sr->color.r, 1, 1e-6f) << "Tiled's #AARRGGBB";
  EXPECT_NEAR(sr->color.g, 0, 1e-6f);
  EXPECT_NEAR(sr->color.a, 128 / 255.0f, 1e-3f);

  GameObject* second = props->Child(1);
  EXPECT_EQ(second->name, "Crate") << "an unnamed object keeps the template's name";
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_EQ(second->GetComponent<wg::BoxCollider2D>()->size(), (Vec2{1, 1})) << "template values stay";
  EXPECT_EQ(second->Find("Lid")->GetComponent<wg::SpriteRenderer>()->frame, "Lid/0")
      << "overrides on one copy leave the template alone";

  GameObject* marker = props->Find("Marker");
  ASSERT_NE(marker, nullptr);
  ASSERT_NE(marker->GetComponent<wg::BoxCollider2D>(), nullptr) << "a plain object gets the component it names";
  EXPECT_EQ(marker->GetComponent<wg::BoxCollider2D>()->size(), (Vec2{2, 1}));
  EXPECT_EQ(marker->transform().localPosition, (Vec2{2, 6.5f}));
}

TEST_F(TiledMaps, LinksToOtherMapObjectsArePathsFromALayer) {
  json m = json::parse(std::ifstream(kSmall));
  json& props = m["layers"][3]["objects"][0]["properties"];
  // Props is layer 3 and both Enemies and Back come after it, so these links name objects that sit
  // later in the file. They can be resolved only once those layers have been built.
  props.push_back({{"name", "MapLinkProbe.Target"}, {"type", "string"}, {"value", "Enemies/Blob"}});
  // The raw string uses the delimiter j because the text has a closing bracket followed by a
  // quote, after "Point (0", and that pair would end a plain raw string early.
  props.push_back({{"name", "MapLinkProbe.Group"}, {"type", "string"}, {"value", R"j(["Spawn/Point (0)", "Back/Inner/Deep"])j"}});
  const fs::path file = dir_ / "Linked.tmj";
  std::ofstream(file) << m.dump(1);
  Roots roots = wg::LoadTiledMap(file);
  auto* probe = Root(roots, "Props")->Find("Crate A")->GetComponent<MapLinkProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->Target.Get(), Root(roots, "Enemies")->Find("Blob"));
  ASSERT_EQ(probe->Group.size(), 2u);
  EXPECT_EQ(probe->Group[0].Get(), Root(roots, "Spawn")->Find("Point (0)"));
  EXPECT_EQ(probe->Group[1].Get(), Root(roots, "Back")->Find("Inner/Deep"));
}

// "Component.enabled" adds a component that has no fields (a marker) or switches one.
TEST_F(TiledMaps, AnEnabledPropertyAddsOrSwitchesAComponent) {
  json m = json::parse(std::ifstream(kSmall));
  json& props = m["layers"][3]["objects"][0]["properties"];
  props.push_back({{"name", "MapLinkProbe.enabled"}, {"type", "bool"}, {"value", true}});
  // Switches off the collider the crate already has without removing it: GetComponent below must
  // still return it, with Enabled() false.
  props.push_back({{"name", "BoxCollider2D.enabled"}, {"type", "bool"}, {"value", false}});
  const fs::path file = dir_ / "Enabled.tmj";
  std::ofstream(file) << m.dump(1);
  Roots roots = wg::LoadTiledMap(file);
  GameObject* crate = Root(roots, "Props")->Find("Crate A");
  ASSERT_NE(crate->GetComponent<MapLinkProbe>(), nullptr);
  EXPECT_TRUE(crate->GetComponent<MapLinkProbe>()->Enabled());
  EXPECT_FALSE(crate->GetComponent<wg::BoxCollider2D>()->Enabled());
}

// Each case changes the good map in one place.
struct BadMap {
  const char* what;
  std::function<void(json&)> edit;
  // The JSON path of the mistake, compared in full with AssetError::Where().
  std::string where;
  // A piece of the message that must turn up somewhere in what(), so the rest of the wording may
  // change.
  std::string says;
};

TEST_F(TiledMaps, BadMapsAreRefusedNamingTheFileAndTheJsonPath) {
  const json good = json::parse(std::ifstream(kSmall));
  // The json& return type matters: without it the lambda would return a copy, and the edits would
  // be lost. Indices in the cases follow the crate's list, where 0 is BoxCollider2D.size, 2 is
  // Rigidbody2D.gravityScale and 6 is the layer.
  auto crateProps = [](json& m) -> json& { return m["layers"][3]["objects"][0]["properties"]; };
  const BadMap cases[] = {
      {"missing width", [](json& m) { m.erase("width"); }, "/width", "missing"},
      {"missing layer height", [](json& m) { m["layers"][1].erase("height"); }, "/layers/1/height", "missing"},
      {"infinite map", [](json& m) { m["infinite"] = true; }, "/infinite", "infinite"},
      {"external tileset", [](json& m) { m["tilesets"][0] = {{"firstgid", 1}, {"source", "tiles.tsx"}}; },
       "/tilesets/0/source", "embed"},
      {"unknown template", [](json& m) { m["layers"][4]["objects"][0]["class"] = "Enemies/Nope"; },
       "/layers/4/objects/0/class", "no template named \"Enemies/Nope\""},
      {"unknown template, older key", [](json& m) { m["layers"][3]["objects"][0]["type"] = "Barrel"; },
       "/layers/3/objects/0/type", "no template named \"Barrel\""},
      {"unknown field",
       [&](json& m) { crateProps(m)[0]["name"] = "BoxCollider2D.sise"; },
       "/layers/3/objects/0/properties/BoxCollider2D.sise", "unknown field BoxCollider2D.sise"},
      {"unknown component",
       [&](json& m) { crateProps(m)[0]["name"] = "Wobble.size"; },
       "/layers/3/objects/0/properties/Wobble.size", "unknown component type \"Wobble\""},
      {"no such child", [&](json& m) { crateProps(m)[1]["name"] = "Hat:SpriteRenderer.frame"; },
       "/layers/3/objects/0/properties/Hat:SpriteRenderer.frame", "no child \"Hat\""},
      {"value of the wrong type", [&](json& m) { crateProps(m)[2]["value"] = "heavy"; },
       "/layers/3/objects/0/properties/Rigidbody2D.gravityScale", "expected"},
      {"unknown layer", [&](json& m) { crateProps(m)[6]["value"] = "Sky"; },
       "/layers/3/objects/0/properties/layer", "unknown layer \"Sky\""},
      {"property without a component", [&](json& m) { crateProps(m)[0]["name"] = "size"; },
       "/layers/3/objects/0/properties/size", "Component.Field"},
      {"link to nothing",
       [&](json& m) { crateProps(m).push_back({{"name", "MapLinkProbe.Target"}, {"value", "Enemies/Ghost"}}); },
       "/layers/3/objects/0/properties/MapLinkProbe.Target", "no object at path \"Enemies/Ghost\""},
      {"short tile data", [](json& m) { m["layers"][1]["data"].erase(0); }, "/layers/1/data", "width x height"},
      {"tile without a tileset", [](json& m) { m["layers"][1]["data"][0] = 9; }, "/layers/1/data",
       "tile id 9 has no tileset"},
      {"staggered map", [](json& m) { m["orientation"] = "staggered"; }, "/orientation", "orthogonal"},
      {"unknown layer type", [](json& m) { m["layers"][0]["type"] = "terrain"; }, "/layers/0/type",
       "unknown layer type"},
      // Fields of the wrong type are refused by the loader, never thrown past it.
      {"object name a number", [](json& m) { m["layers"][3]["objects"][0]["name"] = 7; },
       "/layers/3/objects/0/name", "expected a string"},
      {"object x a string", [](json& m) { m["layers"][3]["objects"][0]["x"] = "5"; }, "/layers/3/objects/0/x",
       "expected a number"},
      {"visible of 0", [](json& m) { m["layers"][2]["visible"] = 0; }, "/layers/2/visible", "expected true or false"},
      {"infinite of 0", [](json& m) { m["infinite"] = 0; }, "/infinite", "expected true or false"},
      {"properties not a list", [](json& m) { m["layers"][3]["objects"][0]["properties"] = 3; },
       "/layers/3/objects/0/properties", "expected a list"},
      // Ids, counts and sizes out of range.
      {"firstgid of 0", [](json& m) { m["tilesets"][0]["firstgid"] = 0; }, "/tilesets/0/firstgid", "from 1"},
      {"huge tilecount", [](json& m) { m["tilesets"][0]["tilecount"] = 2147483647; }, "/tilesets/0/tilecount",
       "expected an integer"},
      {"object width of 1e300", [](json& m) { m["layers"][3]["objects"][0]["width"] = 1e300; },
       "/layers/3/objects/0/width", "to 1e7"},
      {"collider size of 1e300", [&](json& m) { crateProps(m)[0]["value"] = "[1e300, 1]"; },
       "/layers/3/objects/0/properties/BoxCollider2D.size/0", "finite number"},
      {"a map 100000000 tiles wide", [](json& m) { m["width"] = 100000000; }, "/width", "from 1 to 100000"},
      {"a -1 x -1 tile layer", [](json& m) { m["layers"][1]["width"] = m["layers"][1]["height"] = -1; },
       "/layers/1/width", "from 1"},
      {"tile id past 32 bits", [](json& m) { m["layers"][1]["data"][0] = 1e10; }, "/layers/1/data", "tile ids"},
      {"groups nested deep",
       [](json& m) {
         // Starts with an empty group and wraps it 30 times, giving 31 nested groups. The
         // outermost becomes layer 6, after the map's own six.
         json g = {{"type", "group"}, {"layers", json::array()}};
         for (int i = 0; i < 30; ++i) g = {{"type", "group"}, {"layers", json::array({g})}};
         m["layers"].push_back(g);
       },
       "/layers/6" + [] {
         // Builds the rest of the path: 17 times "/0/layers" less the first two characters gives
         // "/layers" and then 16 times "/0/layers". Since /layers/6/layers is the list in the
         // first group, this is the list in the 17th, one deeper than allowed.
         std::string w;
         for (int i = 0; i < 17; ++i) w += "/0/layers";
         return w.substr(2);
       }(),
       "at most 16 deep"},
  };
  for (const BadMap& c : cases) {
    // A fresh copy, so that one case's edit doesn't carry over into the next.
    json m = good;
    c.edit(m);
    const fs::path file = dir_ / "Bad.tmj";
    std::ofstream(file) << m.dump(1);
    // Only AssetError is caught. Another exception type would leave the loop and fail the whole
    // test, so a raw JSON error that escapes the loader is noticed too.
    try {
      wg::LoadTiledMap(file);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const wg::AssetError& e) {
      const std::string msg = e.what();
      EXPECT_EQ(e.File(), file.string()) << c.what;
      EXPECT_EQ(e.Where(), c.where) << c.what << ": " << msg;
      EXPECT_NE(msg.find(file.string()), std::string::npos) << c.what << ": " << msg;
      EXPECT_NE(msg.find(c.says), std::string::npos) << c.what << ": " << msg;
    }
  }
}

TEST_F(TiledMaps, AFileThatIsNotJsonIsRefusedByName) {
  const fs::path file = dir_ / "Broken.tmj";
  // Cut off after the comma, so parsing fails before there is a JSON path to report.
  std::ofstream(file) << "{\"width\": 3,";
  try {
    wg::LoadTiledMap(file);
    ADD_FAILURE() << "accepted";
  } catch (const wg::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("Broken.tmj"), std::string::npos) << e.what();
  }
}

// Outlines straight from grids drawn as text ('#' solid).
struct TileGrid {
  const char* what;
  std::vector<std::string> rows;
  size_t loops;
};

TEST(TileOutlines, EveryExposedSideIsOnExactlyOneLoop) {
  // Tiles that touch only at a corner are the subtle case, and the diagonal decides: from upper
  // left to lower right the outlines stay apart, while the other way they join into one loop that
  // passes the shared corner twice. Changing how the tracer turns at such a corner changes these
  // counts.
  const TileGrid grids[] = {
      {"one tile", {"#"}, 1},
      {"strip", {"#####"}, 1},
      {"L shape", {"#..", "#..", "###"}, 1},
      {"ring with a hole", {"###", "#.#", "###"}, 2},
      {"two apart", {"#.#"}, 2},
      {"corner to corner", {"#.", ".#"}, 2},
      {"corner to corner, other way", {".#", "#."}, 1},
      {"comb", {"#.#.#", "#####"}, 1},
  };
  for (const TileGrid& g : grids) {
    const int h = static_cast<int>(g.rows.size()), w = static_cast<int>(g.rows[0].size());
    // Has no bounds check, and TraceTileOutlines gets this one, so the tracer must ask only about
    // cells inside w by h. The lambda below adds the check and calls neighbours over the edge
    // empty.
    auto solid = [&](int x, int y) { return g.rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#'; };
    auto is = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && solid(x, y); };
    // Counts tile sides that face an empty cell or the edge of the grid, without using the tracer.
    // The ring has 12 outside and 4 around the hole, 16 in all.
    int exposed = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (solid(x, y)) exposed += !is(x - 1, y) + !is(x + 1, y) + !is(x, y - 1) + !is(x, y + 1);
    auto loops = wg::TraceTileOutlines(w, h, solid);
    EXPECT_EQ(loops.size(), g.loops) << g.what;
    float length = 0;
    for (auto& loop : loops) {
      ASSERT_GE(loop.size(), 4u) << g.what;
      for (size_t i = 0; i < loop.size(); ++i) {
        // Three corners in a row, wrapping at the end. The side from a to b is the one measured; c
        // shows whether the outline turns at b.
        Vec2 a = loop[i], b = loop[(i + 1) % loop.size()], c = loop[(i + 2) % loop.size()];
        EXPECT_TRUE(a.x == b.x || a.y == b.y) << g.what << ": sides run along the grid";
        EXPECT_FALSE(a == b) << g.what;
        const bool straight = (a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y);
        EXPECT_FALSE(straight) << g.what << ": straight runs are one edge";
        length += std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
      }
    }
    // A side left out shortens the total and one walked twice lengthens it. The lengths are small
    // whole numbers, which float adds exactly, so no tolerance is needed.
    EXPECT_EQ(length, static_cast<float>(exposed)) << g.what;
  }
}

TEST(TileOutlines, HolesWindTheOtherWay) {
  const std::vector<std::string> ring{"####", "#..#", "####"};
  auto loops = wg::TraceTileOutlines(4, 3, [&](int x, int y) { return ring[size_t(y)][size_t(x)] == '#'; });
  ASSERT_EQ(loops.size(), 2u);
  // Opposite windings give areas of opposite sign, so the product is negative. The outer loop
  // covers 4 x 3 = 12 and the hole 2 x 1 = 2, whichever comes first.
  const double a = SignedArea(loops[0]), b = SignedArea(loops[1]);
  EXPECT_LT(a * b, 0) << "outer and inner loops keep the solid side on the same hand";
  EXPECT_NEAR(std::fabs(a) + std::fabs(b), 14, 1e-6) << "areas 12 and 2";
  // The loops may come in either order, so this flag picks the hole by index for the area check.
  const bool firstIsHole = wg::IsHoleOutline(loops[0]);
  EXPECT_NE(firstIsHole, wg::IsHoleOutline(loops[1]));
  EXPECT_NEAR(std::fabs(SignedArea(loops[firstIsHole ? 0 : 1])), 2, 1e-6) << "the hole is the small one";
  EXPECT_FALSE(wg::IsHoleOutline(wg::TraceTileOutlines(1, 1, [](int, int) { return true; })[0]));
}

}  // namespace
