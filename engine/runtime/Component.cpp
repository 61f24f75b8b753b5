/*
 * Ties a component to the scene its owner is in. Enabling, timed sequences and delayed calls are
 * handed to that scene, found through the owner each time; without one, SetEnabled only stores the
 * flag and nothing is started.
 */
#include "engine/runtime/Component.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"

namespace wg {

Component::~Component() {
  if (Scene* s = scene()) {
    s->sequences_.StopAll(this, false);
    s->Unlink(this);
  }
}

Transform& Component::transform() const { return owner_->transform(); }

Scene* Component::scene() const { return owner_ ? owner_->GetScene() : nullptr; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Scene* s = scene();
  // The flag is already stored, so a change made under an inactive object is kept without a call
  // to the scene. A non-null scene also proves that owner_ is set.
  if (!s || !owner_->ActiveInHierarchy()) return;
  if (enabled) s->AwakeAndEnable(this);
  else s->Disable(this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

SequenceHandle Component::StartSequence(Sequence seq) {
  Scene* s = scene();
  if (!s || !owner_->ActiveInHierarchy()) {
    LogWarning(std::string("a timed sequence of ") + TypeName() + " on '" +
               (owner_ ? owner_->name : std::string("?")) + "' was not started: the object is inactive");
    return {};
  }
  return s->sequences_.Start(this, std::move(seq), true);
}

void Component::StopSequence(SequenceHandle& handle) {
  if (Scene* s = scene()) s->sequences_.Stop(handle);
}

void Component::StopAllSequences() {
  if (Scene* s = scene()) s->sequences_.StopAll(this, false);
}

bool Component::IsRunning(const SequenceHandle& handle) const {
  Scene* s = scene();
  return s && s->sequences_.IsRunning(handle);
}

namespace {
// The parameters are taken by value so that they live in the coroutine across the wait. The
// component is looked up through its handle only afterwards, since it may be gone by then.
Sequence InvokeAfter(HandleBase self, std::string op, float seconds, OpArg arg) {
  co_await Wait(seconds);
  if (auto* c = static_cast<Component*>(self.GetTracked())) c->CallOperation(op, arg);
}
}  // namespace

void Component::Invoke(const std::string& op, float seconds, OpArg arg) {
  Scene* s = scene();
  if (!s) return;
  s->sequences_.Start(this, InvokeAfter(HandleBase(this), op, seconds, std::move(arg)), false);
}

bool Component::CallOperation(std::string_view op, const OpArg& arg) {
  // The table carries the wanted name and argument through the component's own Operations list and
  // remembers whether an entry matched.
  OperationTable table(op, arg);
  Operations(table);
  return table.Found();
}

}  // namespace wg
