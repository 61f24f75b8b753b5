#pragma once
// Fades a label and its outlines out over the end of its life, so that rising damage
// numbers thin out before the next ones reach them.
#include <vector>

#include "engine/runtime/Component.h"

namespace wg {

class TextFade : public wg::Component {
  WG_COMPONENT(TextFade)
 public:
  float Delay = 0.3f;     // seconds at full strength
  float Duration = 0.4f;  // seconds to fade to nothing
  float Elapsed = 0;

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void Update() override;

 private:
  void SetAlpha(float k);
  std::vector<float> alphas_;  // the authored alpha of each graphic
};

}  // namespace wg
