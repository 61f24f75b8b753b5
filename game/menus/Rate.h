#pragma once
// The rating prompt: now and then, once the player has played a level and until they have
// rated, the main menu asks for stars. Five stars open the store page; the thanks come
// when the player returns.
#include "engine/runtime/Component.h"

namespace wg {

class Rate : public wg::Component {
  WG_COMPONENT(Rate)
 public:
  wg::Handle<wg::GameObject> UIRate;
  bool isRating = false;

  void Fields(wg::FieldList& f) override;
  void Operations(wg::OperationTable& t) override;
  void Awake() override;
  void Start() override;

  void OnRate(bool is5Stars);
  void Close();
  void Thanks();
  void OnFocus(bool focused);
};

}  // namespace wg
