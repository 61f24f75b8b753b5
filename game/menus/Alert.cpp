/*
 * Shows a message and starts a sequence that clears it after TimeOut, while Library::alert holds
 * the instance that Current hands to callers.
 */
#include "game/menus/Alert.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Library.h"

namespace wg {

WG_REGISTER_COMPONENT(Alert);

void Alert::Fields(wg::FieldList& f) { f("IsShow", IsShow); }

void Alert::Awake() {
  text = GetComponent<wg::Text>();
  Library::alert = wg::Handle<wg::Component>(this);
}

void Alert::OnDestroy() {
  // A newer Alert may have registered since; its entry must stay.
  if (Library::alert.Get() == this) Library::alert.Reset();
}

Alert* Alert::Current() { return dynamic_cast<Alert*>(Library::alert.Get()); }

void Alert::Show(const std::string& Message, float TimeOut) {
  // Without this, a 3-second message shown at 0 would wipe one shown at 2 already at 3 instead of
  // 5.
  if (_WaitClearAlert.WasStarted()) StopSequence(_WaitClearAlert);
  IsShow = true;
  if (text) text->text = Message;
  _WaitClearAlert = StartSequence(WaitClearAlert(TimeOut));
}

wg::Sequence Alert::WaitClearAlert(float TimeOut) {
  co_await wg::Wait(TimeOut);
  if (text) text->text.clear();
  IsShow = false;
}

void Alert::ClearAlert() {
  if (!IsShow) return;
  IsShow = false;
  if (text) text->text.clear();
  StopSequence(_WaitClearAlert);
}

}  // namespace wg
