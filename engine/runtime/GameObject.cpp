/*
 * Keeps the object tree, the cached active flags and the scene's view of both in step. Ownership
 * moves as unique_ptr between a parent's child list and the scene's roots, and the parent pointer
 * is updated with each move. After a move or a switch, RefreshActive recomputes the flags down the
 * subtree, and only then is the scene told, so its callbacks read current values. Objects without
 * a scene go through the same steps but trigger no callbacks.
 */
#include "engine/runtime/GameObject.h"

#include <algorithm>

#include "engine/runtime/Scene.h"

namespace wg {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {}

GameObject::~GameObject() {
  // Children first, then own components, while this object is still whole.
  while (!children_.empty()) children_.pop_back();
  while (!components_.empty()) components_.pop_back();
}

void GameObject::RefreshActive(bool parentActive) {
  activeInHierarchy_ = activeSelf_ && parentActive;
  for (auto& c : children_) c->RefreshActive(activeInHierarchy_);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent the switch changes only activeSelf_, and comparing with the old value
  // keeps the scene from being told of it.
  bool before = activeInHierarchy_;
  // A root counts as having an active parent.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
  if (scene_ && before != activeInHierarchy_) scene_->OnActiveChanged(this, activeInHierarchy_);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    // The first child with the name is taken and there is no going back: if two children are
    // called A and only the second has B, "A/B" finds nothing.
    for (auto& c : cur->children_)
      if (c->name == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // An empty path never leaves this object and gives nullptr, not the object itself.
  return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->SetSceneRecursive(s);
}

bool GameObject::IsDescendantOf(const GameObject* other) const {
  for (const GameObject* g = parent_; g; g = g->parent_)
    if (g == other) return true;
  return false;
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name : name;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // Ownership is moved out before the erase, which would otherwise destroy the child.
  std::unique_ptr<GameObject> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  // The flags come first because the activation test below reads them.
  raw->RefreshActive(activeInHierarchy_);
  if (scene_) {
    scene_->Register(raw);
    if (raw->activeInHierarchy_) scene_->ActivateTree(raw);
  } else {
    raw->SetSceneRecursive(nullptr);
  }
  return raw;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  // Refuses the present parent, the object itself and its own descendants; the last two would make
  // a cycle that owns itself.
  if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) return;
  // Read while the old parent is still linked, since it is put back under the new one below.
  Affine world = transform_.LocalToWorld();
  std::unique_ptr<GameObject> self;
  if (parent_) self = parent_->DetachChild(this);
  else if (scene_) self = scene_->DetachRoot(this);
  // Nothing held this object in a list, as with a template that has no parent, so there is no
  // ownership to move.
  if (!self) return;
  bool before = activeInHierarchy_;
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else if (scene_) {
    parent_ = nullptr;
    scene_->roots_.push_back(std::move(self));
  }
  // Set after parent_ changes, so the local values are worked out against the new parent.
  if (worldPositionStays) transform_.SetWorldMatrix(world);
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
  if (scene_ && before != activeInHierarchy_) scene_->OnActiveChanged(this, activeInHierarchy_);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner is set before the scene hears of the component, so code run on awakening can reach
  // its object.
  raw->owner_ = this;
  components_.push_back(std::move(c));
  if (scene_) {
    scene_->Register(this);
    if (activeInHierarchy_) scene_->AwakeAndEnable(raw);
  }
  return raw;
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
  for (auto& c : components_)
    if (typeName == c->TypeName()) return c.get();
  return nullptr;
}

bool GameObject::SendOperation(std::string_view op, const OpArg& arg) {
  bool found = false;
  // An operation may destroy this object. The handle then reads as empty and the loop stops before
  // touching a member again.
  HandleBase self(this);
  // Goes by index, since an operation may add a component and make the vector reallocate, which
  // would invalidate iterators.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->Enabled()) continue;
    found |= c->CallOperation(op, arg);
    if (!self.GetTracked()) break;
  }
  return found;
}

}  // namespace wg
