/*
 * Once a frame, compares the current hero with the one last drawn and, when they differ, copies
 * atlas and frame from that hero's picture in the store's list to the Image beside this component.
 */
#include "game/menus/MenuHero.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/Library.h"
#include "game/menus/MenuUi.h"

namespace wg {

WG_REGISTER_COMPONENT(MenuHero);

void MenuHero::Fields(wg::FieldList& f) { f("pictures", pictures); }

void MenuHero::Update() {
  const std::string hero = Library::CurrentCharcter();
  if (hero == shown_ || !pictures) return;
  // Noted before the lookup, so a hero without a picture is tried once and the old picture stays.
  shown_ = hero;
  wg::Image* from = menu::ChildComponent<wg::Image>(pictures.Get(), hero + "/Picture").Get();
  wg::Image* to = GetComponent<wg::Image>();
  if (from && to) to->atlas = from->atlas, to->frame = from->frame;
}

}  // namespace wg
