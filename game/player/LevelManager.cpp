#include "game/player/LevelManager.h"

#include "engine/assets/Templates.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Printable.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/UISystem.h"
#include "game/core/Library.h"
#include "game/player/Controller.h"

namespace wg {

using wg::Input;
using wg::Key;

WG_REGISTER_COMPONENT(LevelManager);

void LevelManager::Fields(wg::FieldList& f) {
  f("characters", characters);
  f("IsActive", IsActive);
  f("IsTouch", IsTouch);
  f("DefJoystick_Hat", DefJoystick_Hat);
}

void LevelManager::Awake() {
  Library::isPlayed(true);
  SetJoystick();
  InitCharacter();
}

void LevelManager::Start() {
  if (wg::GameObject* hero = scene()->FindWithTag("Player")) ctl = hero->GetComponent<Controller>();
  LaunchMask = static_cast<int>(wg::Layers::GetMask({"Launch"}));
}

void LevelManager::Update() { CheckTouchLaunch(); }

void LevelManager::SetJoystick() {
  wg::GameObject* overlay = scene()->Find("Touch Overlay");
  if (!overlay) return;
  Joystick_Hat = overlay->Find("Overlay-Canvas/Overlay-Panel/Arcade-8-way-Joystick/Joystick-Hat");
  if (Joystick_Hat) {
    wg::Vec2 s = Joystick_Hat->transform().localScale;
    DefJoystick_Hat = {s.x, s.y, 1};
  }
}

bool LevelManager::GetJoystick() const {
  if (!Joystick_Hat) return true;  // no joystick on screen: it cannot be held
  return wg::Approximately(Joystick_Hat->transform().localScale, {DefJoystick_Hat.x, DefJoystick_Hat.y});
}

bool LevelManager::CheckPad() const {
  for (Key k : {Key::J, Key::K, Key::L, Key::I, Key::U})
    if (Input::GetKey(k)) return false;
  return GetJoystick();
}

// The template among `characters` whose object is named `name`, or null.
const wg::GameObject* LevelManager::HeroTemplate(const std::string& name) const {
  for (const std::string& t : characters)
    if (const wg::GameObject* hero = wg::Templates::Load(t); hero && hero->name == name) return hero;
  return nullptr;
}

void LevelManager::InitCharacter() {
  if (!IsActive) return;
  const std::string selected = Library::CurrentCharcter();
  const wg::GameObject* t = HeroTemplate(selected);
  // A hand-edited or stale profile may name a hero this game does not have: play the default.
  if (!t && selected != Library::kDefaultCharacter) {
    t = HeroTemplate(Library::kDefaultCharacter);
    wg::LogWarning("no hero named \"" + wg::Printable(selected) + "\": playing \"" + Library::kDefaultCharacter +
                   "\" instead");
  }
  if (!t) {
    wg::LogWarning("no hero template named \"" + wg::Printable(selected) + "\" in this level: no hero is spawned");
    return;
  }
  wg::GameObject* point = scene()->Find("Point (0)");
  wg::Vec2 at = point ? point->transform().Position() : wg::Vec2{0, 0};
  if (!point) wg::LogWarning("the level has no \"Point (0)\": the hero starts at the origin");
  // A revival before the first save point of this level returns here, not to the
  // save point of an earlier level.
  Library::Point = at;
  scene()->Instantiate(*t, at);
}

void LevelManager::CheckTouchLaunch() {
  if (Input::TouchCount() == 0) {
    IsTouch = false;
    return;
  }
  if (Input::GetTouch(0).phase != wg::TouchPhase::Began) return;
  if (!ctl || ctl->CurrentSpeed != 0 || !CheckPad() || IsTouch) return;
  IsTouch = true;
  // A panel under the finger takes the tap: nothing behind the lose screen or the pause menu.
  if (wg::UISystem::PointerOverUI(Input::PointerPosition())) return;
  if (wg::Camera* cam = wg::Camera::Main()) {
    wg::Vec2 world = cam->ScreenToWorldPoint(Input::PointerPosition());
    wg::RaycastHit2D hit = wg::Physics2D::Raycast(world, {0, -1}, 1.0f, static_cast<uint32_t>(LaunchMask));
    if (hit && hit.gameObject) hit.gameObject->SendOperation("ShowAds");
  }
}

}  // namespace wg
