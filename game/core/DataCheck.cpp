/*
 * Validates JSON values and turns each fault into an AssetError that carries the file and the path
 * given in where. Object, Array and Member hand back references into the caller's JSON, so it must
 * outlive them, while the other readers return copies. FolderStamp is separate: it tells a cache
 * when the assets folders have moved.
 */
#include "game/core/DataCheck.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/JsonNumbers.h"

namespace wg {

using nlohmann::json;

namespace {
// The messages in Name and Point spell out 120 and 1000 as text, so change them together with
// these limits.
constexpr size_t kMaxName = 120;
// Numbers a point may hold: far beyond any offset an effect is placed at.
constexpr double kMaxOffset = 1000;

bool IsPrintable(const std::string& s) {
  // The cast keeps bytes of 0x80 and above, as in UTF-8 names, from counting as negative where
  // char is signed.
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
}
}  // namespace

void DataCheck::Fail(const std::string& where, const std::string& what) const {
  throw wg::AssetError(file_, where, what);
}

const json& DataCheck::Object(const json& v, const std::string& where) const {
  if (!v.is_object()) Fail(where, "expected an object");
  return v;
}

const json& DataCheck::Array(const json& v, const std::string& where) const {
  if (!v.is_array()) Fail(where, "expected a list");
  return v;
}

const json& DataCheck::Member(const json& object, const char* key, const std::string& where) const {
  auto it = object.find(key);
  // A value that is not an object has no members either, so it fails here too. Fail does not
  // return, so the iterator below is valid.
  if (it == object.end()) Fail(where, std::string("needs \"") + key + "\"");
  return *it;
}

std::string DataCheck::Name(const json& v, const std::string& where) const {
  if (!v.is_string()) Fail(where, "expected a name (a string)");
  const std::string s = v.get<std::string>();
  if (s.empty() || s.size() > kMaxName || !IsPrintable(s))
    Fail(where, "expected a name of 1 to 120 printable characters");
  if (!wg::AssetPaths::IsSafeName(s)) Fail(where, "\"" + s + "\" would leave the assets folder");
  return s;
}

std::vector<std::string> DataCheck::Names(const json& v, const std::string& where) const {
  std::vector<std::string> out;
  // Array runs before the first index, so a non-list fails at once. Element 2 of "/a" is reported
  // as "/a/2".
  for (size_t i = 0; i < Array(v, where).size(); ++i) out.push_back(Name(v[i], where + "/" + std::to_string(i)));
  return out;
}

int DataCheck::Int(const json& v, const std::string& where, int lo, int hi) const {
  const std::optional<int> i = wg::IntIn(v, lo, hi);
  if (!i) Fail(where, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return *i;
}

wg::Vec2 DataCheck::Point(const json& v, const std::string& where) const {
  if (!v.is_array() || v.size() != 2) Fail(where, "expected a point [x, y]");
  const std::optional<float> x = wg::FloatIn(v[0], -kMaxOffset, kMaxOffset);
  const std::optional<float> y = wg::FloatIn(v[1], -kMaxOffset, kMaxOffset);
  if (!x || !y) Fail(where, "expected a point [x, y] of numbers within 1000");
  return {*x, *y};
}

void DataCheck::OnlyKeys(const json& object, std::initializer_list<const char*> allowed,
                         const std::string& where) const {
  // Iterator keys exist only for objects, so check with Object first. Absent keys go unnoticed
  // here; Member catches those.
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (!key.empty() && key[0] == '_') continue;
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
      Fail(where, "has an unknown key \"" + key + "\"");
  }
}

bool FolderStamp::Changed() {
  // read_ makes the first call report a change even if both paths are empty. Each change is
  // reported once, so every cache needs its own stamp.
  if (read_ && source_ == wg::AssetPaths::Source() && generated_ == wg::AssetPaths::Generated()) return false;
  read_ = true;
  source_ = wg::AssetPaths::Source();
  generated_ = wg::AssetPaths::Generated();
  return true;
}

}  // namespace wg
