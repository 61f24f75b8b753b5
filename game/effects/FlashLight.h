#pragma once
// The full-screen flash: a white image over the view that blinks on and fades out in a
// few hundredths of a second. Blasts, skills and the hero's ultimates call it.
#include "engine/runtime/Component.h"

namespace wg {

class Image;

class FlashLight : public wg::Component {
  WG_COMPONENT(FlashLight)
 public:
  wg::Handle<wg::Image> image;  // child "Image"

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Start() override;

  // Shows the image and fades it out; overlapping flashes each run their own fade.
  void OnFlashLight();
  static int ConvertColorToByte(float c) { return static_cast<int>(c * 255.0f); }

 private:
  wg::Sequence _StartNight();
  void SetAlpha(int alpha);
};

}  // namespace wg
