/*
 * Gives the menu pages shared code for drawing a face, clicking, switching buttons and reading
 * numbers from labels. The functions keep no state of their own, and a null image, root or audio
 * makes them do nothing.
 */
#include "game/menus/MenuUi.h"

#include <charconv>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/MainAudio.h"

namespace wg::menu {

void SetFace(wg::Image* image, const std::string& face, const std::string& atlas) {
  if (!image || face.empty()) return;
  // Only the first colon splits: "shop:gold" gives atlas "shop" and frame "gold", while "gold"
  // alone uses the caller's atlas.
  const size_t colon = face.find(':');
  image->atlas = colon == std::string::npos ? atlas : face.substr(0, colon);
  image->frame = colon == std::string::npos ? face : face.substr(colon + 1);
}

void PlayClick() {
  if (MainAudio* a = MainAudio::Instance.Get()) a->SoundClick();
}

void SetButtonsUsable(wg::GameObject* root, bool usable, int depth) {
  // Depth counts levels below the root, whose own buttons are left as they are; 1 stops at its
  // direct children.
  if (!root || depth <= 0) return;
  for (const auto& child : root->Children()) {
    for (wg::Button* b : child->GetComponents<wg::Button>()) b->interactable = usable;
    SetButtonsUsable(child.get(), usable, depth - 1);
  }
}

bool ParseNumber(std::string text, std::string_view drop, int& out) {
  if (!drop.empty())
    for (size_t at = text.find(drop); at != std::string::npos; at = text.find(drop))
      text.erase(at, drop.size());
  const size_t a = text.find_first_not_of(" \t"), b = text.find_last_not_of(" \t");
  if (a == std::string::npos) return false;
  std::string_view s(text.data() + a, b - a + 1);
  // from_chars accepts a minus sign but no plus, so a leading plus is dropped here.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up: "$500" without "$" gives 500, but "12a" fails and leaves out
  // unchanged, as does a number too large for int.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}

}  // namespace wg::menu
