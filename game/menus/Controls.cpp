/*
 * Draws a row of key caps per action and changes bindings through wg::KeyBindings, which holds the
 * live state. Rebind starts a capture there and sets waiting_; Update notices when the capture has
 * ended, saves both devices' bindings and redraws if the version moved. Save and LoadSaved carry
 * the bindings as encoded strings to and from the preference store.
 */
#include "game/menus/Controls.h"

#include "engine/input/KeyBindings.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuUi.h"

namespace wg {

WG_REGISTER_COMPONENT(Controls);

namespace {

wg::PreferenceStore& Store() { return wg::PreferenceStore::Instance(); }

// A key cap: lit while it waits for its press.
void SetCap(wg::GameObject* row, const std::string& cap, bool waiting, const std::string& text) {
  if (wg::Text* t = menu::ChildComponent<wg::Text>(row, cap + "/Text").Get()) t->text = text;
  menu::SetFace(menu::ChildComponent<wg::Image>(row, cap).Get(), waiting ? "key/1" : "key/0", "menus");
}

}  // namespace

void Controls::Operations(wg::OperationTable& t) {
  t("Open", [this] { Open(); });
  t("Close", [this] { Close(); });
  t("Rebind", [this](const std::string& what) { Rebind(what); });
  t("ResetDefaults", [this] { ResetDefaults(); });
}

void Controls::LoadSaved() {
  wg::KeyBindings::DecodeKeyboard(Store().GetString(kKeyboardKey, ""));
  wg::KeyBindings::DecodeGamepad(Store().GetString(kGamepadKey, ""));
}

void Controls::Save() {
  Store().SetString(kKeyboardKey, wg::KeyBindings::EncodeKeyboard());
  Store().SetString(kGamepadKey, wg::KeyBindings::EncodeGamepad());
}

void Controls::OnEnable() { Refresh(); }

void Controls::Open() {
  menu::PlayClick();
  gameObject()->SetActive(true);
}

void Controls::Close() {
  menu::PlayClick();
  // A capture left running would take the next press as a binding with the panel hidden.
  if (wg::KeyBindings::Capturing()) wg::KeyBindings::CancelCapture();
  gameObject()->SetActive(false);
}

void Controls::Rebind(const std::string& what) {
  const size_t space = what.find(' ');
  auto key = wg::KeyFromName(what.substr(0, space));
  // "J pad" splits into the key J and the device; a string without a space is refused here, before
  // space + 1 could wrap to 0.
  if (!key || space == std::string::npos) return;
  menu::PlayClick();
  wg::KeyBindings::BeginCapture(*key, what.substr(space + 1) == "pad" ? wg::BindDevice::Gamepad : wg::BindDevice::Keyboard);
  waiting_ = true;
  Refresh();
}

void Controls::ResetDefaults() {
  menu::PlayClick();
  wg::KeyBindings::ResetDefaults();
  // Update saves only after a capture, so the defaults are stored here.
  Save();
  Refresh();
}

// A wait that has ended (bound or cancelled) is saved once.
void Controls::Update() {
  if (waiting_ && !wg::KeyBindings::Capturing()) {
    waiting_ = false;
    Save();
  }
  if (seen_ != wg::KeyBindings::Version()) Refresh();
}

void Controls::Refresh() {
  seen_ = wg::KeyBindings::Version();
  const auto capture = wg::KeyBindings::CapturingAction();
  for (const auto& row : gameObject()->Children()) {
    const std::string prefix = "Row ";
    // rfind from position 0 tests the start only: "Row J" passes and leaves "J".
    if (row->name.rfind(prefix, 0) != 0) continue;
    auto key = wg::KeyFromName(row->name.substr(prefix.size()));
    if (!key) continue;
    const bool waiting = capture && *capture == *key;
    // Counts only together with waiting: while J waits for a pad button, its Pad cap asks for the
    // press and its Key cap keeps showing the bound key.
    const bool pad = wg::KeyBindings::CapturingDevice() == wg::BindDevice::Gamepad;
    SetCap(row.get(), "Key", waiting && !pad, waiting && !pad ? "press a key" : wg::KeyBindings::KeyName(*key));
    SetCap(row.get(), "Pad", waiting && pad, waiting && pad ? "press a button" : wg::KeyBindings::ButtonName(*key));
  }
}

}  // namespace wg
