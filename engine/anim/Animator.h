#pragma once
// Plays an animation state machine on its object: sets the atlas frame of its own sprite
// renderer (or of the child "Sprites"), and delivers clip calls to its object's enabled
// components. Advanced by AnimatorSystem after timed sequences resume, on game time.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimStateMachine.h"
#include "engine/runtime/Component.h"

namespace wg {

class SpriteRenderer;

class Animator : public Component {
  WG_COMPONENT(Animator)
 public:
  // Play(name) with no time continues a state that is already playing.
  static constexpr float kContinue = -std::numeric_limits<float>::infinity();

  std::string controller;  // name under assets/anim/, "Heroes/AscKairo"
  float speed = 1;         // playback speed; 0 freezes the clip and its calls
  bool unscaledTime = false;  // plays on real time: menus that open while the game is paused

  ~Animator() override;

  void Fields(FieldList& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static int StringToHash(std::string_view stateName);

  // Enters a state at a normalised time; unknown names are warned about once and ignored.
  void Play(std::string_view stateName, float normalizedTime = kContinue);
  void Play(int shortNameHash, float normalizedTime = kContinue);

  // A parameter that is missing or of another type is left alone (getters give 0 / false).
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Empty when no controller is set.
  std::string_view CurrentStateName() const;
  bool IsInState(std::string_view stateName) const;
  int CurrentStateHash() const;  // 0 when no controller is set
  float NormalizedTime() const;  // past 1 once a clip that does not loop has ended
  bool HasState(std::string_view stateName) const;

  // Swaps the controller: the new one starts in its default state with default parameters.
  // Setting the controller that is already playing changes nothing.
  void SetController(const std::string& controllerName);
  void SetController(std::shared_ptr<const AnimatorController> c);
  const AnimatorController* Controller() const { return machine_.Controller(); }

  // One animation step of `dt` seconds of game time (AnimatorSystem calls it).
  void Step(float dt);

 private:
  friend class AnimatorSystem;

  float EffectiveSpeed() const;
  bool FireEvents(const AnimWindow& w);
  void ApplyPose();
  SpriteRenderer* Sprite();
  void WarnMissingState(std::string_view what);

  AnimStateMachine machine_;
  Handle<SpriteRenderer> sprite_;
  std::vector<std::string> warned_;
  std::vector<AnimEventHit> hits_;
  std::string dumpState_;
  float dumpTime_ = 0;
  uint64_t stepOrder_ = 0;  // place in AnimatorSystem's list; 0 while not listed
};

}  // namespace wg
