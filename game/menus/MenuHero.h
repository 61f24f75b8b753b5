#pragma once
// The title screen's hero: shows the selected hero, with the picture of its store card.
#include <string>

#include "engine/runtime/Component.h"

namespace wg {

class MenuHero : public wg::Component {
  WG_COMPONENT(MenuHero)
 public:
  wg::Handle<wg::GameObject> pictures;  // the store's list: one item per hero with a "Picture"

  void Fields(wg::FieldList& f) override;
  void Update() override;

 private:
  std::string shown_;
};

}  // namespace wg
