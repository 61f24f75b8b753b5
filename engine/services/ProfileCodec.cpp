/*
 * Turns the store's typed values into JSON text and back. Encoding wraps each value in a
 * one-member object named after its type; decoding checks the root, then each entry, then the
 * number's range, and passes the first failure up as false with a reason in why. Neither direction
 * keeps state, and decoded values reach the caller only after the last entry has passed.
 */
#include "engine/services/ProfileCodec.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace wg {

namespace {

using nlohmann::json;

// The member name keeps the type: int 1 becomes {"int": 1} and float 1 becomes {"float": 1.0}.
json EncodeValue(const PreferenceStore::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return {{"int", *i}};
  if (auto* f = std::get_if<float>(&v)) return {{"float", *f}};
  return {{"string", std::get<std::string>(v)}};
}

// The unsigned case comes first because a number above the int64_t range would wrap if read as
// signed: 18446744073709551615 would turn into -1 and pass the range check. Here it is refused, as
// is 2147483648, one past the largest 32-bit int.
bool DecodeInt(const json& j, PreferenceStore::Value& out) {
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (!j.is_number_integer()) return false;
  auto i = j.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(i);
  return true;
}

bool DecodeFloat(const json& j, PreferenceStore::Value& out) {
  // A whole number is accepted too, so {"float": 1} loads as 1.0f.
  if (!j.is_number()) return false;
  auto f = static_cast<float>(j.get<double>());
  if (!std::isfinite(f)) return false;
  out = f;
  return true;
}

bool DecodeValue(const json& j, PreferenceStore::Value& out) {
  // Exactly one member is required, which also makes begin() below valid to read.
  if (!j.is_object() || j.size() != 1) return false;
  auto only = j.begin();
  const std::string& type = only.key();
  const json& raw = only.value();
  if (type == "int") return DecodeInt(raw, out);
  if (type == "float") return DecodeFloat(raw, out);
  if (type != "string" || !raw.is_string()) return false;
  out = raw.get<std::string>();
  return true;
}

bool DecodeValues(const json& values, PreferenceStore::Values& out, std::string& why) {
  for (const auto& [key, entry] : values.items()) {
    PreferenceStore::Value v;
    if (!DecodeValue(entry, v)) {
      why = "value of \"" + key + "\" is not {\"int\"|\"float\"|\"string\": value}";
      return false;
    }
    out.emplace(key, std::move(v));
  }
  return true;
}

}  // namespace

std::string EncodeProfile(const PreferenceStore::Values& values) {
  json vals = json::object();
  for (const auto& [key, v] : values) vals[key] = EncodeValue(v);
  json root = {{"version", kProfileVersion}, {"values", std::move(vals)}};
  // Replace, not throw, on bytes that are not UTF-8: a save must never abort the game.
  return root.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

bool DecodeProfile(std::string_view text, PreferenceStore::Values& values, std::string& why) {
  try {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
      why = "not valid JSON";
      return false;
    }
    if (!root.is_object() || !root.contains("version") || root["version"] != kProfileVersion) {
      why = "not a version 1 profile";
      return false;
    }
    auto vals = root.find("values");
    if (vals == root.end() || !vals->is_object()) {
      why = "no \"values\" object";
      return false;
    }
    // Decoding into a local map leaves the caller's values untouched when a later entry fails.
    PreferenceStore::Values loaded;
    if (!DecodeValues(*vals, loaded, why)) return false;
    values = std::move(loaded);
    return true;
  } catch (const std::exception& e) {  // the parser reports through is_discarded; this is a backstop
    why = e.what();
    return false;
  }
}

}  // namespace wg
