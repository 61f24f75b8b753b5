#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"

namespace wg {

void AnimatorSystem::Add(Animator* a) {
  for (const Handle<Animator>& h : animators_)
    if (h.Get() == a) return;
  animators_.emplace_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
  for (Handle<Animator>& h : animators_)
    if (h.Get() == a) h.Reset();
}

size_t AnimatorSystem::Count() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(),
                                           [](const Handle<Animator>& h) { return h.Get() != nullptr; }));
}

void AnimatorSystem::Compact() {
  std::erase_if(animators_, [](const Handle<Animator>& h) { return h.Get() == nullptr; });
}

void AnimatorSystem::AnimationStep(float dt) {
  Compact();
  // Animators enabled by a clip call start on the next frame.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].Get();
    if (a && a->IsActiveAndEnabled()) a->Step(a->unscaledTime ? Time::UnscaledDeltaTime() : dt);
  }
  Compact();
}

void AnimatorSystem::SceneCleared() { Compact(); }

}  // namespace wg
