// UI and render components built from scene data, by the names content uses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectJson.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

using namespace wg;

namespace {

// Receives the calls that widgets built from the JSON make by operation name. Each field keeps the
// last argument received and starts at a value the tests don't expect (0 against 4, -1 against
// 0.25), so a call that never arrives shows up as a failed comparison.
class UiDataProbe : public Component {
  WG_COMPONENT(UiDataProbe)
 public:
  int opened = 0;
  float volume = -1;
  void Operations(OperationTable& t) override {
    // The JSON argument is the text "4", so it has to be converted to an int before it gets here.
    t("Open", [this](int page) { opened = page; });
    t("SetVolume", [this](float v) { volume = v; });
  }
};
// Ties the class to its name: the data uses the string "UiDataProbe" as a component type and as
// the button's target component.
WG_REGISTER_COMPONENT(UiDataProbe);

// References are paths below the root, without "UI" itself. Some point forwards: the button and
// slider name "Menu", which comes after the canvas. Play names the component to call, while the
// slider gives only an object and an operation, so both forms get loaded.
const char* kMenu = R"({"name": "UI", "children": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [3, 1],
   "components": [{"type": "Camera", "orthographicSize": 4, "backgroundColor": [0.1, 0.2, 0.3, 1]}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": 2,
                                     "worldCamera": "Main Camera"}],
   "children": [
    {"name": "Play", "components": [
       {"type": "UIRect", "anchoredPosition": [0, 100], "sizeDelta": [200, 80]},
       {"type": "Image", "color": [1, 0, 0, 1]},
       {"type": "Button", "target": "Menu", "component": "UiDataProbe", "operation": "Open", "argument": "4"}],
     "children": [{"name": "Label", "components": [
       {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Text", "text": "Play", "fontSize": 30, "alignment": "MiddleCenter", "bold": true,
        "raycastTarget": false},
       {"type": "Outline", "effectColor": [0, 0, 0, 1], "effectDistance": [2, -2]},
       {"type": "Outline", "effectDistance": [1, -1]}]}]},
    {"name": "Volume", "components": [
       {"type": "UIRect", "anchoredPosition": [0, -100], "sizeDelta": [400, 30]},
       {"type": "Image"},
       {"type": "Slider", "value": 0.5, "fillRect": "Canvas/Volume/Fill", "target": "Menu",
        "operation": "SetVolume"}],
     "children": [{"name": "Fill", "components": [
       {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Image", "imageType": "Filled", "color": [0, 1, 0, 1], "raycastTarget": false}]}]}]},
  {"name": "Menu", "components": [{"type": "UiDataProbe"},
     {"type": "ParticleSystem", "rate": 12, "startColor": [1, 0.5, 0, 1], "loop": false, "playOnAwake": false}]}
]})";

class UiData : public ::testing::Test {
 protected:
  // The order matters. References can be resolved only once the whole tree exists, and root.get()
  // has to be taken before the move, which hands the tree to the scene.
  void SetUp() override {
    JsonContext ctx{"menu.json"};
    auto root = BuildObject(nlohmann::json::parse(kMenu), ctx, "");
    ResolveReferences(ctx, {root.get()}, false);
    ui = scene.AddRoot(std::move(root));
  }
  // Touches are fed before this call, so the frame that runs here is the one that handles them.
  void Frame() {
    Input::BeginFrame();
    scene.Frame(1.0f / 60);
  }
  Scene scene;
  // The tree's root, owned by the scene.
  GameObject* ui = nullptr;
};

// No frame runs here, so values and references must be in place straight after loading. The
// label's two Outlines also show that a repeated component type is kept, in data order.
TEST_F(UiData, FieldsLoadByTheirNames) {
  auto* cam = ui->Find("Main Camera")->GetComponent<Camera>();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 4);
  auto* canvas = ui->Find("Canvas")->GetComponent<Canvas>();
  EXPECT_EQ(canvas->Mode(), CanvasMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->worldCamera.Get(), cam);
  GameObject* label = ui->Find("Canvas/Play/Label");
  EXPECT_EQ(label->GetComponent<Text>()->alignment, "MiddleCenter");
  EXPECT_EQ(label->GetComponents<Outline>().size(), 2u);
  EXPECT_EQ(label->GetComponents<Outline>()[0]->effectDistance, (Vec2{2, -2}));
  EXPECT_EQ(ui->Find("Canvas/Volume")->GetComponent<Slider>()->fillRect.Get(), ui->Find("Canvas/Volume/Fill"));
  auto* ps = ui->Find("Menu")->GetComponent<ParticleSystem>();
  EXPECT_FLOAT_EQ(ps->rate, 12);
  EXPECT_FALSE(ps->IsPlaying());
}

// The camera sits at (3, 1) and sees 4 units above and below its centre. Play is 100 pixels up, so
// its world y is 1 + 100 * 8 / 720, about 2.11. The frame must come first, as it does the layout.
TEST_F(UiData, CameraCanvasCoversItsCamera) {
  Frame();
  const Vec2 play = ui->Find("Canvas/Play")->transform().Position();
  EXPECT_NEAR(play.x, 3, 1e-4f);
  EXPECT_NEAR(play.y, 1 + 100 * 8.0f / 720, 1e-4f);  // 100 canvas pixels up, 8 units to 720 pixels
}

// Screen y runs down from the top, so Play at canvas y 100 is at 360 - 100 = 260, and the slider
// at -100 is at 460. The slider is 400 wide and spans x 440 to 840, so 540 gives (540 - 440) / 400
// = 0.25. Its fill shrinks from half the width to 0.25 * 400 = 100.
TEST_F(UiData, ButtonAndSliderCallTheirOperations) {
  Frame();
  auto* probe = ui->Find("Menu")->GetComponent<UiDataProbe>();
  Input::TouchDown(0, {640, 260});  // the Play button, 100 pixels above the centre
  Frame();
  Input::TouchUp(0);
  Frame();
  EXPECT_EQ(probe->opened, 4);
  Input::TouchDown(0, {540, 460});  // a quarter along the volume slider
  Frame();
  Input::TouchUp(0);
  Frame();
  EXPECT_FLOAT_EQ(probe->volume, 0.25f);
  EXPECT_FLOAT_EQ(ui->Find("Canvas/Volume/Fill")->GetComponent<UIRect>()->Size().x, 100);
}

}  // namespace
