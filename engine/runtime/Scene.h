#pragma once
// The running scene: its objects, the component lifecycle, timed sequences and the
// frame order. One scene runs at a time; a scene load replaces its objects.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/runtime/FramePassList.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/SceneSystem.h"
#include "engine/runtime/SequenceScheduler.h"

namespace wg {

class EngineContext;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;

  // The scene that is running (the most recently made one that still exists).
  static Scene* Current();
  // The engine context this scene was made in and runs on.
  EngineContext& Context() const { return context_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  // --- objects -------------------------------------------------------------------
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  // Adds a built tree. With `activate` its components get their creation and enable
  // calls now; a scene load adds every tree first and then calls ActivateAll.
  GameObject* AddRoot(std::unique_ptr<GameObject> root, bool activate = true);
  void ActivateAll();
  // Copies a template (whole tree, every field) named template name + "(Clone)".
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Vec2 position, float rotation = 0,
                          GameObject* parent = nullptr);
  // Deferred to the end of the frame; destroying twice is harmless.
  void Destroy(GameObject* go);
  void Destroy(GameObject* go, float delaySeconds);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* go);
  // Removes every object but the persistent ones, at once (a scene load).
  void Clear();

  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
  // Active objects only, in creation order.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Every object, depth first (inactive included); the callback returns false to stop.
  template <class F>
  void ForEachObject(F&& f) const;

  // --- frame -----------------------------------------------------------------------
  // One logic frame of `unscaledDt` real seconds: start pass, physics steps, update,
  // sequences, animation, late update, deferred destruction.
  void Frame(float unscaledDt);
  SequenceScheduler& Sequences() { return sequences_; }
  uint64_t ComponentCount() const { return all_.size(); }
  // Components the Update pass calls now (live, started, with an Update of their own).
  size_t UpdateListSize() const { return passes_[kUpdatePass].Size(); }

  template <class T>
  T& System();
  template <class T>
  T* FindSystem() const;

 private:
  friend class GameObject;
  friend class Component;

  void Register(GameObject* go);
  void ActivateTree(GameObject* go);
  void AwakeAndEnable(Component* c);
  void Disable(Component* c);
  void OnActiveChanged(GameObject* go, bool active);
  void StartPass();
  void FixedPass();
  void DestroyPass();
  void DestroyNow(GameObject* go);
  void Unlink(Component* c);
  // Lists or unlists `c` in each frame pass after its live or started state changed.
  void Relist(Component* c);
  template <class Hook>
  void RunPass(size_t pass, Hook hook);
  std::unique_ptr<GameObject> DetachRoot(GameObject* go);
  GameObject* Attach(std::unique_ptr<GameObject> go, GameObject* parent);
  template <class F>
  static bool Walk(GameObject* go, F& f);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  enum Pass : size_t { kFixedPass, kUpdatePass, kLatePass, kPassCount };
  std::vector<Component*> all_;       // creation order; null where destroyed
  FramePassList passes_[kPassCount];  // who has work in each frame pass
  uint64_t nextOrder_ = 0;
  std::vector<HandleBase> toStart_;
  std::vector<HandleBase> toDestroy_;
  std::vector<HandleBase> persistent_;
  std::vector<HandleBase> componentsToDestroy_;
  std::vector<std::pair<HandleBase, float>> timedDestroy_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
  SequenceScheduler sequences_;
  float fixedAccumulator_ = 0;
  bool compactAll_ = false;
  EngineContext& context_;
  Scene* previous_ = nullptr;
};

template <class F>
bool Scene::Walk(GameObject* go, F& f) {
  if (!f(go)) return false;
  for (size_t i = 0; i < go->children_.size(); ++i)
    if (!Walk(go->children_[i].get(), f)) return false;
  return true;
}

template <class F>
void Scene::ForEachObject(F&& f) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (!Walk(roots_[i].get(), f)) return;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  ForEachObject([&](GameObject* g) {
    if (!includeInactive && !g->ActiveInHierarchy()) return true;
    found = g->GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachObject([&](GameObject* g) {
    if (includeInactive || g->ActiveInHierarchy())
      for (T* t : g->GetComponents<T>()) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T& Scene::System() {
  if (T* t = FindSystem<T>()) return *t;
  systems_.emplace_back(std::type_index(typeid(T)), std::make_unique<T>(*this));
  return static_cast<T&>(*systems_.back().second);
}

template <class T>
T* Scene::FindSystem() const {
  for (auto& [type, sys] : systems_)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
  return nullptr;
}

}  // namespace wg
