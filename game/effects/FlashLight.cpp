/*
 * OnFlashLight enables the image and starts a sequence that makes it transparent, jumps to a high
 * alpha, fades it in even steps and disables it again. The fade changes the alpha through
 * SetAlpha, which rebuilds the colour from the image's current one.
 */
#include "game/effects/FlashLight.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"

namespace wg {

WG_REGISTER_COMPONENT(FlashLight);

namespace {
constexpr float kStep = 0.01f;
constexpr int kAlphaStep = 51;
constexpr int kLastStep = 6;
}  // namespace

void FlashLight::Fields(wg::FieldList& f) { f("image", image); }

void FlashLight::Operations(wg::OperationTable& t) { t("OnFlashLight", [this] { OnFlashLight(); }); }

void FlashLight::Start() {
  if (image) return;
  if (wg::GameObject* child = gameObject()->Find("Image")) image = child->GetComponent<wg::Image>();
}

void FlashLight::OnFlashLight() {
  // A flash asked for before start-up still finds its image.
  if (!image) Start();
  if (!image) return;
  image->SetEnabled(true);
  StartSequence(_StartNight());
}

void FlashLight::SetAlpha(int alpha) {
  if (!image) return;
  wg::Color c = image->color;
  // Cuts a channel down to a whole 255th, so 0.5 becomes 127 / 255.
  const auto byte = [](float v) { return static_cast<float>(ConvertColorToByte(v)) / 255.0f; };
  image->color = {byte(c.r), byte(c.g), byte(c.b), static_cast<float>(alpha) / 255.0f};
}

wg::Sequence FlashLight::_StartNight() {
  SetAlpha(0);
  int step = 1;
  co_await wg::Wait(kStep);
  for (;;) {
    // Steps 1 to 5 give 204, 153, 102, 51 and 0. After the 0, step reaches 6 and the sequence ends
    // without another wait.
    SetAlpha(255 - kAlphaStep * step);
    step += 1;
    if (step >= kLastStep) {
      // Ready at full strength for the next flash.
      SetAlpha(255);
      if (image) image->SetEnabled(false);
      co_return;
    }
    co_await wg::Wait(kStep);
  }
}

}  // namespace wg
