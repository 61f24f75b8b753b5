#pragma once
// Base of every behaviour attached to a scene object.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/runtime/Field.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Operation.h"
#include "engine/runtime/Sequence.h"

namespace wg {

class GameObject;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;

// The per-frame calls a component type may have; the scene's passes visit only the
// components whose type overrides the call.
enum FrameHook : unsigned {
  kFixedUpdateHook = 1u << 0,
  kUpdateHook = 1u << 1,
  kLateUpdateHook = 1u << 2,
  kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  virtual const char* TypeName() const = 0;
  // Tuning fields by name: loading, overrides, copies and dumps.
  virtual void Fields(FieldList&) {}
  // Operations reachable by name: clip calls, buttons, delayed calls.
  virtual void Operations(OperationTable&) {}

  // After a template copy filled the fields: copy what is not a field (caches).
  virtual void OnCloned(const Component&) {}

  // Lifecycle, called by the scene in this order.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The frame hooks this type overrides (WG_COMPONENT works them out; without it, all).
  virtual unsigned FrameHooks() const { return kAllFrameHooks; }

  // Physics callbacks, delivered after the step; disabled components get them too.
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  Scene* scene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Timed sequences owned by this component. Starting one runs it to its first wait.
  SequenceHandle StartSequence(Sequence seq);
  void StopSequence(SequenceHandle& handle);
  void StopAllSequences();
  bool IsRunning(const SequenceHandle& handle) const;

  // Calls operation `op` after `seconds` of game time; cancelled if this component goes.
  void Invoke(const std::string& op, float seconds, OpArg arg = {});
  // Calls the named operation now; false when this component has none of that name.
  bool CallOperation(std::string_view op, const OpArg& arg = {});

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable called and not yet matched by OnDisable
  bool started_ = false;
  bool destroyed_ = false;
  uint8_t hooks_ = 0;   // FrameHooks(), read once when the scene takes the component
  uint8_t listed_ = 0;  // the frame passes this component is listed in now
  size_t sceneIndex_ = static_cast<size_t>(-1);
  uint64_t order_ = 0;  // creation order in the scene; the frame passes call in this order
};

// A member that only Component declares reads as Component's: that hook is not overridden.
template <class Member>
constexpr unsigned HookIf(unsigned hook) {
  return std::is_same_v<Member, void (Component::*)()> ? 0u : hook;
}
// A subclass without its own WG_COMPONENT may override more than T: it gets every hook.
inline unsigned FrameHooksOf(bool exactType, unsigned hooks) { return exactType ? hooks : kAllFrameHooks; }

}  // namespace wg

// Inside a component class: its registered type name.
#define WG_COMPONENT(T)                                                         \
 public:                                                                        \
  static constexpr const char* kTypeName = #T;                                  \
  const char* TypeName() const override { return kTypeName; }                  \
  unsigned FrameHooks() const override {                                        \
    return ::wg::FrameHooksOf(typeid(*this) == typeid(T),                       \
                              ::wg::HookIf<decltype(&T::FixedUpdate)>(::wg::kFixedUpdateHook) | \
                                  ::wg::HookIf<decltype(&T::Update)>(::wg::kUpdateHook) |       \
                                  ::wg::HookIf<decltype(&T::LateUpdate)>(::wg::kLateUpdateHook)); \
  }

// In the component's .cpp, at namespace scope where T is visible by its plain name.
#define WG_REGISTER_COMPONENT(T)                                       \
  [[maybe_unused]] static const bool wg_registered_##T =               \
      ::wg::ComponentRegistry::Register(#T, []() -> std::unique_ptr<::wg::Component> { \
        return std::make_unique<T>();                                  \
      })
