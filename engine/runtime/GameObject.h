/*
 * Owns a tree of objects through unique_ptr lists, with plain back pointers to parent and scene
 * that the moving calls maintain. The typed lookups test each component with KindCast, so a base
 * class or an interface can be asked for as well as a concrete type. Downward searches go depth
 * first, an object's own components before its children's, and upward ones follow the parent
 * pointers. Bodies that need the complete class, including those for Component and FieldList,
 * stand after it.
 */
#pragma once
// A scene object: name, tag, layer, active flag, transform, ordered children and
// components in authoring order. Objects outside a scene are templates.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/KindCast.h"
#include "engine/runtime/Transform.h"

namespace wg {

class Scene;

// The Tracked base gives each object a slot for handles and bars copying, so the `this` handed to
// transform_ stays right for the object's whole life.
class GameObject : public Tracked {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  // The cached result of this object's own flag and those of all its ancestors; ActiveSelf can be
  // true while this is false.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  Scene* GetScene() const { return scene_; }
  bool IsTemplate() const { return scene_ == nullptr; }
  bool IsDestroyed() const { return destroyed_; }

  // Hierarchy.
  GameObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  // Gives nullptr past the end. The index shifts when an earlier sibling is detached.
  GameObject* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  // Slash-separated path of child names below this object; inactive children count.
  GameObject* Find(std::string_view path) const;
  // Moves this object under `parent` (nullptr: to the scene's roots), keeping the world
  // transform unless asked not to.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // Takes ownership and appends the child last; it must not be null. The returned pointer is
  // borrowed. In a scene, an active child is activated before this returns.
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  // Hands ownership to the caller, so dropping the result destroys the child. Gives nullptr if
  // `child` is not directly below this object.
  std::unique_ptr<GameObject> DetachChild(GameObject* child);
  // An object is not its own descendant.
  bool IsDescendantOf(const GameObject* other) const;
  std::string Path() const;

  // Components.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // On an active object in a scene, AwakeAndEnable runs before this returns, so values the caller
  // sets on the result come after it.
  Component* AddComponent(std::unique_ptr<Component> c);
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
  }
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponentByName(std::string_view typeName) const;

  // Calls a named operation on every enabled component that has it (clip calls).
  bool SendOperation(std::string_view op, const OpArg& arg = {});

 private:
  friend class Scene;
  void RefreshActive(bool parentActive);
  void SetSceneRecursive(Scene* s);

  Transform transform_;
  // Not owned; null for a root, a template's top object or a detached child.
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  // The only owner of each child, so erasing an entry destroys the subtree below it.
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  // Must be refreshed through RefreshActive whenever activeSelf_ or the parent changes, or the
  // lookups below skip the wrong objects.
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
};

// With several matches, the one added first wins.
template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = KindCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = KindCast<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // Nothing below an inactive object can be active, so the whole subtree is skipped. Templates are
  // searched regardless, since they have no scene to be active in.
  if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& ch : children_)
    if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  // The same rule as in GetComponentInChildren, applied again at each level of the recursion.
  if (!includeInactive && !activeInHierarchy_ && scene_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (auto& ch : children_)
    for (T* t : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

// Starts with this object itself and takes the nearest match, whether or not the objects on the
// way are active.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  // A component not yet added to an object has no owner and finds nothing.
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

template <class T>
Component* FieldList::PickComponent(GameObject* go) {
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace wg
