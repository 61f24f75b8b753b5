#pragma once
// The settings page's controls panel: every action with its keyboard key and gamepad
// button; pressing one waits for the new key or button, and the choice is kept in the
// profile. Defaults puts every key back.
#include <string>

#include "engine/runtime/Component.h"

namespace wg {

class Controls : public wg::Component {
  WG_COMPONENT(Controls)
 public:
  static constexpr const char* kKeyboardKey = "KeyBindings";
  static constexpr const char* kGamepadKey = "PadBindings";

  void Operations(wg::OperationTable& t) override;
  void OnEnable() override;
  void Update() override;

  void Open();
  void Close();
  // "J key" or "J pad": waits for the next press for that action.
  void Rebind(const std::string& what);
  void ResetDefaults();
  void Refresh();

  // The saved bindings, into the input layer (at start-up).
  static void LoadSaved();

 private:
  static void Save();
  int seen_ = -1;
  bool waiting_ = false;
};

}  // namespace wg
