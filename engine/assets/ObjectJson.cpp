/*
 * Turns JSON object descriptions into GameObject trees, and trees back into JSON for dumps.
 * Loading has two stages. First BuildObject, ApplyObject and ApplyChildren call one another down
 * the tree, and ApplyFields hands component keys to SetField, while references are queued in the
 * shared JsonContext. Then ResolveReferences turns the queued paths into handles, so code that
 * calls BuildObject directly must run it before relying on them. A slash-separated position such
 * as /objects/0/position travels with the values, so that an AssetError can say where the data was
 * wrong.
 */
#include "engine/assets/ObjectJson.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonNumbers.h"
#include "engine/assets/Templates.h"
#include "engine/runtime/Clone.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Layers.h"

namespace wg {
using json = nlohmann::json;

namespace {

// Being noreturn lets Integer and ToColor end with a call to this, with no return value after it.
[[noreturn]] void Fail(const JsonContext& ctx, const std::string& where, const std::string& what) {
  throw AssetError(ctx.file, where, what);
}

// Field numbers live far inside these bounds; anything past them is a slip in the file.
constexpr int kMaxInt = 1'000'000'000;

float Number(const json& v, const JsonContext& ctx, const std::string& where) {
  if (!v.is_number()) Fail(ctx, where, "expected a number");
  const std::optional<double> d = SaneNumber(v);
  if (!d) Fail(ctx, where, "expected a finite number between -1e9 and 1e9");
  // Narrowing to float rounds: 16777217 passes the range check but is stored as 16777216.
  return static_cast<float>(*d);
}

int Integer(const json& v, const JsonContext& ctx, const std::string& where) {
  if (const std::optional<int> i = IntIn(v, -kMaxInt, kMaxInt)) return *i;
  Fail(ctx, where, "expected an integer between -1e9 and 1e9");
}

Vec2 ToVec2(const json& v, const JsonContext& ctx, const std::string& where) {
  // A third element is accepted but not read here; for position, ApplyObject takes it as localZ.
  if (!v.is_array() || v.size() < 2 || v.size() > 3) Fail(ctx, where, "expected an [x, y] pair");
  return {Number(v[0], ctx, where + "/0"), Number(v[1], ctx, where + "/1")};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color ToColor(const json& v, const JsonContext& ctx, const std::string& where) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 1, so the form without alpha digits is opaque. Each step of the loop reads
      // two digits: "#FF8000" gives 255/255, 128/255 and 0/255, about 1, 0.5 and 0.
      float ch[4] = {1, 1, 1, 1};
      bool ok = true;
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) ok = false;
        else ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) return {ch[0], ch[1], ch[2], ch[3]};
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Array channels are stored as given, not divided by 255, so 1 here equals FF in the hex form.
    Color c{Number(v[0], ctx, where), Number(v[1], ctx, where), Number(v[2], ctx, where), 1};
    if (v.size() == 4) c.a = Number(v[3], ctx, where);
    return c;
  }
  Fail(ctx, where, "expected a colour [r, g, b, a] or \"#RRGGBBAA\"");
}

template <class T, class F>
std::vector<T> ToList(const json& v, const JsonContext& ctx, const std::string& where, F item) {
  if (!v.is_array()) Fail(ctx, where, "expected a list");
  std::vector<T> out;
  out.reserve(v.size());
  // The index is added to the position, so a bad third element of /a is reported at /a/2.
  for (size_t i = 0; i < v.size(); ++i) out.push_back(item(v[i], ctx, where + "/" + std::to_string(i)));
  return out;
}

std::string String(const json& v, const JsonContext& ctx, const std::string& where) {
  if (!v.is_string()) Fail(ctx, where, "expected a string");
  return v.get<std::string>();
}

// Empties the handle at once and queues the path, because the target may not be built yet. The
// queue keeps the handle's raw address, so the component that owns it must stay alive and in place
// until ResolveReferences has run. A null leaves the handle empty and queues nothing.
void Reference(const FieldRef& f, const json& v, JsonContext& ctx, const std::string& where) {
  auto* h = static_cast<HandleBase*>(f.ptr);
  h->Reset();
  if (v.is_null()) return;
  ctx.refs.push_back({h, nullptr, 0, f.pick, String(v, ctx, where), where});
}

int LayerValue(const json& v, const JsonContext& ctx, const std::string& where) {
  if (v.is_number()) {
    const std::optional<int> l = IntIn(v, 0, Layers::kCount - 1);
    if (!l) Fail(ctx, where, "expected a layer from 0 to 31");
    return *l;
  }
  int l = Layers::NameToLayer(String(v, ctx, where));
  // String has already checked the type by now, so this get cannot throw in the middle of building
  // the message.
  if (l < 0) Fail(ctx, where, "unknown layer \"" + v.get<std::string>() + "\"");
  return l;
}

const std::vector<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                              "scale", "z", "template", "components", "children"};

void CheckKeys(const json& j, const std::vector<std::string>& allowed, const JsonContext& ctx,
               const std::string& where) {
  // A misspelt key stops the load with its position instead of being silently ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
      Fail(ctx, where + "/" + it.key(), "unknown key");
}

Component* FindOrAddComponent(GameObject& go, const std::string& type, bool fromTemplate,
                              std::map<std::string, int>& usedPerType, const JsonContext& ctx,
                              const std::string& where) {
  // Counts the entries of this type so far. If the template has one component of a type and the
  // file lists two, the first entry gets 0 and edits the existing one; the second gets 1, finds no
  // match and falls through to create another.
  int wanted = usedPerType[type]++;
  if (fromTemplate) {
    // The n-th entry of a type in the file edits the n-th component of that type.
    int seen = 0;
    for (auto& c : go.Components()) {
      if (type != c->TypeName()) continue;
      if (seen == wanted) return c.get();
      ++seen;
    }
  }
  std::unique_ptr<Component> c = ComponentRegistry::Create(type);
  if (!c) Fail(ctx, where + "/type", "unknown component type \"" + type + "\"");
  return go.AddComponent(std::move(c));
}

void ApplyObject(GameObject& go, const json& j, JsonContext& ctx, const std::string& where, bool fromTemplate);

void ApplyChildren(GameObject& go, const json& list, JsonContext& ctx, const std::string& where, bool fromTemplate) {
  if (!list.is_array()) Fail(ctx, where, "expected a list of objects");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string w = where + "/" + std::to_string(i);
    const json& cj = list[i];
    if (!cj.is_object()) Fail(ctx, w, "expected an object");
    GameObject* existing = nullptr;
    // An entry edits an inherited child just when it names one and brings no template of its own;
    // otherwise a new child is built. Because the name is the key, a file cannot rename an
    // inherited child this way, and two entries with the same name edit the same child.
    if (fromTemplate && cj.contains("name") && cj["name"].is_string() && !cj.contains("template"))
      existing = go.Find(cj["name"].get<std::string>());
    // Find may return an object deeper in the tree, so the parent is compared to accept direct
    // children only.
    if (existing && existing->Parent() == &go) ApplyObject(*existing, cj, ctx, w, true);
    else go.AddChild(BuildObject(cj, ctx, w));
  }
}

// Applies the keys that are present and leaves the rest alone, which is how values from a template
// survive. With fromTemplate set, components and children are matched against those already on the
// object before new ones are added.
void ApplyObject(GameObject& go, const json& j, JsonContext& ctx, const std::string& where, bool fromTemplate) {
  CheckKeys(j, kObjectKeys, ctx, where);
  if (j.contains("name")) go.name = String(j["name"], ctx, where + "/name");
  if (j.contains("tag")) go.tag = String(j["tag"], ctx, where + "/tag");
  if (j.contains("layer")) go.layer = LayerValue(j["layer"], ctx, where + "/layer");
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) Fail(ctx, where + "/active", "expected a boolean");
    go.SetActive(j["active"].get<bool>());
  }
  Transform& t = go.transform();
  if (j.contains("position")) {
    const json& p = j["position"];
    t.localPosition = ToVec2(p, ctx, where + "/position");
    if (p.size() == 3) t.localZ = Number(p[2], ctx, where + "/position/2");
  }
  // Comes after position so that an explicit z wins: position [1, 2, 5] with z 7 ends with localZ
  // 7.
  if (j.contains("z")) t.localZ = Number(j["z"], ctx, where + "/z");
  if (j.contains("rotation")) t.localRotation = Number(j["rotation"], ctx, where + "/rotation");
  if (j.contains("scale")) t.localScale = ToVec2(j["scale"], ctx, where + "/scale");
  if (j.contains("components")) {
    const json& list = j["components"];
    if (!list.is_array()) Fail(ctx, where + "/components", "expected a list of components");
    // Starts afresh for each object, since the counts are positions within this one component
    // list.
    std::map<std::string, int> used;
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string w = where + "/components/" + std::to_string(i);
      const json& cj = list[i];
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        Fail(ctx, w, "expected a component with a \"type\"");
      Component* c = FindOrAddComponent(go, cj["type"].get<std::string>(), fromTemplate, used, ctx, w);
      // These two keys are handled in this loop, so ApplyFields has to skip them or it would
      // refuse them as unknown fields.
      ApplyFields(*c, cj, ctx, w, {"type", "enabled"});
      if (cj.contains("enabled")) {
        if (!cj["enabled"].is_boolean()) Fail(ctx, w + "/enabled", "expected a boolean");
        // By this point the entry's plain fields hold the values from the file, but its references
        // are still empty.
        c->SetEnabled(cj["enabled"].get<bool>());
      }
    }
  }
  if (j.contains("children")) ApplyChildren(go, j["children"], ctx, where + "/children", fromTemplate);
}

// With sceneRoots, the part before the first slash picks a root by name and the rest is looked up
// below it: "A/B/C" finds root A, then "B/C". If roots share a name, the first one is used.
// Without sceneRoots, paths start at the first root, and an empty path or "." means that root
// itself.
GameObject* ResolvePath(const std::string& path, const std::vector<GameObject*>& roots, bool sceneRoots) {
  if (roots.empty()) return nullptr;
  if (!sceneRoots) return path.empty() || path == "." ? roots.front() : roots.front()->Find(path);
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (GameObject* r : roots)
    if (r->name == first) return slash == std::string::npos ? r : r->Find(path.substr(slash + 1));
  return nullptr;
}

}  // namespace

json ReadJsonFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw AssetError(path.string(), "", "is not a file");
  // The size is checked before reading, so an oversized file is never loaded into memory. A failed
  // size query sets ec and is refused by the same test.
  if (std::filesystem::file_size(path, ec) > JsonLimits::kMaxFileBytes || ec)
    throw AssetError(path.string(), "", "is too large (the limit is 64 MB)");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError(path.string(), "", "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJsonText(text.str(), path.string());
}

json ParseJsonText(std::string_view text, const std::string& file) {
  // Depth has to be tested on the raw text, before a tree exists for recursive code to walk. With
  // a limit of 128, the 129th open bracket is refused.
  if (!DepthWithin(text, JsonLimits::kMaxDepth))
    throw AssetError(file, "", "nests lists and objects more than " + std::to_string(JsonLimits::kMaxDepth) + " deep");
  try {
    return json::parse(text);
  } catch (const json::exception& e) {  // parse_error, and out_of_range for a number like 1e400
    // Parser exceptions are turned into AssetError, so callers have one error type to catch and
    // the message names the file.
    throw AssetError(file, "", std::string("is not valid JSON (") + e.what() + ")");
  }
}

// Writes one JSON value through the field's untyped pointer. The cast relies on f.type matching
// the real type behind f.ptr; a mismatch would corrupt memory. Plain values are converted before
// the assignment, so a failed conversion leaves the old value in place. References are queued
// rather than set.
void SetField(const FieldRef& f, const json& v, JsonContext& ctx, const std::string& where) {
  switch (f.type) {
    case FieldType::Int: *static_cast<int*>(f.ptr) = Integer(v, ctx, where); break;
    case FieldType::Float: *static_cast<float*>(f.ptr) = Number(v, ctx, where); break;
    case FieldType::Bool:
      // Whole numbers count as booleans too, zero being false. A number written as 1.0 is a float
      // to the parser and is refused.
      if (v.is_boolean()) *static_cast<bool*>(f.ptr) = v.get<bool>();
      else if (v.is_number_integer()) *static_cast<bool*>(f.ptr) = v.get<std::int64_t>() != 0;
      else Fail(ctx, where, "expected a boolean");
      break;
    case FieldType::String: *static_cast<std::string*>(f.ptr) = String(v, ctx, where); break;
    case FieldType::Vec2: *static_cast<Vec2*>(f.ptr) = ToVec2(v, ctx, where); break;
    case FieldType::Vec3: {
      if (!v.is_array() || v.size() < 2 || v.size() > 3) Fail(ctx, where, "expected an [x, y, z] triple");
      // A pair is allowed and gets z = 0, even if the field held another z before.
      Vec3 r{Number(v[0], ctx, where), Number(v[1], ctx, where), v.size() == 3 ? Number(v[2], ctx, where) : 0.0f};
      *static_cast<Vec3*>(f.ptr) = r;
      break;
    }
    case FieldType::Color: *static_cast<Color*>(f.ptr) = ToColor(v, ctx, where); break;
    case FieldType::IntList: *static_cast<std::vector<int>*>(f.ptr) = ToList<int>(v, ctx, where, Integer); break;
    case FieldType::FloatList: *static_cast<std::vector<float>*>(f.ptr) = ToList<float>(v, ctx, where, Number); break;
    case FieldType::StringList:
      *static_cast<std::vector<std::string>*>(f.ptr) = ToList<std::string>(v, ctx, where, String);
      break;
    case FieldType::Vec2List: *static_cast<std::vector<Vec2>*>(f.ptr) = ToList<Vec2>(v, ctx, where, ToVec2); break;
    case FieldType::Object:
    case FieldType::ComponentRef: Reference(f, v, ctx, where); break;
    case FieldType::ObjectList: {
      if (!v.is_array()) Fail(ctx, where, "expected a list of object paths");
      auto* list = static_cast<std::vector<Handle<GameObject>>*>(f.ptr);
      // The list gets its full size first, because the queue stores the list and an index for each
      // path. ["A", null, "B"] makes three empty handles and queues indexes 0 and 2, so null keeps
      // its place.
      list->assign(v.size(), Handle<GameObject>());
      for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].is_null()) continue;
        ctx.refs.push_back({nullptr, list, i, nullptr, String(v[i], ctx, where + "/" + std::to_string(i)),
                            where + "/" + std::to_string(i)});
      }
      break;
    }
  }
}

// Asks the component for its field list, then looks up each JSON key in it. Fields the JSON does
// not mention keep their present values, be they defaults or values from a template. The default
// json type sorts its keys, so fields are set in key order, not in the order of the file.
void ApplyFields(Component& c, const json& j, JsonContext& ctx, const std::string& where,
                 const std::vector<std::string>& ignore) {
  FieldList fields;
  c.Fields(fields);
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(ignore.begin(), ignore.end(), it.key()) != ignore.end()) continue;
    const FieldRef* f = fields.Find(it.key());
    if (!f) Fail(ctx, where + "/" + it.key(), std::string("unknown field of ") + c.TypeName());
    SetField(*f, it.value(), ctx, where + "/" + it.key());
  }
}

// Returns a tree whose references are still waiting in ctx, with the caller as its owner. The
// object starts either as a copy of a template or as a bare one named "GameObject", and the keys
// in j are then laid over it.
std::unique_ptr<GameObject> BuildObject(const json& j, JsonContext& ctx, const std::string& where) {
  if (!j.is_object()) Fail(ctx, where, "expected an object");
  std::unique_ptr<GameObject> go;
  bool fromTemplate = false;
  if (j.contains("template")) {
    const std::string name = String(j["template"], ctx, where + "/template");
    const GameObject* t = Templates::LoadOrThrow(name);
    if (!t) Fail(ctx, where + "/template", "no template named \"" + name + "\"");
    // The edits that follow go to a copy, so the loaded template stays as it was for its next use.
    go = CloneTree(*t);
    fromTemplate = true;
  } else {
    go = std::make_unique<GameObject>("GameObject");
  }
  ApplyObject(*go, j, ctx, where, fromTemplate);
  return go;
}

// Builds all the objects before resolving anything, so the first may refer to the last. If an
// entry is bad, the exception leaves the objects built so far in out, with their references
// unresolved.
void BuildSceneObjects(const std::filesystem::path& file, std::vector<std::unique_ptr<GameObject>>& out) {
  json j = ReadJsonFile(file);
  JsonContext ctx;
  ctx.file = file.string();
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
    throw AssetError(ctx.file, "", "expected {\"objects\": [...]}");
  const json& objects = j["objects"];
  for (size_t i = 0; i < objects.size(); ++i)
    out.push_back(BuildObject(objects[i], ctx, "/objects/" + std::to_string(i)));
  std::vector<GameObject*> roots;
  // Takes in the whole of out, so objects that were there before the call can be targets as well.
  for (auto& o : out) roots.push_back(o.get());
  ResolveReferences(ctx, roots, true);
}

// Second stage of loading: run it once the trees are complete and before any component with a
// queued field is destroyed. An entry goes to a list slot if it has a list, to a component handle
// if it has a pick function, and otherwise to an object handle. A path that finds nothing is an
// error, unlike null, which was never queued.
void ResolveReferences(JsonContext& ctx, const std::vector<GameObject*>& roots, bool sceneRoots) {
  for (auto& r : ctx.refs) {
    GameObject* target = ResolvePath(r.path, roots, sceneRoots);
    if (!target) Fail(ctx, r.where, "no object at path \"" + r.path + "\"");
    if (r.list) {
      (*r.list)[r.listIndex] = Handle<GameObject>(target);
    } else if (r.pick) {
      // The path leads to an object; pick then finds the component on it that fits the field's
      // type.
      Component* c = r.pick(target);
      if (!c) Fail(ctx, r.where, "the object at \"" + r.path + "\" has no component of the expected type");
      *r.handle = HandleBase(c);
    } else {
      *r.handle = HandleBase(target);
    }
  }
  // The entries hold raw pointers into components, so none are kept once they have been used.
  ctx.refs.clear();
}

// --- dumps -----------------------------------------------------------------------

namespace {
json Vec2Json(Vec2 v) { return json::array({v.x, v.y}); }
// Writes a reference as the target's path, or null if the handle has no target. The component flag
// must match what the handle holds, because it decides the static_cast. A component is written as
// the path of its object, and as null if it is attached to none.
json RefJson(const HandleBase& h, bool component) {
  Tracked* t = h.GetTracked();
  if (!t) return nullptr;
  if (component) {
    auto* c = static_cast<Component*>(t);
    return c->gameObject() ? json(c->gameObject()->Path()) : json(nullptr);
  }
  return static_cast<GameObject*>(t)->Path();
}
}  // namespace

// The counterpart of SetField for dumps, with the same need for f.type to match the pointer.
// Vectors and colours become plain number arrays, so a colour set from a hex string comes out as
// four channels.
json FieldToJson(const FieldRef& f) {
  switch (f.type) {
    case FieldType::Int: return *static_cast<int*>(f.ptr);
    case FieldType::Float: return *static_cast<float*>(f.ptr);
    case FieldType::Bool: return *static_cast<bool*>(f.ptr);
    case FieldType::String: return *static_cast<std::string*>(f.ptr);
    case FieldType::Vec2: return Vec2Json(*static_cast<Vec2*>(f.ptr));
    case FieldType::Vec3: {
      auto v = *static_cast<Vec3*>(f.ptr);
      return json::array({v.x, v.y, v.z});
    }
    case FieldType::Color: {
      auto c = *static_cast<Color*>(f.ptr);
      return json::array({c.r, c.g, c.b, c.a});
    }
    case FieldType::IntList: return *static_cast<std::vector<int>*>(f.ptr);
    case FieldType::FloatList: return *static_cast<std::vector<float>*>(f.ptr);
    case FieldType::StringList: return *static_cast<std::vector<std::string>*>(f.ptr);
    case FieldType::Vec2List: {
      json a = json::array();
      for (auto& v : *static_cast<std::vector<Vec2>*>(f.ptr)) a.push_back(Vec2Json(v));
      return a;
    }
    case FieldType::Object: return RefJson(*static_cast<HandleBase*>(f.ptr), false);
    case FieldType::ComponentRef: return RefJson(*static_cast<HandleBase*>(f.ptr), true);
    case FieldType::ObjectList: {
      json a = json::array();
      for (auto& h : *static_cast<std::vector<Handle<GameObject>>*>(f.ptr)) a.push_back(RefJson(h, false));
      return a;
    }
  }
  return nullptr;
}

// Describes an object and, by recursion, its children. The layout differs from the one BuildObject
// reads: components are an object keyed by type name, not a list, and position comes from
// Position() while loading sets localPosition.
json ObjectToJson(const GameObject& go) {
  const Transform& t = go.transform();
  json o = {{"name", go.name},
            {"tag", go.tag},
            {"layer", Layers::LayerToName(go.layer)},
            {"active", go.ActiveSelf()},
            {"position", Vec2Json(t.Position())},
            {"scale", Vec2Json(t.localScale)}};
  json comps = json::object();
  for (auto& c : go.Components()) {
    FieldList fields(FieldPurpose::Dump);
    c->Fields(fields);
    json cj = json::object();
    // Written just for disabled components, so a missing key means enabled.
    if (!c->Enabled()) cj["enabled"] = false;
    for (const FieldRef& f : fields.Fields()) cj[f.name] = FieldToJson(f);
    std::string key = c->TypeName();
    // JSON keys must be unique, so repeated types get a number: three components of type T become
    // "T", "T#2" and "T#3". Without it, a later one would overwrite the earlier.
    for (int n = 2; comps.contains(key); ++n) key = std::string(c->TypeName()) + "#" + std::to_string(n);
    comps[key] = std::move(cj);
  }
  o["components"] = std::move(comps);
  json children = json::array();
  for (auto& ch : go.Children()) children.push_back(ObjectToJson(*ch));
  o["children"] = std::move(children);
  return o;
}

}  // namespace wg
