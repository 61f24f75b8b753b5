/*
 * Fills the gravity and the two layer tables from JSON. Load finds and reads the file, LoadText
 * resets the state and parses, and Apply checks each section as it writes it. Bad content is
 * thrown as LoadError or a JSON exception, and LoadText turns both into a log line, a second reset
 * and false. Every table change goes through SetLayerContact, which keeps the tables symmetric.
 */
#include "engine/physics/PhysicsSettings.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetPaths.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Log.h"

namespace wg {
using json = nlohmann::json;

namespace {

struct LoadError {
  std::string what;
};

// A name's position in the list is its layer number, so order matters and an empty string can hold
// a place.
std::vector<std::string> ReadLayers(const json& j) {
  if (!j.is_array() || j.size() > 32) throw LoadError{"\"layers\" must be a list of at most 32 names"};
  std::vector<std::string> names;
  for (auto& n : j) {
    if (!n.is_string()) throw LoadError{"\"layers\" holds a value that is not a string"};
    names.push_back(n.get<std::string>());
  }
  return names;
}

// A layer index, or -1 for "*" (every layer).
int LayerIndex(const json& n, const std::vector<std::string>& names) {
  if (!n.is_string()) throw LoadError{"a layer pair holds a value that is not a name"};
  std::string s = n.get<std::string>();
  if (s == "*") return -1;
  // Empty names never match, and of two equal names the lower index wins.
  for (size_t i = 0; i < names.size(); ++i)
    if (!s.empty() && names[i] == s) return static_cast<int>(i);
  throw LoadError{"unknown layer \"" + s + "\""};
}

// The wildcard covers all 32 layers, including those without a name.
void ForLayers(int l, const std::function<void(int)>& f) {
  if (l >= 0) return f(l);
  for (int i = 0; i < 32; ++i) f(i);
}

void ApplyPairs(const json& j, const char* key, const std::vector<std::string>& names, LayerContact c) {
  if (!j.contains(key)) return;
  const json& list = j[key];
  if (!list.is_array()) throw LoadError{std::string("\"") + key + "\" must be a list of [layer, layer] pairs"};
  for (auto& pair : list) {
    if (!pair.is_array() || pair.size() != 2)
      throw LoadError{std::string("\"") + key + "\" holds an entry that is not a [layer, layer] pair"};
    int a = LayerIndex(pair[0], names), b = LayerIndex(pair[1], names);
    // Wildcards expand on both sides: ["*", "*"] makes 32 x 32 calls, and a named layer with "*"
    // makes 32, its own layer among them.
    ForLayers(a, [&](int la) { ForLayers(b, [&](int lb) { PhysicsSettings::SetLayerContact(la, lb, c); }); });
  }
}

void Apply(const json& j) {
  if (!j.is_object()) throw LoadError{"expected an object"};
  if (!j.contains("layers")) throw LoadError{"\"layers\" is missing"};
  std::vector<std::string> names = ReadLayers(j["layers"]);
  if (j.contains("gravity")) {
    const json& g = j["gravity"];
    if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number())
      throw LoadError{"\"gravity\" must be an [x, y] pair"};
    PhysicsSettings::SetGravity({g[0].get<float>(), g[1].get<float>()});
  }
  // Weaker first, so a pair listed in both ends up never meeting.
  ApplyPairs(j, "passThrough", names, LayerContact::TriggersOnly);
  ApplyPairs(j, "ignore", names, LayerContact::None);
  // Reached only once every section has passed, so a rejected file does not change the layer
  // names.
  Layers::SetNames(names);
}

}  // namespace

PhysicsSettings::State::State() {
  for (int i = 0; i < 32; ++i) solidMask[i] = triggerMask[i] = ~0u;
}

void PhysicsSettings::Reset() { S() = State{}; }

// Row x holds the layers x may meet, so both directions are written: layers 3 and 5 use bit 5 of
// row 3 and bit 3 of row 5. TriggersOnly clears the solid bit and sets the trigger bit. Invalid
// layers are ignored.
void PhysicsSettings::SetLayerContact(int a, int b, LayerContact c) {
  if (!Valid(a) || !Valid(b)) return;
  auto set = [](uint32_t* masks, int x, int y, bool on) {
    if (on) masks[x] |= 1u << y;
    else masks[x] &= ~(1u << y);
  };
  for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
    set(S().solidMask, x, y, c == LayerContact::Full);
    set(S().triggerMask, x, y, c != LayerContact::None);
  }
}

LayerContact PhysicsSettings::GetLayerContact(int a, int b) {
  // Full sets both bits, so the solid table has to be asked first.
  if (Meet(a, b, false)) return LayerContact::Full;
  return Meet(a, b, true) ? LayerContact::TriggersOnly : LayerContact::None;
}

bool PhysicsSettings::LoadText(const std::string& text, const std::string& where) {
  // Apply changes only what the text lists; without this, entries from an earlier load would
  // remain.
  Reset();
  try {
    Apply(json::parse(text));
    return true;
  } catch (const json::exception& e) {
    LogError(where + ": " + e.what());
  } catch (const LoadError& e) {
    LogError(where + ": " + e.what);
  }
  // Apply may have set gravity or some pairs before it failed, and this drops them.
  Reset();
  return false;
}

bool PhysicsSettings::Load() {
  auto path = AssetPaths::Resolve(kFile);
  if (!path) {
    Reset();
    LogError(std::string(kFile) + " not found; every layer meets every other");
    return false;
  }
  std::ifstream in(*path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), path->string());
}

}  // namespace wg
