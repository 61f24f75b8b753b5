#pragma once
// Object trees from JSON (templates and scenes) and back (state dumps).
//
//   {"name": "Hero", "tag": "Player", "layer": "Player", "active": true,
//    "position": [0, 0], "rotation": 0, "scale": [1, 1],
//    "template": "Effects/Tia dan",            (optional: start from a copy of a template)
//    "components": [{"type": "Controller", "enabled": true, "Speed": 10}],
//    "children": [ ...same shape... ]}
//
// Component keys are the names each component lists in Fields(). Object references are
// slash paths from the file's root object ("" is the root itself); in a scene file the
// first part names a root object.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/runtime/Field.h"

namespace wg {

class GameObject;
class Component;

struct JsonContext {
  std::string file;  // for messages
  // Object references found while building, resolved once the whole tree exists.
  struct PendingRef {
    HandleBase* handle;                  // a single reference (Object or ComponentRef)
    std::vector<Handle<GameObject>>* list = nullptr;
    size_t listIndex = 0;
    Component* (*pick)(GameObject*) = nullptr;
    std::string path;
    std::string where;
  };
  std::vector<PendingRef> refs;
};

// Builds one object tree. Throws AssetError on bad data.
std::unique_ptr<GameObject> BuildObject(const nlohmann::json& j, JsonContext& ctx, const std::string& where);
// Resolves the references gathered in `ctx` against `roots` (the first is the root of a
// template; in a scene the first path part picks the root by name). Throws AssetError.
void ResolveReferences(JsonContext& ctx, const std::vector<GameObject*>& roots, bool sceneRoots);

// Appends the objects of a scene file ({"objects": [...]}) to `out`; their references
// resolve against every root in `out`. Throws AssetError.
void BuildSceneObjects(const std::filesystem::path& file, std::vector<std::unique_ptr<GameObject>>& out);

// Applies {"Field": value, ...} to a component's fields. `keys` outside its list are
// refused unless `ignore` names them.
void ApplyFields(Component& c, const nlohmann::json& j, JsonContext& ctx, const std::string& where,
                 const std::vector<std::string>& ignore);
// Sets one field from a JSON value; throws AssetError naming `where` on a type mismatch.
void SetField(const FieldRef& f, const nlohmann::json& v, JsonContext& ctx, const std::string& where);

// Reads a JSON file; throws AssetError with the parser's message, or when the file is too
// large or nested too deep for the readers (JsonLimits).
nlohmann::json ReadJsonFile(const std::filesystem::path& path);
nlohmann::json ParseJsonText(std::string_view text, const std::string& file);

// Field values as JSON, for dumps.
nlohmann::json FieldToJson(const FieldRef& f);
nlohmann::json ObjectToJson(const GameObject& go);

}  // namespace wg
