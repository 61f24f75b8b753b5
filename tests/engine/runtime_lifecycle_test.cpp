/*
 * Pins down when a scene calls its components' lifecycle methods and how copies, handles, lookups
 * and transforms behave around them. Most tests build objects with a LifeProbe, run whole frames
 * and compare the shared event log with an exact list, so an extra call fails as surely as a
 * missing one. Creation and enabling run inside the call that brings an object to life, Start
 * waits for the next frame, and destruction waits for the end of one. Templates live outside the
 * scene and are copied into it.
 */
#include <gtest/gtest.h>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "support/EventLog.h"

using namespace wg;
using wg::test::EventLog;

namespace {

// Logs every lifecycle call as "<object>.<call>".
class LifeProbe : public Component {
  WG_COMPONENT(LifeProbe)
 public:
  int Value = 0;
  // Holds Value as Start found it; -1 means Start has not run.
  int SeenAtStart = -1;
  std::vector<int> Table{1, 2, 3};
  Handle<GameObject> Target;
  const GameObject* SpawnOnAwake = nullptr;  // not a field: set by the test on the template

  void Fields(FieldList& f) override {
    f("Value", Value);
    f("Table", Table);
    // Listing the handle as a field lets a copy point it at its own child when the target lies
    // inside the copied tree.
    f("Target", Target);
  }
  // SpawnOnAwake is missing from Fields, so copying the fields would leave it null in the copy; it
  // is carried over by hand here.
  void OnCloned(const Component& o) override { SpawnOnAwake = static_cast<const LifeProbe&>(o).SpawnOnAwake; }
  void Log(const char* what) { EventLog().push_back(gameObject()->name + "." + what); }
  void Awake() override {
    Log("Awake");
    if (SpawnOnAwake) {
      // Instantiate runs the copy's Awake and OnEnable before it returns, so they are logged
      // between this object's Awake and the "spawned" entry.
      GameObject* copy = scene()->Instantiate(*SpawnOnAwake);
      EventLog().push_back("spawned " + copy->name);
    }
  }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override {
    SeenAtStart = Value;
    Log("Start");
  }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
};
WG_REGISTER_COMPONENT(LifeProbe);

// Builds an object that belongs to no scene, so it logs nothing itself. The caller owns it and
// must keep it while a probe's SpawnOnAwake points at it.
std::unique_ptr<GameObject> Template(const std::string& name) {
  auto t = std::make_unique<GameObject>(name);
  t->AddComponent<LifeProbe>();
  return t;
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    EventLog().clear();
  }
  Scene scene;
};

TEST_F(Lifecycle, LoadCallsCreationThenEnableAndCopiesInsideTheCallThenStartsAfterAll) {
  auto hero = Template("Hero");
  auto a = Template("A");
  a->GetComponent<LifeProbe>()->SpawnOnAwake = hero.get();
  // False holds activation back until ActivateAll, so B is already in the scene when A wakes and
  // makes its copy.
  scene.AddRoot(std::move(a), false);
  scene.AddRoot(Template("B"), false);
  scene.ActivateAll();
  scene.Frame(Time::kFixedStep);
  std::vector<std::string> want = {"A.Awake", "Hero(Clone).Awake", "Hero(Clone).OnEnable", "spawned Hero(Clone)",
                                   "A.OnEnable", "B.Awake", "B.OnEnable", "Hero(Clone).Start", "A.Start",
                                   "B.Start", "A.Update", "B.Update", "Hero(Clone).Update"};
  EXPECT_EQ(EventLog(), want);
}

// Parents are told before their children, both ways. The frame in between logs nothing, and
// neither object gets a second Start.
TEST_F(Lifecycle, DeactivateDisablesAndReactivateEnablesWithoutSecondStart) {
  GameObject* go = scene.CreateObject("P");
  go->AddComponent<LifeProbe>();
  GameObject* child = scene.CreateObject("C", go);
  child->AddComponent<LifeProbe>();
  scene.Frame(Time::kFixedStep);
  EventLog().clear();
  go->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  scene.Frame(Time::kFixedStep);
  go->SetActive(true);
  scene.Frame(Time::kFixedStep);
  std::vector<std::string> want = {"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable", "P.Update", "C.Update"};
  EXPECT_EQ(EventLog(), want);
}

// Two Destroy calls must give one OnDisable and one OnDestroy. The object still has its Update in
// that frame, and both the handle and Find let go of it afterwards.
TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndIdempotent) {
  GameObject* go = scene.CreateObject("D");
  go->AddComponent<LifeProbe>();
  Handle<GameObject> h(go);
  scene.Frame(Time::kFixedStep);
  EventLog().clear();
  scene.Destroy(go);
  scene.Destroy(go);
  EXPECT_TRUE(h);  // still usable this frame
  EXPECT_EQ(scene.Find("D"), go);
  scene.Frame(Time::kFixedStep);
  EXPECT_FALSE(h);
  EXPECT_EQ(scene.Find("D"), nullptr);
  std::vector<std::string> want = {"D.Update", "D.OnDisable", "D.OnDestroy"};
  EXPECT_EQ(EventLog(), want);
}

// Awake has already run when Instantiate returns, but Start has not, so a spawner can still set
// fields: Start reads 42, not the template's 0.
TEST_F(Lifecycle, StartSeesFieldsWrittenRightAfterACopy) {
  auto t = Template("T");
  GameObject* copy = scene.Instantiate(*t, Vec2{3, 4});
  copy->GetComponent<LifeProbe>()->Value = 42;
  scene.Frame(Time::kFixedStep);
  EXPECT_EQ(copy->GetComponent<LifeProbe>()->SeenAtStart, 42);
  EXPECT_EQ(copy->name, "T(Clone)");
  EXPECT_EQ(copy->transform().Position(), (Vec2{3, 4}));
}

// Writing 99 into the copy's table leaves the template's first entry at 1. A reference to
// something outside the copied tree has no counterpart to move to and keeps its target.
TEST_F(Lifecycle, CopySharesNothingWithTheTemplateAndRemapsInnerReferences) {
  auto t = Template("T");
  GameObject* inner = t->AddChild(std::make_unique<GameObject>("Inner"));
  auto outside = std::make_unique<GameObject>("Outside");
  auto* probe = t->GetComponent<LifeProbe>();
  probe->Target = inner;
  GameObject* copy = scene.Instantiate(*t);
  auto* cp = copy->GetComponent<LifeProbe>();
  cp->Table[0] = 99;
  EXPECT_EQ(probe->Table[0], 1);
  EXPECT_EQ(cp->Target.Get(), copy->Find("Inner"));
  EXPECT_NE(cp->Target.Get(), inner);
  probe->Target = outside.get();
  EXPECT_EQ(scene.Instantiate(*t)->GetComponent<LifeProbe>()->Target.Get(), outside.get());
}

TEST_F(Lifecycle, HandlesReadEmptyOnceTheirTargetIsDestroyed) {
  GameObject* go = scene.CreateObject("H");
  auto* c = go->AddComponent<LifeProbe>();
  Handle<GameObject> ho(go);
  Handle<LifeProbe> hc(c);
  scene.Destroy(go);
  scene.Frame(Time::kFixedStep);
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hc);
  EXPECT_EQ(hc.Get(), nullptr);
  // A new object may reuse the slot; the old handle still reads empty.
  GameObject* again = scene.CreateObject("H2");
  EXPECT_FALSE(ho);
  EXPECT_TRUE(Handle<GameObject>(again));
}

TEST_F(Lifecycle, FindSeesActiveObjectsOnlyButChildPathsSeeInactiveOnes) {
  GameObject* root = scene.CreateObject("Information");
  GameObject* bar = scene.CreateObject("HealthBar", root);
  GameObject* life = scene.CreateObject("Life", bar);
  bar->SetActive(false);
  // Life is active itself; its inactive parent is what hides it from the scene's search.
  EXPECT_EQ(scene.Find("Life"), nullptr);
  EXPECT_EQ(root->Find("HealthBar/Life"), life);
  EXPECT_EQ(root->Find("HealthBar/Nope"), nullptr);
  life->tag = "Player";
  EXPECT_EQ(scene.FindWithTag("Player"), nullptr);
  bar->SetActive(true);
  EXPECT_EQ(scene.FindWithTag("Player"), life);
}

// World x is 2 + (-1 * 1) = 1, since the parent's mirrored scale applies to the child's offset.
// Giving the child the same -1 makes its world scale -1 * -1 = 1, so a label reads the right way
// round.
TEST_F(Lifecycle, MirroredParentFlipsChildWorldScaleAndKeepsWorldOnReparent) {
  GameObject* hero = scene.CreateObject("Hero");
  hero->transform().localPosition = {2, 0};
  hero->transform().localScale = {-1, 1};
  GameObject* label = scene.CreateObject("Level", hero);
  label->transform().localPosition = {1, 0};
  EXPECT_EQ(label->transform().Position(), (Vec2{1, 0}));
  EXPECT_FLOAT_EQ(label->transform().LossyScale().x, -1);
  label->transform().localScale = hero->transform().localScale;  // the label trick
  EXPECT_FLOAT_EQ(label->transform().LossyScale().x, 1);
  // Leaving the mirrored parent must rewrite the local values so that the world position and scale
  // stay as they were.
  label->SetParent(nullptr);
  EXPECT_EQ(label->transform().Position(), (Vec2{1, 0}));
  EXPECT_FLOAT_EQ(label->transform().LossyScale().x, 1);
}

}  // namespace
