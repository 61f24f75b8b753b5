#pragma once
// Starts a level: marks the profile as played, remembers the joystick's resting size and
// spawns the selected hero at "Point (0)"; then forwards a single tap on a "Launch" object.
#include <string>
#include <vector>

#include "engine/runtime/Component.h"

namespace wg {

class Controller;

class LevelManager : public wg::Component {
  WG_COMPONENT(LevelManager)
 public:
  wg::Handle<Controller> ctl;
  std::vector<std::string> characters;  // hero template names; each template's object name is a hero name
  wg::Vec3 DefJoystick_Hat{1, 1, 1};
  wg::Handle<wg::GameObject> Joystick_Hat;
  bool IsTouch = false;
  bool IsActive = true;
  int LaunchMask = 0;

  void Fields(wg::FieldList& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void SetJoystick();
  bool GetJoystick() const;
  bool CheckPad() const;
  void InitCharacter();
  const wg::GameObject* HeroTemplate(const std::string& name) const;
  void CheckTouchLaunch();
};

}  // namespace wg
