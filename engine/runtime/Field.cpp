/*
 * Describes, finds and copies fields through their type tag and untyped pointer. The tag alone
 * decides which C++ type the pointer is cast to, so the two must agree; FieldList sets both
 * together. A new FieldType needs a case in both switches here.
 */
#include "engine/runtime/Field.h"

#include <cstring>

namespace wg {

const char* FieldTypeName(FieldType t) {
  switch (t) {
    case FieldType::Int: return "an integer";
    case FieldType::Float: return "a number";
    case FieldType::Bool: return "a boolean";
    case FieldType::String: return "a string";
    case FieldType::Vec2: return "an [x, y] pair";
    case FieldType::Vec3: return "an [x, y, z] triple";
    case FieldType::Color: return "a colour [r, g, b, a] or \"#RRGGBBAA\"";
    case FieldType::IntList: return "a list of integers";
    case FieldType::FloatList: return "a list of numbers";
    case FieldType::StringList: return "a list of strings";
    case FieldType::Vec2List: return "a list of [x, y] pairs";
    case FieldType::Object: return "an object path or null";
    case FieldType::ObjectList: return "a list of object paths";
    case FieldType::ComponentRef: return "an object path or null";
  }
  // Reached only for a value outside the enumerators above.
  return "a value";
}

// Compares text, not pointers, and returns the first match if a name is listed twice. The result
// points into this list's vector, so adding another field may invalidate it.
const FieldRef* FieldList::Find(const std::string& name) const {
  for (const auto& f : fields_)
    if (name == f.name) return &f;
  return nullptr;
}

template <class T>
static void CopyAs(const FieldRef& a, const FieldRef& b) {
  *static_cast<T*>(b.ptr) = *static_cast<const T*>(a.ptr);
}

void CopyFieldValue(const FieldRef& from, const FieldRef& to) {
  // Differing types leave the target untouched, with no conversion: an Int is not copied into a
  // Float.
  if (from.type != to.type) return;
  switch (from.type) {
    // Enum fields come through here too, since FieldList lists them as Int after checking their
    // size.
    case FieldType::Int: CopyAs<int>(from, to); break;
    case FieldType::Float: CopyAs<float>(from, to); break;
    case FieldType::Bool: CopyAs<bool>(from, to); break;
    case FieldType::String: CopyAs<std::string>(from, to); break;
    case FieldType::Vec2: CopyAs<Vec2>(from, to); break;
    case FieldType::Vec3: CopyAs<Vec3>(from, to); break;
    case FieldType::Color: CopyAs<Color>(from, to); break;
    case FieldType::IntList: CopyAs<std::vector<int>>(from, to); break;
    case FieldType::FloatList: CopyAs<std::vector<float>>(from, to); break;
    case FieldType::StringList: CopyAs<std::vector<std::string>>(from, to); break;
    case FieldType::Vec2List: CopyAs<std::vector<Vec2>>(from, to); break;
    case FieldType::Object: CopyAs<Handle<GameObject>>(from, to); break;
    case FieldType::ObjectList: CopyAs<std::vector<Handle<GameObject>>>(from, to); break;
    // The pointer was stored as a HandleBase*, so the copy goes through that base whatever
    // component type the handle names.
    case FieldType::ComponentRef: CopyAs<HandleBase>(from, to); break;
  }
}

}  // namespace wg
