#pragma once
// The hero's two forms and their combat tables. The movement controller reads the form.
#include "engine/runtime/Component.h"
#include "game/core/Characters.h"

class Config : public wg::Component {
  WG_COMPONENT(Config)
 public:
  Characters Character1 = Characters::BaseKairo;
  Characters Character2 = Characters::AscKairo;
  int CurrentIndex = 2;  // a hero enters a level in its transformed form

  void Fields(wg::FieldList& f) override;
};
