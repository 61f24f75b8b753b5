#pragma once
// Small helpers the menu pages share: the click sound, making a page's buttons usable,
// and finding a component on a named child.
#include <string_view>

#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"
#include "game/core/Lookup.h"

namespace wg {

class Image;

namespace menu {

// A face is "atlas:frame" or a frame of `atlas`; an empty face leaves the image alone.
void SetFace(wg::Image* image, const std::string& face, const std::string& atlas);

// MainAudio's click, when the scene has one.
void PlayClick();

// Every button on a direct child of `root` (and, with depth 2, on a child of such a
// child) becomes usable or not.
void SetButtonsUsable(wg::GameObject* root, bool usable, int depth);

using wg::ChildComponent;

// Decimal integer of `text` with every `drop` removed and spaces trimmed; false when it
// does not read as an int (sign allowed).
bool ParseNumber(std::string text, std::string_view drop, int& out);

}  // namespace menu

}  // namespace wg
