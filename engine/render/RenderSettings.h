#pragma once
// Renderer tuning read once from assets/render.json; built-in defaults when the file is
// missing or broken (with a warning).
#include <string>
#include <vector>

#include "engine/runtime/Math.h"

namespace wg {

struct RenderSettings {
  std::vector<std::string> sortingLayers{"Background", "Default", "Ground", "Characters",
                                         "Effects", "Foreground", "UI"};
  // The "Glow" material: the sprite drawn again, added on top in this colour.
  Color glowTint{1.0f, 0.82f, 0.45f, 0.7f};
  float glowScale = 1.08f;
  // Memory the software renderer may spend on pre-scaled and pre-tinted sprite images.
  int imageCacheMegabytes = 32;
  std::string fontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string fontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Loaded on first use; Reload() reads the file again (tests that change the roots).
  static const RenderSettings& Get();
  static void Reload();
};

}  // namespace wg
