/*
 * Writes the formatted coin balance into its own Text on every Update, so a changed balance needs
 * no notification.
 */
#include "game/menus/CoinLabel.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Library.h"
#include "game/screens/Information.h"

namespace wg {

WG_REGISTER_COMPONENT(CoinLabel);

void CoinLabel::Update() {
  if (wg::Text* t = GetComponent<wg::Text>()) t->text = Information::TwoDigits(Library::Coins());
}

}  // namespace wg
