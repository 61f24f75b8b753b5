/*
 * Loads object templates by name from JSON and keeps the built trees in a cache held by the
 * current engine context. LoadOrThrow builds and caches; Load wraps it and turns exceptions into
 * log lines. A missing or refused name is cached as null, so later requests get null without
 * reading the file again until Clear. Callers get raw pointers to trees the cache owns, so Clear
 * leaves those pointers dangling.
 */
#include "engine/assets/Templates.h"

#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/ObjectJson.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"

namespace wg {
namespace fs = std::filesystem;
namespace {

struct Cache {
  std::map<std::string, std::unique_ptr<GameObject>> loaded;  // null: refused before
  std::set<std::string> loading;                              // guards include cycles
};
Cache& C() { return EngineContext::Current().Get<Cache>(); }

std::unique_ptr<GameObject> LoadFile(const std::string& name) {
  const std::string relative = "templates/" + name + ".json";
  if (!AssetPaths::IsSafeName(relative)) throw AssetError(name, "", "is not a template name inside the assets folder");
  auto path = AssetPaths::Resolve(relative);
  if (!path) return nullptr;
  nlohmann::json j = ReadJsonFile(*path);
  JsonContext ctx;
  ctx.file = path->string();
  // A file without a name gets the last path part: "Effects/Tia dan" becomes "Tia dan".
  if (j.is_object() && !j.contains("name")) j["name"] = fs::path(name).filename().string();
  std::unique_ptr<GameObject> root = BuildObject(j, ctx, "");
  ResolveReferences(ctx, {root.get()}, false);
  return root;
}

}  // namespace

const GameObject* Templates::LoadOrThrow(const std::string& name) {
  if (name.empty()) return nullptr;
  Cache& c = C();
  if (auto it = c.loaded.find(name); it != c.loaded.end()) return it->second.get();
  // A name still in `loading` is being built further up the call stack. If A asks for B and B for
  // A, the inner A throws here, and the handlers below then cache null for B and A.
  if (c.loading.count(name)) throw AssetError(name, "", "includes itself");
  c.loading.insert(name);
  std::unique_ptr<GameObject> root;
  try {
    root = LoadFile(name);
  } catch (...) {
    c.loading.erase(name);
    c.loaded[name] = nullptr;
    throw;
  }
  c.loading.erase(name);
  return (c.loaded[name] = std::move(root)).get();
}

const GameObject* Templates::Load(const std::string& name) {
  if (name.empty()) return nullptr;
  Cache& c = C();
  // Answers a cached null before the warning below, so a missing template is reported once.
  if (auto it = c.loaded.find(name); it != c.loaded.end()) return it->second.get();
  try {
    const GameObject* t = LoadOrThrow(name);
    if (!t) LogWarning("no template named \"" + name + "\"");
    return t;
  } catch (const AssetError& e) {
    LogError(e.what());
    return nullptr;
  } catch (const std::exception& e) {
    LogError("template \"" + name + "\" refused: " + e.what());
    return nullptr;
  }
}

std::vector<std::string> Templates::AllNames() {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const fs::path& root : {AssetPaths::Generated(), AssetPaths::Source()}) {
    fs::path dir = root / "templates";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
      if (!e.is_regular_file() || e.path().extension() != ".json") continue;
      fs::path rel = fs::relative(e.path(), dir);
      std::string name = (rel.parent_path() / rel.stem()).generic_string();
      // The first root to hold a name wins; the same file below the second root adds nothing.
      if (seen.insert(name).second) out.push_back(name);
    }
  }
  return out;
}

void Templates::Clear() { C().loaded.clear(); }

}  // namespace wg
