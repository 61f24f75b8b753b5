#pragma once
// Each component lists its tuning fields once, by name. The same list serves template
// loading, overrides from level data, copying and state dumps.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/Math.h"

namespace wg {

class Component;
class GameObject;

enum class FieldType {
  Int, Float, Bool, String, Vec2, Vec3, Color,
  IntList, FloatList, StringList, Vec2List,
  Object, ObjectList, ComponentRef,
};

const char* FieldTypeName(FieldType t);

struct FieldRef {
  const char* name;
  FieldType type;
  void* ptr;
  // For ComponentRef: picks the referenced component type on an object.
  Component* (*pick)(GameObject*) = nullptr;
};

// Why a list is being made: a dump may add read-only values (a body's velocity).
enum class FieldPurpose { Edit, Dump };

class FieldList {
 public:
  explicit FieldList(FieldPurpose purpose = FieldPurpose::Edit) : purpose_(purpose) {}
  FieldPurpose Purpose() const { return purpose_; }

  void operator()(const char* n, int& v) { Add(n, FieldType::Int, &v); }
  void operator()(const char* n, float& v) { Add(n, FieldType::Float, &v); }
  void operator()(const char* n, bool& v) { Add(n, FieldType::Bool, &v); }
  void operator()(const char* n, std::string& v) { Add(n, FieldType::String, &v); }
  void operator()(const char* n, Vec2& v) { Add(n, FieldType::Vec2, &v); }
  void operator()(const char* n, Vec3& v) { Add(n, FieldType::Vec3, &v); }
  void operator()(const char* n, Color& v) { Add(n, FieldType::Color, &v); }
  void operator()(const char* n, std::vector<int>& v) { Add(n, FieldType::IntList, &v); }
  void operator()(const char* n, std::vector<float>& v) { Add(n, FieldType::FloatList, &v); }
  void operator()(const char* n, std::vector<std::string>& v) { Add(n, FieldType::StringList, &v); }
  void operator()(const char* n, std::vector<Vec2>& v) { Add(n, FieldType::Vec2List, &v); }
  void operator()(const char* n, Handle<GameObject>& v) { Add(n, FieldType::Object, &v); }
  void operator()(const char* n, std::vector<Handle<GameObject>>& v) { Add(n, FieldType::ObjectList, &v); }

  // Enums with an int underlying type are stored as their integer value.
  template <class E>
    requires std::is_enum_v<E>
  void operator()(const char* n, E& v) {
    static_assert(sizeof(E) == sizeof(int));
    Add(n, FieldType::Int, &v);
  }

  // A reference to a component of type T on some object.
  template <class T>
    requires std::is_base_of_v<Component, T>
  void operator()(const char* n, Handle<T>& v) {
    fields_.push_back({n, FieldType::ComponentRef, static_cast<HandleBase*>(&v), &PickComponent<T>});
  }

  const std::vector<FieldRef>& Fields() const { return fields_; }
  const FieldRef* Find(const std::string& name) const;

 private:
  template <class T>
  static Component* PickComponent(GameObject* go);

  void Add(const char* n, FieldType t, void* p) { fields_.push_back({n, t, p}); }
  std::vector<FieldRef> fields_;
  FieldPurpose purpose_;
};

// Copies the value of one field into another of the same type. Object and component
// references are copied as they are; the caller remaps them for template copies.
void CopyFieldValue(const FieldRef& from, const FieldRef& to);

}  // namespace wg
