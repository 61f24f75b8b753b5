/*
 * Copies an object tree in two passes. CopyObject builds the new objects and components and
 * records each original with its copy in a map; RemapReferences then walks the finished copy and
 * redirects its handles through that map. The second pass must wait for the whole tree, because a
 * field may refer to an object that is copied later.
 */
#include "engine/runtime/Clone.h"

#include <unordered_map>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"

namespace wg {
namespace {

using CopyMap = std::unordered_map<const Tracked*, Tracked*>;

std::unique_ptr<GameObject> CopyObject(const GameObject& src, CopyMap& map) {
  auto dst = std::make_unique<GameObject>(src.name);
  dst->tag = src.tag;
  dst->layer = src.layer;
  dst->SetActive(src.ActiveSelf());
  const Transform& st = src.transform();
  Transform& dt = dst->transform();
  dt.localPosition = st.localPosition;
  dt.localZ = st.localZ;
  dt.localRotation = st.localRotation;
  dt.localScale = st.localScale;
  map[&src] = dst.get();
  for (auto& c : src.Components()) {
    std::unique_ptr<Component> nc = ComponentRegistry::Create(c->TypeName());
    if (!nc) {
      LogError(std::string("cannot copy component ") + c->TypeName() + ": type not registered");
      continue;
    }
    FieldList from, to;
    c->Fields(from);
    nc->Fields(to);
    // Fields are paired by position, so both instances have to list them in the same order; a pair
    // whose types differ is skipped by CopyFieldValue.
    for (size_t i = 0; i < from.Fields().size() && i < to.Fields().size(); ++i)
      CopyFieldValue(from.Fields()[i], to.Fields()[i]);
    nc->SetEnabled(c->Enabled());
    Component* raw = dst->AddComponent(std::move(nc));
    // Runs once the fields are filled and the component is attached, but before remapping: object
    // and component handles still point where the original's do.
    raw->OnCloned(*c);
    map[c.get()] = raw;
  }
  for (auto& ch : src.Children()) dst->AddChild(CopyObject(*ch, map));
  return dst;
}

template <class H>
void Remap(H& handle, const CopyMap& map) {
  auto it = map.find(handle.GetTracked());
  // A target outside the copied tree is not in the map, so its handle stays as copied.
  if (it != map.end()) handle = H(static_cast<decltype(handle.Get())>(it->second));
}

// Works on the base handle because the field list does not keep the component's concrete type.
void RemapComponent(HandleBase& handle, const CopyMap& map) {
  auto it = map.find(handle.GetTracked());
  if (it != map.end()) handle = HandleBase(it->second);
}

void RemapReferences(GameObject& go, const CopyMap& map) {
  for (auto& c : go.Components()) {
    FieldList fields;
    c->Fields(fields);
    for (const FieldRef& f : fields.Fields()) {
      if (f.type == FieldType::Object) {
        Remap(*static_cast<Handle<GameObject>*>(f.ptr), map);
      } else if (f.type == FieldType::ObjectList) {
        for (auto& h : *static_cast<std::vector<Handle<GameObject>>*>(f.ptr)) Remap(h, map);
      } else if (f.type == FieldType::ComponentRef) {
        RemapComponent(*static_cast<HandleBase*>(f.ptr), map);
      }
    }
  }
  for (auto& ch : go.Children()) RemapReferences(*ch, map);
}

}  // namespace

std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
  CopyMap map;
  std::unique_ptr<GameObject> copy = CopyObject(original, map);
  RemapReferences(*copy, map);
  return copy;
}

}  // namespace wg
