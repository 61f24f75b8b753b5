// Pointers on the UI: hit testing topmost first, clicks, sliders, toggles, scroll views.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UISystem.h"
#include "support/CaseName.h"
#include "tests/support/Common.h"

using namespace wg;

namespace {

// Counts the operations widgets call on it.
class UiTestProbe : public Component {
  WG_COMPONENT(UiTestProbe)
 public:
  int hits = 0;
  // Every argument is kept in order, so a test can catch a missing, repeated or misplaced report.
  std::vector<float> values;
  std::vector<std::string> texts;
  // One operation for each argument form: none, number and text. A toggle reports through the
  // number form, as 0 or 1.
  void Operations(OperationTable& t) override {
    t("Hit", [this] { ++hits; });
    t("Value", [this](float v) { values.push_back(v); });
    t("Named", [this](std::string s) { texts.push_back(s); });
  }
};
// Needed for the test that names the component by the string "UiTestProbe".
WG_REGISTER_COMPONENT(UiTestProbe);

using wg::test::kDt;

// Holds a scene with one overlay canvas and helpers that feed a pointer and run frames. Canvas
// positions have their origin at the centre with y up; touches use screen pixels with y down, and
// Screen() converts between them.
class UiInput : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = MakeCanvas("Canvas", 0);
  }

  // Makes a root object, so canvases are ordered against each other by mode and sorting order, not
  // by nesting.
  Canvas* MakeCanvas(const std::string& name, int order, const std::string& mode = "ScreenSpaceOverlay") {
    GameObject* go = scene.CreateObject(name);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    c->renderMode = mode;
    return c;
  }
  // A centred element at canvas position `pos` (y up from the centre) with an Image.
  GameObject* Element(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    // A null parent means the fixture's default canvas.
    GameObject* go = scene.CreateObject(name, parent ? parent : canvas->gameObject());
    auto* r = go->AddComponent<UIRect>();
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    // The Image is what catches pointers; tests clear its raycastTarget to let them through.
    go->AddComponent<Image>();
    return go;
  }
  // The probe sits on the button's own object and the action names no target, so the click is
  // delivered to that same object.
  Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size = {100, 60}) {
    GameObject* go = Element(name, parent, pos, size);
    go->AddComponent<UiTestProbe>();
    auto* b = go->AddComponent<Button>();
    b->onClickAction.operation = "Hit";
    return b;
  }
  // The component must share its object with a probe, as MakeButton arranges; the lookup isn't
  // checked for null.
  static int Hits(const Component* c) { return c->gameObject()->GetComponent<UiTestProbe>()->hits; }
  // The screen centre is (640, 360), so canvas (200, 100) becomes (840, 260).
  static Vec2 Screen(Vec2 canvasPos) { return {640 + canvasPos.x, 360 - canvasPos.y}; }

  // A shown frame: logic, then the layout its draw does.
  void Frame() {
    Input::BeginFrame();
    scene.Frame(kDt);
    LayoutScene(scene);
  }
  // Calling this, or TouchDown, again with an id that is already down moves that pointer instead
  // of starting a new press.
  void Down(Vec2 screen, int id = 0) {
    Input::TouchDown(id, screen);
    Frame();
  }
  // Takes no position: the pointer is released where it was last put.
  void Up(int id = 0) {
    Input::TouchUp(id);
    Frame();
  }
  // Press and release fall in separate frames, so the widget sees each of them.
  void Tap(Vec2 screen) {
    Down(screen);
    Up();
  }

  Scene scene;
  Canvas* canvas = nullptr;
};

// The first frame lays the button out; without it there would be no up-to-date rectangle to hit.
// The second tap leaves the count at 1, so a click needs the pointer on the button.
TEST_F(UiInput, TapClicksTheButtonUnderThePointer) {
  Button* b = MakeButton("OK", nullptr, {200, 100});
  Frame();
  Tap(Screen({200, 100}));
  EXPECT_EQ(Hits(b), 1);
  Tap(Screen({0, 0}));  // elsewhere
  EXPECT_EQ(Hits(b), 1);
}

TEST_F(UiInput, ReleasingOutsideDoesNotClick) {
  Button* b = MakeButton("OK", nullptr, {0, 0});
  Frame();
  Down(Screen({0, 0}));
  EXPECT_TRUE(b->IsPressed());
  // Same id, so the held pointer slides to x 940, well outside the button's 590 to 690.
  Input::TouchDown(0, Screen({300, 0}));
  Frame();
  Up();
  EXPECT_EQ(Hits(b), 0);
  EXPECT_FALSE(b->IsPressed());
}

// The look for each state goes into the tint and leaves the image's own colour alone. A change to
// interactable shows after the next frame.
TEST_F(UiInput, PressedLookTintsTheButtonsGraphic) {
  Button* b = MakeButton("OK", nullptr, {0, 0});
  Image* img = b->GetComponent<Image>();
  Frame();
  Down(Screen({0, 0}));
  EXPECT_EQ(img->Tint(), b->pressedColor);
  EXPECT_EQ(img->color, Color::White());  // the authored colour stays
  Up();
  EXPECT_EQ(img->Tint(), b->normalColor);
  b->interactable = false;
  Frame();
  EXPECT_EQ(img->Tint(), b->disabledColor);
}

// One way of stacking two overlapping buttons, with the clicks each should get from a single tap.
struct StackCase {
  const char* name;
  // Arranges the two buttons (made in this order at the same place); b starts on top.
  std::function<void(UiInput&, Button* a, Button* b)> arrange;
  // Both are 0 when the top element catches the tap but doesn't act on it.
  int aHits, bHits;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

// Makes the protected helpers public, because the case lambdas live outside the class. They
// receive a UiInput&, as this class isn't declared yet where StackCase is, and cast it back down.
class UiStacking : public UiInput, public ::testing::WithParamInterface<StackCase> {
 public:
  using UiInput::MakeCanvas;
  using UiInput::scene;
};

// The arrangement runs before the first frame, so layout and hit testing see only the final
// stacking.
TEST_P(UiStacking, OnlyTheTopmostButtonIsClicked) {
  Button* a = MakeButton("A", nullptr, {0, 0});
  Button* b = MakeButton("B", nullptr, {0, 0});
  GetParam().arrange(*this, a, b);
  Frame();
  Tap(Screen({0, 0}));
  EXPECT_EQ(Hits(a), GetParam().aHits);
  EXPECT_EQ(Hits(b), GetParam().bHits);
}

// The button has to stay at the centre of its new canvas, since that is the one point the test
// taps.
void MoveTo(Button* button, Canvas* c) { button->gameObject()->SetParent(c->gameObject(), false); }

// The two numbers are the clicks for a, then b. Hidden or disabled things let the tap through to a
// (1, 0), while a visible graphic stops it even with no usable button on it (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, UiStacking,
    ::testing::Values(
        StackCase{"laterSiblingOnTop", [](UiInput&, Button*, Button*) {}, 0, 1},
        StackCase{"childDrawnOverItsParent",
                  [](UiInput&, Button* a, Button* b) { b->gameObject()->SetParent(a->gameObject(), false); }, 0, 1},
        StackCase{"higherCanvasOrderOnTop",
                  [](UiInput& t, Button* a, Button*) { MoveTo(a, static_cast<UiStacking&>(t).MakeCanvas("Top", 5)); },
                  1, 0},
        StackCase{"overlayAboveCameraCanvas",
                  [](UiInput& t, Button*, Button* b) {
                    // Order 50 is far above the default canvas's 0, yet a still wins: an overlay
                    // canvas beats a camera canvas whatever their orders.
                    MoveTo(b, static_cast<UiStacking&>(t).MakeCanvas("Cam", 50, "ScreenSpaceCamera"));
                  },
                  1, 0},
        StackCase{"notARaycastTargetLetsThrough",
                  [](UiInput&, Button*, Button* b) { b->GetComponent<Image>()->raycastTarget = false; }, 1, 0},
        StackCase{"unusableButtonStillCovers", [](UiInput&, Button*, Button* b) { b->interactable = false; }, 0,
                  0},
        StackCase{"plainImageCovers",
                  [](UiInput&, Button*, Button* b) { b->gameObject()->GetComponent<Button>()->SetEnabled(false); }, 0,
                  0},
        StackCase{"inactiveIsNotThere", [](UiInput&, Button*, Button* b) { b->gameObject()->SetActive(false); }, 1,
                  0},
        StackCase{"zeroScaleIsNotThere",
                  [](UiInput&, Button*, Button* b) { b->transform().localScale = {0, 0}; }, 1, 0},
        StackCase{"disabledCanvasIsNotThere",
                  [](UiInput& t, Button*, Button* b) {
                    // Order 9 would put b on top if the canvas were enabled.
                    Canvas* c = static_cast<UiStacking&>(t).MakeCanvas("Off", 9);
                    MoveTo(b, c);
                    c->SetEnabled(false);
                  },
                  1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The action's fields are target, component, operation and argument. The button carries a probe of
// its own, so finding the text on the other object's probe shows that the target was honoured. The
// operation and the code listener both run on one click.
TEST_F(UiInput, ButtonCallsANamedComponentsOperationWithItsArgument) {
  GameObject* target = scene.CreateObject("Menu");
  auto* probe = target->AddComponent<UiTestProbe>();
  Button* b = MakeButton("Level 3", nullptr, {0, 0});
  b->onClickAction = {target, "UiTestProbe", "Named", "Level3"};
  int listened = 0;
  b->onClick.AddListener([&] { ++listened; });
  Frame();
  Tap(Screen({0, 0}));
  EXPECT_EQ(probe->texts, std::vector<std::string>{"Level3"});
  EXPECT_EQ(listened, 1);
  // The probe pointer is dead after this and must not be read. The frame lets the destruction
  // finish; from then on the action is skipped while the listener still runs, hence 2.
  scene.Destroy(target);
  Frame();
  Tap(Screen({0, 0}));  // the target is gone: nothing to call, no crash
  EXPECT_EQ(listened, 2);
}

TEST_F(UiInput, ListenerOfADestroyedComponentIsNotCalled) {
  Button* b = MakeButton("OK", nullptr, {0, 0});
  GameObject* owner = scene.CreateObject("Owner");
  auto* probe = owner->AddComponent<UiTestProbe>();
  int calls = 0;
  // Passing the probe as owner ties the listener's life to that component. Click() is called
  // directly, so no pointer or layout is involved.
  b->onClick.AddListener([&] { ++calls; }, probe);
  b->Click();
  scene.Destroy(owner);
  Frame();
  b->Click();
  EXPECT_EQ(calls, 1);
}

// A text argument from scene data with the values it should yield in each form.
struct ArgCase {
  std::string text;
  OpArg::Kind kind;
  int i;
  float f;
};

class UiArgumentText : public ::testing::TestWithParam<ArgCase> {};

// One text fills every field, so an operation can take whichever type it declares, and kind tells
// how the text was read. For "0.25" the int is 0 and the float 0.25; plain words give 0 for both
// numbers. The text itself is kept in each case.
TEST_P(UiArgumentText, ParsesToEveryKindAnOperationTakes) {
  const OpArg a = ParseOpArg(GetParam().text);
  EXPECT_EQ(a.kind, GetParam().kind);
  EXPECT_EQ(a.i, GetParam().i);
  EXPECT_FLOAT_EQ(a.f, GetParam().f);
  EXPECT_EQ(a.s, GetParam().text);
}

// "true" counts as the int 1. Test names allow only letters, digits and underscores, so the texts
// pass through NamePart.
INSTANTIATE_TEST_SUITE_P(Cases, UiArgumentText,
                         ::testing::Values(ArgCase{"3", OpArg::Kind::Int, 3, 3}, ArgCase{"-1", OpArg::Kind::Int, -1, -1},
                                           ArgCase{"0.25", OpArg::Kind::Float, 0, 0.25f},
                                           ArgCase{"true", OpArg::Kind::Int, 1, 1},
                                           ArgCase{"Asc Kairo", OpArg::Kind::String, 0, 0}),
                         [](const auto& info) { return "text_" + test::NamePart(info.param.text); });

// The panel covers canvas x -400 to -200 and the label 200 to 400, so both outer points lie on an
// image and only raycastTarget separates them. The centre has just the canvas behind it, which
// catches nothing.
TEST_F(UiInput, PointerOverUiSeesOnlyWhatCatchesPointers) {
  GameObject* panel = Element("Panel", nullptr, {-300, 0}, {200, 200});
  GameObject* label = Element("Label", nullptr, {300, 0}, {200, 200});
  label->GetComponent<Image>()->raycastTarget = false;
  Frame();
  EXPECT_TRUE(UISystem::PointerOverUI(Screen({-300, 50})));
  EXPECT_FALSE(UISystem::PointerOverUI(Screen({300, 50})));
  EXPECT_FALSE(UISystem::PointerOverUI(Screen({0, 0})));
  // No frame follows, so the query must look at the current active state, not at a result from the
  // last frame.
  panel->SetActive(false);
  EXPECT_FALSE(UISystem::PointerOverUI(Screen({-300, 50})));
}

TEST_F(UiInput, TouchesOnTheSameFrameAreHandledOnce) {
  Button* b = MakeButton("OK", nullptr, {0, 0});
  MakeCanvas("Second", 1);  // two canvases, one pass of the pointers
  Frame();
  Tap(Screen({0, 0}));
  EXPECT_EQ(Hits(b), 1);
}

// A slider's range and a press position, with the value the press should set.
struct SliderCase {
  float min, max;
  bool whole;
  float x;  // screen x; the slider spans 540..740
  float value;
};

class UiSliderPointer : public UiInput, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(UiSliderPointer, ValueFollowsWhereItIsPressed) {
  const SliderCase& c = GetParam();
  GameObject* go = Element("Volume", nullptr, {0, 0}, {200, 20});
  auto* s = go->AddComponent<Slider>();
  s->minValue = c.min, s->maxValue = c.max, s->wholeNumbers = c.whole;
  // Starts at the low end, inside the range, so a higher expected value can come only from the
  // press.
  s->SetValue(c.min);
  Frame();
  Tap({c.x, 360});
  EXPECT_NEAR(s->value, c.value, 1e-4f);
}

// The value is min + (x - 540) / 200 * (max - min). Pressing 590 on 10 to 20 gives 10 + 0.25 * 10
// = 12.5. Whole numbers round to the nearest: 641 on 0 to 100 gives 50.5, which becomes 51.
INSTANTIATE_TEST_SUITE_P(Cases, UiSliderPointer,
                         ::testing::Values(SliderCase{0, 1, false, 540, 0}, SliderCase{0, 1, false, 640, 0.5f},
                                           SliderCase{0, 1, false, 740, 1}, SliderCase{0, 1, false, 590, 0.25f},
                                           SliderCase{0, 1, false, 739, 0.995f}, SliderCase{10, 20, false, 590, 12.5f},
                                           SliderCase{10, 20, true, 600, 13}, SliderCase{0, 100, true, 641, 51}),
                         [](const auto& info) {
                           // The range is part of the name because x 590 is used with two ranges,
                           // and names must be unique within a suite.
                           const SliderCase& c = info.param;
                           return "from" + test::NamePart(c.min) + "to" + test::NamePart(c.max) +
                                  (c.whole ? "_whole" : "") + "_x" + test::NamePart(c.x);
                         });

// SetValue must stay silent, or code that restores a saved value would trigger the change handler.
// The bar starts at x 540 and is 200 wide, so 560 gives 0.1, 700 gives 0.8 and 900 is clamped to
// 1. The release adds no report, and the operation and listener hear the same list.
TEST_F(UiInput, SliderDragReportsChangesButCodeSetsDoNot) {
  GameObject* go = Element("Music", nullptr, {0, 0}, {200, 20});
  auto* probe = go->AddComponent<UiTestProbe>();
  auto* s = go->AddComponent<Slider>();
  s->onChangeAction.operation = "Value";
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  s->SetValue(0.9f);
  EXPECT_TRUE(probe->values.empty());
  Frame();
  Down({560, 360});
  Input::TouchDown(0, {700, 370});
  Frame();
  Input::TouchDown(0, {900, 300});  // past the end, and off the slider: still dragging
  Frame();
  Up();
  EXPECT_EQ(probe->values, (std::vector<float>{0.1f, 0.8f, 1.0f}));
  EXPECT_EQ(heard, probe->values);
  EXPECT_FLOAT_EQ(s->value, 1);
}

// The fill is anchored across the whole bar, and the slider narrows it to 0.25 * 200 = 50. The
// handle's position is measured from the bar's centre: -100 + 50 = -50.
TEST_F(UiInput, SliderMovesItsFillAndHandle) {
  GameObject* go = Element("Bar", nullptr, {0, 0}, {200, 20});
  GameObject* fill = Element("Fill", go, {0, 0}, {0, 0});
  auto* fr = fill->GetComponent<UIRect>();
  fr->anchorMin = {0, 0}, fr->anchorMax = {1, 1};
  GameObject* handle = Element("Handle", go, {0, 0}, {10, 20});
  auto* s = go->AddComponent<Slider>();
  s->fillRect = fill;
  s->handleRect = handle;
  s->SetValue(0.25f);
  Frame();
  EXPECT_FLOAT_EQ(fr->Size().x, 50);
  EXPECT_FLOAT_EQ(handle->transform().localPosition.x, -50);
}

TEST_F(UiInput, ToggleFlipsOnClickAndShowsItsMark) {
  GameObject* go = Element("Sound", nullptr, {0, 0}, {60, 60});
  auto* probe = go->AddComponent<UiTestProbe>();
  GameObject* mark = Element("Check", go, {0, 0}, {40, 40});
  // Keeps the mark out of hit testing, so taps over it land on the toggle's own image.
  mark->GetComponent<Image>()->raycastTarget = false;
  auto* t = go->AddComponent<Toggle>();
  t->graphic = mark;
  t->onChangeAction.operation = "Value";
  Frame();
  // Stops here if the toggle doesn't start on, since the expected order of reports, 0 then 1,
  // depends on it.
  ASSERT_TRUE(t->isOn);
  Tap(Screen({0, 0}));
  EXPECT_FALSE(t->isOn);
  EXPECT_FALSE(mark->ActiveSelf());
  Tap(Screen({10, 10}));
  EXPECT_TRUE(t->isOn);
  EXPECT_TRUE(mark->ActiveSelf());
  EXPECT_EQ(probe->values, (std::vector<float>{0, 1}));
  t->SetIsOn(false);  // from code: shown, not reported
  EXPECT_FALSE(mark->ActiveSelf());
  EXPECT_EQ(probe->values.size(), 2u);
}

// A 200-high window at the centre over a 600-high list (so 400 of travel), a button at
// the list's very bottom.
class UiScrolling : public UiInput {
 protected:
  void SetUp() override {
    // Must run first: it makes the canvas that Element uses as the parent.
    UiInput::SetUp();
    view = Element("ScrollRect", nullptr, {0, 0}, {300, 200})->AddComponent<ScrollView>();
    content = scene.CreateObject("Content", view->gameObject());
    auto* r = content->AddComponent<UIRect>();
    // Pinned to the window's top edge with the pivot there, so the list takes the window's width
    // and keeps its own height of 600.
    r->anchorMin = {0, 1}, r->anchorMax = {1, 1}, r->pivot = {0.5f, 1};
    r->sizeDelta = {0, 600};
    view->content = content;
    bottom = MakeButton("Last", content, {0, 0}, {100, 40});
    auto* br = bottom->GetComponent<UIRect>();
    // Anchor and pivot at the bottom put the button's lower edge on the list's lower edge, and it
    // moves along with the list.
    br->anchorMin = br->anchorMax = {0.5f, 0};
    br->pivot = {0.5f, 0};
    Frame();
  }
  // The list's top edge measured from the window's centre, where 100 is the window's top. Adding
  // yMax keeps it right wherever the pivot is.
  float ContentTop() const {
    return content->transform().localPosition.y + content->GetComponent<UIRect>()->LocalRect().yMax;
  }
  // Press, move and release each get a frame of their own, so the view sees a held pointer change
  // place.
  void Drag(Vec2 from, Vec2 to) {
    Down(from);
    Input::TouchDown(0, to);
    Frame();
    Up();
  }
  ScrollView* view = nullptr;
  GameObject* content = nullptr;
  Button* bottom = nullptr;
};

// The range is 600 - 200 = 400. At 1 the list's top meets the window's top at 100; at 0 it has
// risen by the full range to 500, which puts its bottom at 500 - 600 = -100.
TEST_F(UiScrolling, PositionOnePutsTheListTopAtTheWindowTop) {
  EXPECT_FLOAT_EQ(view->ScrollRange(), 400);
  EXPECT_FLOAT_EQ(ContentTop(), 100);
  view->SetNormalizedPosition(0);
  Frame();
  EXPECT_FLOAT_EQ(ContentTop(), 500);  // its bottom at the window's bottom
}

// Moving up 100 of the 400 pixels of travel takes the position from 1 to 1 - 100 / 400 = 0.75, and
// the list's top rises from 100 to 200.
TEST_F(UiScrolling, DraggingMovesTheListWithTheFinger) {
  Drag({640, 400}, {640, 300});  // up 100 pixels
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition, 0.75f);
  Frame();
  EXPECT_FLOAT_EQ(ContentTop(), 200);
}

// A starting position and a drag distance, with the position expected after clamping.
struct ClampCase {
  float start;
  float dy;  // screen pixels the finger moves (negative: up)
  float expected;
};

class UiScrollClamp : public UiScrolling, public ::testing::WithParamInterface<ClampCase> {};

// The press at y 380 is inside the window, which spans 260 to 460. The far end may leave the
// window, or even the screen, and still counts.
TEST_P(UiScrollClamp, NormalizedPositionStaysWithinZeroAndOne) {
  view->SetNormalizedPosition(GetParam().start);
  Frame();
  Drag({640, 380}, {640, 380 + GetParam().dy});
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition, GetParam().expected);
}

// Down is positive and raises the position: 0.5 + 100 / 400 = 0.75. Dragging 50 down from 1 would
// give 1.125 and is held at 1, while 200 up from 0.5 lands exactly on 0.
INSTANTIATE_TEST_SUITE_P(Cases, UiScrollClamp,
                         ::testing::Values(ClampCase{1, -2000, 0}, ClampCase{0, 2000, 1}, ClampCase{1, 50, 1},
                                           ClampCase{0.5f, -200, 0}, ClampCase{0.5f, 100, 0.75f}),
                         [](const auto& info) {
                           return "at" + test::NamePart(info.param.start) + "_drag" + test::NamePart(info.param.dy);
                         });

// Read back without a frame, so the setter itself has to clamp.
TEST_F(UiScrolling, SetFromCodeIsClamped) {
  view->SetNormalizedPosition(1.7f);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition, 1);
  view->SetNormalizedPosition(-0.2f);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition, 0);
}

// One wheel step moves the list 40 pixels, so 1 - 40 / 400 = 0.9. The second step is fed with the
// pointer outside the window and must change nothing.
TEST_F(UiScrolling, WheelScrollsTheViewUnderThePointer) {
  Input::SetPointer({640, 360});
  UISystem::FeedWheel(-1);  // towards the user: further down the list
  Frame();
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition, 1 - 40.0f / 400);
  Input::SetPointer({100, 100});  // not over it
  UISystem::FeedWheel(-1);
  Frame();
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition, 0.9f);
}

// At position 1 the list's bottom is at 100 - 600 = -500, so the 40-high button is centred at
// -480, exactly where the first tap goes: only the window's clipping stops it. At position 0 the
// centre is at -80, inside the window.
TEST_F(UiScrolling, ContentOutsideTheWindowCannotBeClicked) {
  // At the top the button is 400 below the window's bottom edge: hidden.
  Tap(Screen({0, -100 - 380}));
  EXPECT_EQ(Hits(bottom), 0);
  view->SetNormalizedPosition(0);
  Frame();
  Tap(Screen({0, -80}));
  EXPECT_EQ(Hits(bottom), 1);
}

// The press starts on the button, but once the pointer moves the gesture belongs to the view.
// Dragging 60 down from position 0 gives 60 / 400 = 0.15, and the release must not count as a
// click.
TEST_F(UiScrolling, DraggingFromAButtonScrollsInsteadOfClicking) {
  view->SetNormalizedPosition(0);
  Frame();
  const Vec2 onButton = Screen({0, -80});
  Drag(onButton, onButton + Vec2{0, 60});
  EXPECT_EQ(Hits(bottom), 0);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition, 60.0f / 400);
}

// Begin and end call the same counter, so 2 means one call for each. The frames in between must
// add none.
TEST_F(UiScrolling, DragOperationsReachTheTarget) {
  GameObject* listener = scene.CreateObject("Credits");
  auto* probe = listener->AddComponent<UiTestProbe>();
  view->target = listener;
  view->beginDragOperation = "Hit";
  view->endDragOperation = "Hit";
  Drag({640, 380}, {640, 300});
  EXPECT_EQ(probe->hits, 2);
}

}  // namespace
