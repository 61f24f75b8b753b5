/*
 * Owns the object trees and takes their components from creation to destruction. Roots enter
 * through AddRoot, where Register gives each component a slot in all_ and an order number, and
 * ActivateTree wakes it and queues its Start. Relist keeps the pass lists matched to each
 * component's live and started state, and RunPass calls the hooks from those lists. Destroy calls
 * only queue handles; DestroyPass does the removal late in Frame, after the hooks have run.
 */
#include "engine/runtime/Scene.h"

#include <algorithm>

#include "engine/runtime/Clone.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Time.h"

namespace wg {
namespace {
// Eight steps of 1/60 s cover about 0.133 s of game time; a longer frame loses the rest.
constexpr int kMaxFixedStepsPerFrame = 8;
// Indexed by Pass, so the order must stay fixed, update, late.
constexpr unsigned kPassHooks[] = {kFixedUpdateHook, kUpdateHook, kLateUpdateHook};
}  // namespace

Scene::Scene() : context_(EngineContext::Current()), previous_(context_.RunningScene()) {
  context_.SetRunningScene(this);
}

Scene::~Scene() {
  // Forgetting the persistent objects first makes the Clear below remove every root. Systems go
  // last, because Clear still calls them and components may use them while being destroyed.
  persistent_.clear();
  Clear();
  sequences_.Clear();
  systems_.clear();
  if (context_.RunningScene() == this) context_.SetRunningScene(previous_);
}

Scene* Scene::Current() { return EngineContext::Current().RunningScene(); }

// --- objects ---------------------------------------------------------------------

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
  return Attach(std::make_unique<GameObject>(name), parent);
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root, bool activate) {
  GameObject* raw = root.get();
  raw->parent_ = nullptr;
  roots_.push_back(std::move(root));
  raw->RefreshActive(true);
  Register(raw);
  if (activate) ActivateTree(raw);
  return raw;
}

GameObject* Scene::Attach(std::unique_ptr<GameObject> go, GameObject* parent) {
  if (parent) return parent->AddChild(std::move(go));
  return AddRoot(std::move(go), true);
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* go) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == go; });
  // An object that is not a root gives null and changes nothing.
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  roots_.erase(it);
  return out;
}

void Scene::ActivateAll() {
  // Roots added by an Awake call are activated by AddRoot itself, so the count is taken
  // beforehand. The second bound covers roots that leave during the loop.
  const size_t n = roots_.size();
  for (size_t i = 0; i < n && i < roots_.size(); ++i) ActivateTree(roots_[i].get());
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
  std::unique_ptr<GameObject> copy = CloneTree(original);
  copy->name = original.name + "(Clone)";
  return Attach(std::move(copy), parent);
}

GameObject* Scene::Instantiate(const GameObject& original, Vec2 position, float rotation,
                               GameObject* parent) {
  std::unique_ptr<GameObject> copy = CloneTree(original);
  copy->name = original.name + "(Clone)";
  GameObject* raw = copy.get();
  // Placed before its creation calls run, so they see where it stands.
  raw->parent_ = parent;
  // The temporary parent is needed to turn world values into local ones: under an unrotated,
  // unscaled parent at (10, 0), world (12, 0) is stored as local (2, 0).
  raw->transform().SetPosition(position);
  raw->transform().SetRotation(rotation);
  raw->parent_ = nullptr;
  return Attach(std::move(copy), parent);
}

void Scene::Register(GameObject* go) {
  go->scene_ = this;
  for (auto& c : go->components_) {
    // A component that already has a slot keeps it and its order number, so registering a tree
    // again adds only the new ones.
    if (c->sceneIndex_ != static_cast<size_t>(-1)) continue;
    c->sceneIndex_ = all_.size();
    // Order numbers are not reused and survive compaction, unlike sceneIndex_, so the pass lists
    // use them as keys.
    c->order_ = nextOrder_++;
    c->hooks_ = static_cast<uint8_t>(c->FrameHooks() & kAllFrameHooks);
    all_.push_back(c.get());
  }
  for (auto& ch : go->children_) Register(ch.get());
}

void Scene::Unlink(Component* c) {
  if (c->sceneIndex_ < all_.size() && all_[c->sceneIndex_] == c) {
    // Nulled rather than erased, so the other components' sceneIndex_ values stay right until
    // DestroyPass compacts the list.
    all_[c->sceneIndex_] = nullptr;
    compactAll_ = true;
  }
  c->sceneIndex_ = static_cast<size_t>(-1);
  for (size_t p = 0; p < kPassCount; ++p)
    if (c->listed_ & kPassHooks[p]) passes_[p].Remove(c->order_);
  c->listed_ = 0;
}

void Scene::Relist(Component* c) {
  if (c->sceneIndex_ == static_cast<size_t>(-1)) return;
  const unsigned want = c->live_ && c->started_ ? c->hooks_ : 0u;
  for (size_t p = 0; p < kPassCount; ++p) {
    const unsigned hook = kPassHooks[p];
    // The XOR leaves the bit set only where the wanted and listed states differ, so calling this
    // twice neither adds nor removes twice.
    if (((want ^ c->listed_) & hook) == 0) continue;
    if (want & hook) passes_[p].Add(c, c->order_);
    else passes_[p].Remove(c->order_);
  }
  c->listed_ = static_cast<uint8_t>(want);
}

template <class Hook>
void Scene::RunPass(size_t pass, Hook hook) {
  passes_[pass].ForEach([&](Component* c) {
    // Checked again here because a hook that ran earlier in this pass may have disabled this
    // component.
    if (c->live_ && c->started_) hook(c);
  });
}

void Scene::ActivateTree(GameObject* go) {
  // Awake or OnEnable may destroy or deactivate this object. The handle is tested before each use
  // of go, and the loops go by index because the lists may grow.
  HandleBase self(go);
  for (size_t i = 0; i < go->components_.size(); ++i) {
    if (!self.GetTracked() || !go->activeInHierarchy_) return;
    AwakeAndEnable(go->components_[i].get());
  }
  for (size_t i = 0; i < go->children_.size(); ++i) {
    if (!self.GetTracked() || !go->activeInHierarchy_) return;
    GameObject* ch = go->children_[i].get();
    if (ch->activeInHierarchy_) ActivateTree(ch);
  }
}

void Scene::AwakeAndEnable(Component* c) {
  if (c->destroyed_) return;
  // Awake runs once, even for a component that is disabled; OnEnable also needs it enabled on an
  // active object. That is tested after Awake, which may change either.
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  if (c->enabled_ && !c->live_ && c->owner_->activeInHierarchy_) {
    // Set before OnEnable, so a nested call cannot enable the component a second time.
    c->live_ = true;
    Relist(c);
    c->OnEnable();
    if (!c->started_) toStart_.push_back(HandleBase(c));
  }
}

void Scene::Disable(Component* c) {
  if (!c->live_) return;
  // Cleared before OnDisable for the same reason: a nested Disable returns at once.
  c->live_ = false;
  Relist(c);
  c->OnDisable();
}

void Scene::OnActiveChanged(GameObject* go, bool active) {
  if (active) {
    ActivateTree(go);
    return;
  }
  for (auto& c : go->components_) {
    Disable(c.get());
    // Only sequences started with stopOnDeactivate end here; the others keep running while the
    // object is inactive.
    sequences_.StopAll(c.get(), true);
  }
  for (size_t i = 0; i < go->children_.size(); ++i) OnActiveChanged(go->children_[i].get(), false);
}

void Scene::Destroy(GameObject* go) {
  if (!go || go->destroyed_) return;
  // The flag makes later Destroy calls on this object return early, so it is queued once.
  go->destroyed_ = true;
  toDestroy_.push_back(HandleBase(go));
}

void Scene::Destroy(GameObject* go, float delaySeconds) {
  if (!go || go->destroyed_) return;
  if (delaySeconds <= 0) return Destroy(go);
  // The object is not marked destroyed yet, so an immediate Destroy can still overtake the timer.
  timedDestroy_.emplace_back(HandleBase(go), delaySeconds);
}

void Scene::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  c->destroyed_ = true;
  componentsToDestroy_.push_back(HandleBase(c));
}

void Scene::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // Clear compares the persistent handles with roots only, so a child must become a root to be
  // kept.
  if (go->parent_) go->SetParent(nullptr);
  persistent_.push_back(HandleBase(go));
}

void Scene::DestroyNow(GameObject* go) {
  go->destroyed_ = true;
  // Two walks, so that every component in the tree has been disabled before the first OnDestroy
  // runs.
  auto disable = [this](GameObject* g) {
    for (auto& c : g->components_) Disable(c.get());
    return true;
  };
  Walk(go, disable);
  auto destroy = [](GameObject* g) {
    for (auto& c : g->components_)
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
      }
    return true;
  };
  Walk(go, destroy);
  // Ownership is taken out of the parent's or scene's list first, so the tree is no longer
  // reachable from there when it is freed.
  std::unique_ptr<GameObject> owned = go->parent_ ? go->parent_->DetachChild(go) : DetachRoot(go);
  owned.reset();
}

void Scene::Clear() {
  // Goes backwards and checks the index again, since an OnDestroy call may remove other roots too.
  for (size_t i = roots_.size(); i-- > 0;) {
    if (i >= roots_.size()) continue;
    GameObject* r = roots_[i].get();
    bool keep = std::any_of(persistent_.begin(), persistent_.end(),
                            [&](const HandleBase& h) { return h.GetTracked() == r; });
    if (!keep) DestroyNow(r);
  }
  toStart_.clear();
  toDestroy_.clear();
  timedDestroy_.clear();
  componentsToDestroy_.clear();
  for (auto& [t, sys] : systems_) sys->SceneCleared();
}

// --- finding ---------------------------------------------------------------------

GameObject* Scene::Find(std::string_view name) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject* g) {
    if (g->activeInHierarchy_ && g->name == name) found = g;
    // Returning false ends the walk, so the first match in depth-first order wins.
    return found == nullptr;
  });
  return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject* g) {
    if (g->activeInHierarchy_ && g->tag == tag) found = g;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject* g) {
    if (g->activeInHierarchy_ && g->tag == tag) out.push_back(g);
    return true;
  });
  return out;
}

// --- frame -----------------------------------------------------------------------

void Scene::StartPass() {
  // Repeats until nothing is queued, so components enabled by a Start call are started in this
  // same pass. Swapping the batch out lets those calls push to toStart_ during the loop.
  while (!toStart_.empty()) {
    std::vector<HandleBase> batch;
    batch.swap(toStart_);
    for (auto& h : batch) {
      auto* c = static_cast<Component*>(h.GetTracked());
      // A component disabled before its start is dropped here; enabling it again queues it again,
      // as started_ is still false.
      if (!c || !c->live_ || c->started_) continue;
      c->started_ = true;
      Relist(c);
      c->Start();
    }
  }
}

void Scene::FixedPass() {
  fixedAccumulator_ += Time::DeltaTime();
  int steps = 0;
  // A frame of 0.04 s from an empty accumulator runs two steps and carries about 0.0067 s over. At
  // time scale 0 nothing is added and no step runs.
  while (fixedAccumulator_ + Time::kEpsilon >= Time::kFixedStep) {
    fixedAccumulator_ -= Time::kFixedStep;
    if (++steps > kMaxFixedStepsPerFrame) {  // never spiral: drop what is left
      fixedAccumulator_ = 0;
      break;
    }
    RunPass(kFixedPass, [](Component* c) { c->FixedUpdate(); });
    // Looped by index because a call may create a system through System and grow the vector.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->FixedStep(Time::kFixedStep);
  }
  // The slack in the loop test can let a step start slightly early and leave a tiny negative rest.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Scene::DestroyPass() {
  for (size_t i = 0; i < timedDestroy_.size();) {
    auto& [h, left] = timedDestroy_[i];
    // The current frame's time counts too: a delay of 0.05 s asked for in Update ends in the third
    // DestroyPass at 1/60 s a frame.
    left -= Time::DeltaTime();
    if (left <= Time::kEpsilon || !h.GetTracked()) {
      // Joins toDestroy_, which is emptied further down in this same pass; a null target is
      // ignored.
      Destroy(static_cast<GameObject*>(h.GetTracked()));
      timedDestroy_.erase(timedDestroy_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // OnDestroy may queue more components, so batches are taken until none are left.
  while (!componentsToDestroy_.empty()) {
    std::vector<HandleBase> batch;
    batch.swap(componentsToDestroy_);
    for (auto& h : batch) {
      auto* c = static_cast<Component*>(h.GetTracked());
      if (!c) continue;
      Disable(c);
      if (c->awoken_) c->OnDestroy();
      auto& list = c->owner_->components_;
      // Erasing the owning pointer frees the component, so c must not be used after this.
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                 list.end());
    }
  }
  while (!toDestroy_.empty()) {
    std::vector<HandleBase> batch;
    batch.swap(toDestroy_);
    for (auto& h : batch)
      if (auto* go = static_cast<GameObject*>(h.GetTracked())) DestroyNow(go);
  }
  if (compactAll_) {
    all_.erase(std::remove(all_.begin(), all_.end(), nullptr), all_.end());
    // Slots have moved and Unlink relies on them: in [a, null, b], b goes from 2 to 1.
    for (size_t i = 0; i < all_.size(); ++i) all_[i]->sceneIndex_ = i;
    compactAll_ = false;
  }
  for (auto& pass : passes_) pass.Compact();
}

void Scene::Frame(float unscaledDt) {
  // Comes first because the passes below read this frame's delta time.
  Time::BeginFrame(unscaledDt);
  StartPass();
  FixedPass();
  RunPass(kUpdatePass, [](Component* c) { c->Update(); });
  sequences_.ResumeAll();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->AnimationStep(Time::DeltaTime());
  RunPass(kLatePass, [](Component* c) { c->LateUpdate(); });
  DestroyPass();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->EndFrame();
  // Counts the frame last, so a wait begun anywhere above cannot end before the next frame.
  Time::EndFrame();
}

}  // namespace wg
