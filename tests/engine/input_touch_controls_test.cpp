// The on-screen controls, built from the shipped "Touch Overlay" template: stick and
// buttons driven by touches, several fingers at once, nothing while hidden.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/ObjectJson.h"
#include "engine/input/Input.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchJoystick.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "tests/support/HeldKeys.h"

using wg::GameObject;
using wg::Input;
using wg::Key;
using wg::TouchButton;
using wg::TouchJoystick;
using wg::Vec2;

namespace {

// Drives the on-screen stick and buttons with simulated fingers and checks the logical keys that
// come out, the look of the controls and the layout of the template. The fixture loads the
// template into a scene, and each step places touches, then runs `Input::BeginFrame()` before the
// scene's own frame. The stick belongs to the finger that landed on it until that finger lifts,
// while a button reacts to whichever free finger is over it. Hiding the overlay also holds back
// keys from other devices, except Back. `Input` is shared by all tests, whereas each one has its
// own scene.
constexpr const char* kJoystickPath = "Overlay-Canvas/Overlay-Panel/Arcade-8-way-Joystick";
constexpr const char* kKnobPath = "Overlay-Canvas/Overlay-Panel/Arcade-8-way-Joystick/Joystick-Hat";

// The template names the layer "UI"; the game's layer list is data set elsewhere, so a
// test that runs alone gets it here for the time it builds the overlay.
class UiLayer {
 public:
  // Saves every layer name before changing anything, then puts "UI" into the first empty slot from
  // 5 upwards. With 5 taken and 6 empty, it goes to 6. If no slot is empty, the names are written
  // back as they were.
  UiLayer() {
    for (int i = 0; i < wg::Layers::kCount; ++i) saved_.push_back(wg::Layers::LayerToName(i));
    // The names are already saved at this point, so the destructor writes back the same list and
    // this early return changes nothing.
    if (wg::Layers::NameToLayer("UI") >= 0) return;
    std::vector<std::string> names = saved_;
    for (int i = 5; i < wg::Layers::kCount; ++i)
      if (names[i].empty()) {
        names[i] = "UI";
        break;
      }
    wg::Layers::SetNames(names);
  }
  // Puts the whole list back, so the added name does not leak into tests that run later.
  ~UiLayer() { wg::Layers::SetNames(saved_); }

 private:
  std::vector<std::string> saved_;
};

// Built by the engine's own loader, from the file the game ships.
std::unique_ptr<GameObject> Build() {
  // Looks unused, but it must live until the object is built, because the layer name is looked up
  // during loading. It restores the names when this function returns.
  UiLayer layer;
  const std::string file = std::string(WG_SOURCE_ASSETS) + "/templates/Touch Overlay.json";
  wg::JsonContext ctx;
  ctx.file = file;
  std::unique_ptr<GameObject> root = wg::BuildObject(wg::ReadJsonFile(file), ctx, "");
  // Runs after the whole tree exists, with the context filled by the build, so that a reference
  // can point to an object created later than the one that holds it.
  wg::ResolveReferences(ctx, {root.get()}, false);
  return root;
}

class TouchControlsTest : public ::testing::Test {
 protected:
  // The scene takes ownership of the overlay, and the pointers kept here only borrow from it. The
  // resting scale is read before any touch, while the knob is still untouched.
  void SetUp() override {
    overlay = scene.AddRoot(Build());
    stick = overlay->Find(kJoystickPath)->GetComponent<TouchJoystick>();
    knob = overlay->Find(kKnobPath);
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(knob, nullptr);
    restScale = knob->transform().localScale;
  }

  // Input goes first: the scene step must see the keys and touches of this frame, not those of the
  // one before.
  void Frame() {
    Input::BeginFrame();
    scene.Frame(1.0f / 60);
  }
  // Gives null both when no object has that name and when it has no TouchButton. The argument is
  // the end of the object name, which for most buttons equals the key.
  TouchButton* Button(const std::string& key) {
    GameObject* go = overlay->Find(std::string("Overlay-Canvas/Overlay-Panel/Button-") + key);
    return go ? go->GetComponent<TouchButton>() : nullptr;
  }
  Vec2 StickAt(Vec2 offset) const { return stick->center + offset; }
  // Compares with a tolerance; tests that need the exact resting scale compare it directly.
  bool KnobIdle() const { return wg::Approximately(knob->transform().localScale, restScale); }

  wg::Scene scene;
  // Borrowed from the scene, like the stick and the knob, so none of them may be used after the
  // scene is cleared.
  GameObject* overlay = nullptr;
  TouchJoystick* stick = nullptr;
  GameObject* knob = nullptr;
  Vec2 restScale;
};

using wg::test::HeldKeys;

TEST_F(TouchControlsTest, FingerOnStickToTheRightHoldsDAndGrowsTheKnob) {
  ASSERT_TRUE(KnobIdle());
  Input::TouchDown(1, StickAt({60, 0}));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::D)) << "on the frame the finger lands";
  EXPECT_EQ(HeldKeys(), std::vector{Key::D});
  EXPECT_FALSE(KnobIdle());
  // The pressed scale multiplies the resting scale rather than replacing it.
  EXPECT_FLOAT_EQ(knob->transform().localScale.x, restScale.x * stick->pressedScale);
  // An offset of 60 lies within the knob's range, so the knob sits right under the finger.
  EXPECT_FLOAT_EQ(knob->transform().localPosition.x, 60);

  Frame();
  EXPECT_TRUE(Input::GetKey(Key::D));
  EXPECT_FALSE(Input::GetKeyDown(Key::D));

  Input::TouchUp(1);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::D));
  EXPECT_TRUE(HeldKeys().empty());
  // Exact equality matters here: a small error left after each release would add up over many
  // presses.
  EXPECT_EQ(knob->transform().localScale, restScale) << "back exactly to the resting scale";
  EXPECT_EQ(knob->transform().localPosition, (Vec2{0, 0}));
}

struct DirectionCase {
  Vec2 offset;  // from the stick centre, screen axes
  // Compared in order, so keys must be listed as HeldKeys returns them, such as D before W, and
  // not in the order they were pressed.
  std::vector<Key> held;
};
// The first three offsets have lengths 0, 15 and about 18, and none of them reports a direction.
// The last one, {100, -20}, is only about 11 degrees off the horizontal, so it must give D without
// W.
const DirectionCase kDirections[] = {
    {{0, 0}, {}},
    {{15, 0}, {}},  // inside the dead zone
    {{-15, 10}, {}},
    {{60, 0}, {Key::D}},
    {{-60, 0}, {Key::A}},
    {{0, -60}, {Key::W}},  // up the screen flies up
    {{0, 60}, {Key::S}},
    {{50, -50}, {Key::D, Key::W}},
    {{-50, -50}, {Key::A, Key::W}},
    {{-50, 50}, {Key::A, Key::S}},
    {{50, 50}, {Key::D, Key::S}},
    {{100, -20}, {Key::D}},
};

TEST_F(TouchControlsTest, StickReportsEightWaysWithADeadZone) {
  for (const auto& c : kDirections) {
    // The finger is not lifted between cases, so after the first one each is a drag of the same
    // touch. Going from {60, 0} to {-60, 0} therefore also checks that D is let go when A is
    // taken.
    Input::TouchDown(1, StickAt(c.offset));
    Frame();
    EXPECT_EQ(HeldKeys(), c.held) << "offset " << c.offset.x << ", " << c.offset.y;
    EXPECT_FALSE(KnobIdle()) << "held is not idle, even in the dead zone";
  }
  Input::TouchUp(1);
  Frame();
  EXPECT_TRUE(HeldKeys().empty());
  EXPECT_TRUE(KnobIdle());
}

TEST_F(TouchControlsTest, KnobStaysWithinItsRangeWhileTheFingerStraysFar) {
  // The finger has to land on the base first, since only a landing captures the stick; after that
  // it may leave the base and still steer.
  Input::TouchDown(1, StickAt({10, 0}));
  Frame();
  // This offset has length 500, so the knob has to be pulled back to its range while the direction
  // still counts as left and down.
  Input::TouchDown(1, StickAt({-400, 300}));  // dragged far out of the base
  Frame();
  EXPECT_EQ(HeldKeys(), (std::vector{Key::A, Key::S}));
  const Vec2 p = knob->transform().localPosition;
  EXPECT_NEAR(p.Length(), stick->knobRange, 1e-3);
  EXPECT_LT(p.x, 0);
  EXPECT_LT(p.y, 0) << "knob offset is y up";
}

TEST_F(TouchControlsTest, FingerLandingOffTheBaseNeverCapturesIt) {
  // Lands 5 units outside the edge. The later move to {30, 0} is well inside the base but is no
  // landing, so it must not capture the stick.
  Input::TouchDown(1, StickAt({stick->radius + 5, 0}));
  Frame();
  Input::TouchDown(1, StickAt({30, 0}));  // slides in afterwards
  Frame();
  EXPECT_TRUE(HeldKeys().empty());
  EXPECT_TRUE(KnobIdle());
}

TEST_F(TouchControlsTest, SecondFingerJumpsWhileTheFirstSteers) {
  Input::TouchDown(1, StickAt({60, 0}));
  Frame();
  Input::TouchDown(2, Button("Space")->center);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_EQ(HeldKeys(), (std::vector{Key::D, Key::Space}));
  EXPECT_TRUE(Button("Space")->Pressed());

  Input::TouchUp(2);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_EQ(HeldKeys(), std::vector{Key::D}) << "steering goes on";
  EXPECT_FALSE(KnobIdle());
}

TEST_F(TouchControlsTest, SteeringFingerThatLandsFirstIsNotTheOnlyOne) {
  // The first finger lands on a button, the second steers: touch order does not matter.
  Input::TouchDown(1, Button("J")->center);
  Input::TouchDown(2, StickAt({0, -60}));
  Frame();
  EXPECT_EQ(HeldKeys(), (std::vector{Key::W, Key::J}));
  // This is the touch id, not the place in the touch list, where the steering finger is at index
  // 1.
  EXPECT_EQ(stick->Finger(), 2);
}

TEST_F(TouchControlsTest, EveryButtonReportsItsKey) {
  const std::pair<const char*, Key> kButtons[] = {{"Space", Key::Space}, {"J", Key::J}, {"K", Key::K},
                                                  {"L", Key::L},         {"I", Key::I}, {"U", Key::U}};
  for (const auto& [name, key] : kButtons) {
    SCOPED_TRACE(name);
    TouchButton* b = Button(name);
    ASSERT_NE(b, nullptr);
    const Vec2 rest = b->transform().localScale;
    // Off centre at 70 percent of the radius, so the button must react over its area and not just
    // at its middle.
    Input::TouchDown(3, b->center + Vec2(b->radius * 0.7f, 0));
    Frame();
    EXPECT_EQ(HeldKeys(), std::vector{key});
    EXPECT_FLOAT_EQ(b->transform().localScale.x, rest.x * b->pressedScale);
    // Lifting before the next button keeps the held list down to one key in each round.
    Input::TouchUp(3);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(key));
    EXPECT_EQ(b->transform().localScale, rest);
  }
}

TEST_F(TouchControlsTest, TapOnAButtonPressesForOneFrame) {
  Input::TouchDown(0, Button("K")->center);
  // The finger is up again before the frame starts. The button still sees a touch that begins, and
  // one frame later the same touch ending, which gives the press and the release.
  Input::TouchUp(0);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::K));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::K));
  Frame();
  EXPECT_TRUE(HeldKeys().empty());
}

TEST_F(TouchControlsTest, ThumbSlidesFromButtonToButton) {
  Input::TouchDown(1, Button("J")->center);
  Frame();
  // The same finger moves without lifting. A button goes by where the finger is now, unlike the
  // stick, so J goes up and K goes down in the same frame.
  Input::TouchDown(1, Button("K")->center);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::J));
  EXPECT_TRUE(Input::GetKeyDown(Key::K));
  Input::TouchDown(1, {640, 100});  // off every control
  Frame();
  EXPECT_TRUE(HeldKeys().empty());
}

TEST_F(TouchControlsTest, SteeringFingerOverAButtonDoesNotPressIt) {
  Input::TouchDown(1, StickAt({60, 0}));
  Frame();
  // The stick keeps its finger wherever it goes, so the button must ignore it. D stays held
  // because the button lies to the right of the stick.
  Input::TouchDown(1, Button("Space")->center);
  Frame();
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::D));
}

TEST_F(TouchControlsTest, LiftAndLandInOneFrameRecapturesFreshly) {
  Input::TouchDown(0, StickAt({60, 0}));
  Frame();
  Input::TouchUp(0);
  // Id 0 is in the touch list twice on this frame, ended at the right and begun at the left. The
  // stick must let go of the first and capture the second at once, or it would miss the landing
  // and stay free.
  Input::TouchDown(0, StickAt({-60, 0}));
  Frame();
  EXPECT_EQ(HeldKeys(), std::vector{Key::A});
  EXPECT_EQ(stick->Finger(), 0);
}

TEST_F(TouchControlsTest, InactiveOverlayReportsNothing) {
  overlay->SetActive(false);
  Input::TouchDown(1, StickAt({60, 0}));
  Input::TouchDown(2, Button("Space")->center);
  Frame();
  EXPECT_TRUE(HeldKeys().empty());
  EXPECT_TRUE(KnobIdle());
  EXPECT_FALSE(Input::IsOverControls(stick->center));
  // By now the touches are resting rather than beginning, and they still must not count.
  Frame();
  EXPECT_TRUE(HeldKeys().empty());
}

TEST_F(TouchControlsTest, HidingWhileHeldLetsGoAndRestsTheKnob) {
  Input::TouchDown(1, StickAt({60, 0}));
  Input::TouchDown(2, Button("U")->center);
  Frame();
  ASSERT_EQ(HeldKeys(), (std::vector{Key::D, Key::U}));
  overlay->SetActive(false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::D));
  EXPECT_TRUE(Input::GetKeyUp(Key::U));
  EXPECT_TRUE(KnobIdle());
  // The template's buttons rest at scale 1, so a button caught while pressed has to be set back
  // when the overlay hides.
  EXPECT_EQ(Button("U")->transform().localScale, (Vec2{1, 1}));

  // Shown again with the fingers still down: they landed while hidden, so the stick stays
  // free, but a finger resting on a button counts.
  overlay->SetActive(true);
  Frame();
  EXPECT_EQ(HeldKeys(), std::vector{Key::U});
  EXPECT_TRUE(KnobIdle());
}

TEST_F(TouchControlsTest, DisablingTheComponentAloneAlsoLetsGo) {
  Input::TouchDown(1, StickAt({0, 60}));
  Frame();
  // The overlay object stays active here, so the release must come from the component being
  // disabled and not only from the object being hidden.
  overlay->GetComponent<wg::TouchControls>()->SetEnabled(false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::S));
  EXPECT_TRUE(KnobIdle());
}

// Every device reaches the game through the overlay: while it is hidden (a panel is up)
// the keyboard's and the gamepad's control keys read as released too, and come back held
// when it shows again. Back still passes, to close the pause menu.
TEST_F(TouchControlsTest, HiddenOverlayReleasesEveryDevicesKeysButBack) {
  Input::SetKey(Input::Source::Keyboard, Key::D, true);
  Input::SetKey(Input::Source::Gamepad, Key::J, true);
  Frame();
  ASSERT_EQ(HeldKeys(), (std::vector{Key::D, Key::J}));
  overlay->SetActive(false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::D));
  EXPECT_TRUE(Input::GetKeyUp(Key::J));
  EXPECT_TRUE(HeldKeys().empty());
  // Pressed while the overlay is hidden and kept down, to see below that it comes back as held
  // without a new press.
  Input::SetKey(Input::Source::Script, Key::Space, true);
  Input::SetKey(Input::Source::Keyboard, Key::Back, true);
  Input::SetKey(Input::Source::Keyboard, Key::K, true);  // a tap quicker than a frame
  Input::SetKey(Input::Source::Keyboard, Key::K, false);
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_FALSE(Input::GetKeyDown(Key::K));
  EXPECT_TRUE(Input::GetKeyDown(Key::Back));
  // The panel's own buttons can still be stepped through with the keys.
  EXPECT_TRUE(Input::GetRawKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetRawKeyDown(Key::K));
  overlay->SetActive(true);
  Frame();
  // D and J were held all along, and Space and Back went down while the overlay was hidden. K is
  // missing because its tap was over by then.
  EXPECT_EQ(HeldKeys(), (std::vector{Key::D, Key::Space, Key::J, Key::Back}));
  EXPECT_FALSE(Input::GetKeyDown(Key::Space)) << "held through the panel: back held, not pressed";
  Input::SetKey(Input::Source::Script, Key::Space, false);
  // This frame between release and press is needed: both within one frame would read as held
  // throughout and give no new press.
  Frame();
  Input::SetKey(Input::Source::Script, Key::Space, true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
}

// A scene without an overlay (the menus) takes the keys straight.
TEST_F(TouchControlsTest, KeysComeThroughOnceTheOverlayIsGone) {
  overlay->SetActive(false);
  // The overlay is hidden first so that its block is in force; clearing the scene has to lift it.
  // The fixture's pointers into the scene are stale from here on.
  scene.Clear();
  Input::SetKey(Input::Source::Keyboard, Key::D, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKey(Key::D));
}

TEST_F(TouchControlsTest, HiddenButtonReportsNothing) {
  // Only this one button is hidden and the overlay stays active, so each button's own state has to
  // be respected.
  Button("L")->gameObject()->SetActive(false);
  Input::TouchDown(1, Button("L")->center);
  Frame();
  EXPECT_TRUE(HeldKeys().empty());
  EXPECT_FALSE(Input::IsOverControls(Button("L")->center));
}

TEST_F(TouchControlsTest, KnobReturnsToANonUnitRestingScale) {
  // Changed before the first touch, so the stick has to take the resting scale from the knob
  // instead of assuming 1. The fixture's copy is changed with it to keep KnobIdle right.
  knob->transform().localScale = {0.8f, 0.8f};
  restScale = {0.8f, 0.8f};
  Input::TouchDown(1, StickAt({60, 0}));
  Frame();
  EXPECT_FLOAT_EQ(knob->transform().localScale.y, 0.8f * stick->pressedScale);
  Input::TouchUp(1);
  Frame();
  EXPECT_EQ(knob->transform().localScale, (Vec2{0.8f, 0.8f}));
}

TEST_F(TouchControlsTest, IsOverControlsTellsControlsFromTheLevel) {
  EXPECT_TRUE(Input::IsOverControls(stick->center));
  // One unit inside and one unit outside the radius pin down the edge of the base.
  EXPECT_TRUE(Input::IsOverControls(StickAt({stick->radius - 1, 0})));
  EXPECT_FALSE(Input::IsOverControls(StickAt({stick->radius + 1, 0})));
  for (const char* name : {"Space", "J", "K", "L", "I", "U"})
    EXPECT_TRUE(Input::IsOverControls(Button(name)->center)) << name;
  EXPECT_FALSE(Input::IsOverControls({640, 360}));
  EXPECT_FALSE(Input::IsOverControls({640, 200}));
  EXPECT_TRUE(Input::IsOverControls({640, 54})) << "the pause button";
}

TEST_F(TouchControlsTest, CopyOfTheTemplateWorksTheSame) {
  // This one is never added to the scene and serves only as the source for the copy. With the
  // first overlay hidden, the copy is the one left to read touches.
  auto templ = Build();
  overlay->SetActive(false);
  GameObject* copy = scene.Instantiate(*templ);
  EXPECT_EQ(copy->name, "Touch Overlay(Clone)");
  // The copy has the same layout as the hidden overlay, so the original's centre can be used to
  // aim at it.
  Input::TouchDown(1, stick->center + Vec2(-60, 0));
  Frame();
  EXPECT_EQ(HeldKeys(), std::vector{Key::A});
  EXPECT_FALSE(wg::Approximately(copy->Find(kKnobPath)->transform().localScale, restScale));
  EXPECT_TRUE(KnobIdle()) << "the hidden original stays at rest";
}

TEST(TouchControlsLifetime, DestroyedOverlayStopsReading) {
  {
    wg::Scene scene;
    GameObject* root = scene.CreateObject("Touch Overlay");
    GameObject* stickObject = scene.CreateObject("Arcade-8-way-Joystick", root);
    scene.CreateObject("Joystick-Hat", stickObject);
    stickObject->AddComponent<TouchJoystick>();
    // No scene frame runs in this test, so adding the component must be enough for the controls to
    // receive touches.
    root->AddComponent<wg::TouchControls>();
    Input::TouchDown(1, stickObject->GetComponent<TouchJoystick>()->center);
    Input::BeginFrame();
    EXPECT_TRUE(Input::IsOverControls(stickObject->GetComponent<TouchJoystick>()->center));
  }
  // Finger 1 is still down, so a reader left registered would be called here with its scene
  // already gone.
  Input::BeginFrame();  // must not reach the destroyed overlay
  // A new stick has the same default centre as the destroyed one, so this asks about the very spot
  // that was covered before.
  EXPECT_FALSE(Input::IsOverControls(TouchJoystick().center));
  // The finger was never lifted and Input outlives this test, so its state is cleared for the next
  // one.
  Input::Reset();
}

// --- the template's own layout -----------------------------------------------------------

struct Circle {
  // Used only to say in a failure message which control is at fault.
  std::string name;
  Vec2 center;
  float radius;
};

TEST(TouchOverlayTemplate, HasTheNamedTreeAndOneButtonPerKey) {
  wg::Scene scene;
  GameObject* overlay = scene.AddRoot(Build());
  EXPECT_EQ(overlay->name, "Touch Overlay");
  EXPECT_NE(overlay->GetComponent<wg::TouchControls>(), nullptr);
  GameObject* knob = overlay->Find(kKnobPath);
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->transform().localScale, (Vec2{1, 1}));
  std::set<std::string> keys;
  for (auto* b : overlay->GetComponentsInChildren<TouchButton>(true)) {
    EXPECT_TRUE(b->LogicalKey().has_value()) << b->key;
    // The Back button is the exception: its object is called "Button-Pause", so looking it up by
    // its key name would find nothing.
    EXPECT_EQ(b->gameObject()->name, "Button-" + (b->key == "Back" ? std::string("Pause") : b->key));
    keys.insert(b->key);
  }
  EXPECT_EQ(keys, (std::set<std::string>{"Space", "J", "K", "L", "I", "U", "Back"}));
}

TEST(TouchOverlayTemplate, ControlsFitTheViewAndDoNotOverlap) {
  wg::Scene scene;
  GameObject* overlay = scene.AddRoot(Build());
  auto* stick = overlay->Find(kJoystickPath)->GetComponent<TouchJoystick>();
  std::vector<Circle> circles = {{"stick", stick->center, stick->radius}};
  for (auto* b : overlay->GetComponentsInChildren<TouchButton>(true))
    circles.push_back({b->key, b->center, b->radius});
  for (size_t i = 0; i < circles.size(); ++i) {
    const Circle& c = circles[i];
    EXPECT_GE(c.radius, 40) << c.name << " is too small for a thumb";
    // The whole circle must lie within the 1280 by 720 view, though it may touch the border.
    EXPECT_TRUE(c.center.x - c.radius >= 0 && c.center.x + c.radius <= 1280 &&
                c.center.y - c.radius >= 0 && c.center.y + c.radius <= 720)
        << c.name << " leaves the view";
    // Starting at i + 1 checks each pair once and never a control against itself. The distance
    // must be greater than the sum of the radii, so two circles of radius 40 need centres more
    // than 80 apart.
    for (size_t k = i + 1; k < circles.size(); ++k)
      EXPECT_GT(wg::Distance(c.center, circles[k].center), c.radius + circles[k].radius)
          << c.name << " overlaps " << circles[k].name;
  }
  EXPECT_LT(stick->center.x, 640) << "stick bottom-left";
  // Screen y grows downwards, so a value above 360 means the lower half.
  EXPECT_GT(stick->center.y, 360);
  for (auto* b : overlay->GetComponentsInChildren<TouchButton>(true)) {
    if (b->key == "Back") {  // the pause button: top centre, away from the thumbs
      EXPECT_LT(b->center.y, 120);
      continue;
    }
    EXPECT_GT(b->center.x, 640) << b->key << " bottom-right";
    EXPECT_GT(b->center.y, 360) << b->key;
  }
}

}  // namespace
