#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"

namespace wg {

void AnimatorSystem::Add(Animator* a) {
  if (a->stepOrder_ != 0) return;
  a->stepOrder_ = nextOrder_++;
  live_.Add(a, a->stepOrder_);
}

void AnimatorSystem::Remove(Animator* a) {
  if (a->stepOrder_ == 0) return;
  live_.Remove(a->stepOrder_);
  a->stepOrder_ = 0;
}

size_t AnimatorSystem::Count() const { return live_.Size(); }

void AnimatorSystem::AnimationStep(float dt) {
  live_.Compact();
  // Animators enabled by a clip call (or disabled and enabled again) start on the next frame.
  const uint64_t end = nextOrder_;
  live_.ForEach([&](Component* c) {
    auto* a = static_cast<Animator*>(c);
    if (a->stepOrder_ < end && a->IsActiveAndEnabled()) a->Step(a->unscaledTime ? Time::UnscaledDeltaTime() : dt);
  });
  live_.Compact();
}

void AnimatorSystem::SceneCleared() { live_.Compact(); }

}  // namespace wg
