#pragma once
// Text drawn with SDL_ttf (DejaVu Sans by path; WG_FONT / render.json choose another face).
// Each distinct string, size and style is rendered once, white on transparent, and kept
// while it is in use; colour is a tint at draw time. Engine-internal.
#include <cstdint>
#include <string>

#include "engine/render/Painter.h"

namespace wg {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

struct TextStyle {
  int pixelSize = 24;
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0 breaks lines only at '\n'
  TextAlign align = TextAlign::Left;
  bool operator==(const TextStyle&) const = default;
};

class Fonts {
 public:
  // The rendered text; an empty region when the text is empty or no font can be opened.
  static ImageRegion Render(const std::string& text, const TextStyle& style);
  // Drops strings unused for a while; called once per drawn frame.
  static void EndFrame();
  // Closes every font and forgets every string.
  static void Shutdown();
};

}  // namespace wg
