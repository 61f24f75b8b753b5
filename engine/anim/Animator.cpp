/*
 * Plays a controller's states on an object, turning the state machine's current clip and time into
 * a sprite frame, a colour and a scale. Step runs in a fixed order: take transitions, advance
 * time, deliver the clip calls in the covered stretch, leave any hub a call played, then pose.
 * Parameter setters only store values in the machine for it to read later. Clip calls run other
 * components' code, which may destroy, disable or redirect this animator, so the step goes on only
 * if FireEvents says it may. Enabling and disabling add it to and remove it from AnimatorSystem,
 * which drives Step.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimHash.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"

namespace wg {

WG_REGISTER_COMPONENT(Animator);

void Animator::Fields(FieldList& f) {
  f("controller", controller);
  f("speed", speed);
  f("unscaledTime", unscaledTime);
  // State name and time are derived, so only a dump lists them; any other purpose sees just the
  // three settings above.
  if (f.Purpose() != FieldPurpose::Dump) return;
  dumpState_ = std::string(CurrentStateName());
  dumpTime_ = NormalizedTime();
  f("state", dumpState_);
  f("normalizedTime", dumpTime_);
}

int Animator::StringToHash(std::string_view stateName) { return AnimStateHash(stateName); }

// --- lifecycle -------------------------------------------------------------------

// The system lists plain pointers: one that goes without being disabled first leaves it.
Animator::~Animator() {
  if (stepOrder_ == 0) return;
  if (Scene* s = scene())
    if (auto* sys = s->FindSystem<AnimatorSystem>()) sys->Remove(this);
}

void Animator::Awake() {
  // A controller installed before Awake wins over the name in `controller`.
  if (!controller.empty() && !Controller()) machine_.SetController(AnimatorController::Load(controller));
  ApplyPose();
}

void Animator::OnEnable() {
  if (Scene* s = scene()) s->System<AnimatorSystem>().Add(this);
  ApplyPose();
}

void Animator::OnDisable() {
  if (Scene* s = scene())
    if (auto* sys = s->FindSystem<AnimatorSystem>()) sys->Remove(this);
  // Reactivated, it starts over from the default state.
  machine_.Reset();
}

// --- controller ------------------------------------------------------------------

void Animator::SetController(const std::string& controllerName) {
  if (controllerName.empty()) {
    controller.clear();
    SetController(std::shared_ptr<const AnimatorController>());
    return;
  }
  auto c = AnimatorController::Load(controllerName);
  if (!c) return;  // already logged; keep playing what we have
  // The name changes only after a successful load, so a refused name leaves both it and the
  // playing state as they were.
  controller = controllerName;
  SetController(std::move(c));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  // Compared by pointer, so the same shared controller keeps its state and parameters. This
  // overload leaves the `controller` name untouched.
  if (c.get() == machine_.Controller()) return;
  machine_.SetController(std::move(c));
  ApplyPose();
}

// --- states ----------------------------------------------------------------------

void Animator::WarnMissingState(std::string_view what) {
  // Each distinct text is logged once per animator; a quoted name and a hash count as separate
  // texts.
  if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
  warned_.emplace_back(what);
  const AnimatorController* c = Controller();
  LogWarning("Animator on '" + gameObject()->name + "': controller " + (c ? c->name : std::string("(none)")) +
             " has no state " + std::string(what));
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const AnimatorController* c = Controller();
  const int s = c ? c->FindState(stateName) : -1;
  if (s < 0) {
    std::string quoted(1, '"');
    quoted.append(stateName);
    quoted.push_back('"');
    return WarnMissingState(quoted);
  }
  const double t = normalizedTime;
  const uint32_t before = machine_.Epoch();
  // The machine takes a pointer so that null can mean "no time given". The epoch moves only when a
  // state is entered, so continuing the playing state does not pose again.
  machine_.Play(s, normalizedTime == kContinue ? nullptr : &t);
  if (machine_.Epoch() != before) ApplyPose();
}

void Animator::Play(int shortNameHash, float normalizedTime) {
  const AnimatorController* c = Controller();
  const int s = c ? c->FindStateByHash(shortNameHash) : -1;
  if (s < 0) return WarnMissingState("with hash " + std::to_string(shortNameHash));
  // Going through the name is unambiguous: the JSON reader refuses two states with the same hash,
  // and state names are object keys.
  Play(c->states[static_cast<size_t>(s)].name, normalizedTime);
}

// The view points into the controller's own string, so copy it if it must outlive a controller
// swap.
std::string_view Animator::CurrentStateName() const {
  const AnimState* s = machine_.CurrentState();
  return s ? std::string_view(s->name) : std::string_view();
}

bool Animator::IsInState(std::string_view stateName) const {
  const AnimState* s = machine_.CurrentState();
  return s && s->name == stateName;
}

int Animator::CurrentStateHash() const {
  const AnimState* s = machine_.CurrentState();
  return s ? s->hash : 0;
}

float Animator::NormalizedTime() const { return static_cast<float>(machine_.NormalizedTime()); }

bool Animator::HasState(std::string_view stateName) const {
  return Controller() && Controller()->FindState(stateName) >= 0;
}

// --- parameters ------------------------------------------------------------------

void Animator::SetFloat(std::string_view name, float value) {
  // A negative index stands for an unknown name or another type, and must be caught before Value,
  // which indexes without a check.
  const int p = machine_.Parameter(name, AnimParamType::Float);
  if (p >= 0) machine_.Value(p).f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
  const int p = machine_.Parameter(name, AnimParamType::Int);
  if (p >= 0) machine_.Value(p).i = value;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int p = machine_.Parameter(name, AnimParamType::Bool);
  if (p >= 0) machine_.Value(p).b = value;
}

void Animator::SetTrigger(std::string_view name) {
  const int p = machine_.Parameter(name, AnimParamType::Trigger);
  // Triggers share the `b` slot with bools; the type passed to Parameter is what keeps SetBool
  // away from them.
  if (p >= 0) machine_.Value(p).b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int p = machine_.Parameter(name, AnimParamType::Trigger);
  if (p >= 0) machine_.Value(p).b = false;
}

float Animator::GetFloat(std::string_view name) const {
  const int p = machine_.Parameter(name, AnimParamType::Float);
  return p >= 0 ? machine_.Value(p).f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  const int p = machine_.Parameter(name, AnimParamType::Int);
  return p >= 0 ? machine_.Value(p).i : 0;
}

bool Animator::GetBool(std::string_view name) const {
  int p = machine_.Parameter(name, AnimParamType::Bool);
  // A trigger can be read as a bool too, though SetBool cannot write it.
  if (p < 0) p = machine_.Parameter(name, AnimParamType::Trigger);
  return p >= 0 && machine_.Value(p).b;
}

bool Animator::HasParameter(std::string_view name) const {
  return Controller() && Controller()->FindParameter(name) >= 0;
}

// --- stepping --------------------------------------------------------------------

float Animator::EffectiveSpeed() const { return std::max(0.0f, speed) * machine_.StateSpeed(); }

void Animator::Step(float dt) {
  if (!Controller()) return;
  // Transitions come before time moves, so parameters set since the last step act now and a newly
  // entered state gets this step's whole delta.
  machine_.TakeTransitions();
  const double delta = static_cast<double>(dt) * EffectiveSpeed();
  // A negative speed parameter can make the product negative, and Advance needs at least 0. With
  // dt 0.05, speed 2 and a state rate of 0.5, delta is 0.05.
  const AnimWindow w = machine_.Advance(delta > 0 ? delta : 0);
  // A frozen step covers no time and so fires no calls. After false, `this` may no longer exist,
  // so no member may be touched.
  if (w.to > w.from && !FireEvents(w)) return;
  machine_.ResolveHub();
  ApplyPose();
}

// Returns false when this animator is gone or stopped by a call; then nothing more is touched.
bool Animator::FireEvents(const AnimWindow& w) {
  const AnimClip* clip = machine_.CurrentClip();
  if (!clip || clip->events.empty()) return true;
  GameObject* go = gameObject();
  if (go->IsDestroyed()) return false;
  // The callee may swap the controller: keep this one (and its event names) alive.
  std::shared_ptr<const AnimatorController> keep = machine_.SharedController();
  std::vector<AnimEventHit> hits;
  // The buffer moves to a local so the loop survives the destruction of this animator; swapping it
  // back at the end keeps its capacity for the next step.
  hits.swap(hits_);
  hits.clear();
  clip->CollectEvents(w.from, w.to, w.inclusive, machine_.Looping(), hits);
  const uint32_t epoch = machine_.Epoch();
  Handle<Animator> self(this);
  bool alive = true;
  for (const AnimEventHit& h : hits) {
    go->SendOperation(h.event->call, h.event->arg);
    // This check must come first after the call, because the lines below read members.
    if (!self) return false;
    if (go->IsDestroyed() || !IsActiveAndEnabled()) alive = false;
    // A new epoch means the call entered another state, so the remaining hits belong to a clip
    // that is no longer playing.
    if (!alive || machine_.Epoch() != epoch) break;
    // With hits at 0.1 and 0.3 in one step, a call at 0.1 that sets speed to 0 holds time at 0.1,
    // and the hit at 0.3 is not delivered.
    if (EffectiveSpeed() <= 0) {  // frozen at this call's pose
      machine_.HoldAt(h.time);
      break;
    }
  }
  hits_.swap(hits);
  return alive;
}

SpriteRenderer* Animator::Sprite() {
  // A failed search stores null, so the next pose searches again and finds a renderer added later.
  if (SpriteRenderer* s = sprite_.Get()) return s;
  GameObject* go = gameObject();
  SpriteRenderer* s = go->GetComponent<SpriteRenderer>();
  if (!s)
    if (GameObject* child = go->Find("Sprites")) s = child->GetComponent<SpriteRenderer>();
  sprite_ = s;
  return s;
}

void Animator::ApplyPose() {
  const AnimClip* clip = machine_.CurrentClip();
  if (!clip || !gameObject()) return;
  const double local = clip->LocalTime(machine_.StateTime(), machine_.Looping());
  // Clips with only scale keys or calls need no renderer, so none is searched for. A property
  // without a track keeps its present value.
  SpriteRenderer* sr = (clip->frames.empty() && clip->color.empty()) ? nullptr : Sprite();
  if (sr && !clip->frames.empty()) {
    const AnimFrame& f = clip->frames[static_cast<size_t>(clip->FrameAt(local))];
    if (sr->atlas != f.atlas) sr->atlas = f.atlas;
    if (sr->frame != f.name) sr->frame = f.name;
  }
  const float lt = static_cast<float>(local);
  if (sr && !clip->color.empty()) sr->color = SampleKeys(clip->color, lt);
  if (!clip->scale.empty()) transform().localScale = SampleKeys(clip->scale, lt);
}

}  // namespace wg
