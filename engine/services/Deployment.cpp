/*
 * Loads the per-build settings from JSON into the context's Deployment and builds the store page
 * address from them. Load fills a fresh object and assigns it only when the parse and every
 * conversion succeeded, so callers see either the full new settings or the previous ones. Keys
 * that the file leaves out take the defaults of the structs.
 */
#include "engine/services/Deployment.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Log.h"

namespace wg {
namespace {

using nlohmann::json;

// A missing or null key leaves out as it was. A value of the wrong type throws a json exception,
// which Load catches.
template <class T>
void Read(const json& j, const char* key, T& out) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}

void ReadAdverts(const json& j, AdvertSettings& a) {
  Read(j, "bannerViewID", a.bannerViewID);
  Read(j, "interstitialAdID", a.interstitialAdID);
  Read(j, "rewardedAdID", a.rewardedAdID);
  Read(j, "network", a.network);
  Read(j, "loadSeconds", a.loadSeconds);
  Read(j, "fill", a.fill);
  Read(j, "watchSeconds", a.watchSeconds);
  Read(j, "closableAfter", a.closableAfter);
}

}  // namespace

Deployment& Deployment::Current() { return EngineContext::Current().Get<Deployment>(); }

bool Deployment::Load(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) {
    LogWarning("no deployment settings at " + path.string() + ": adverts and store links are off");
    return false;
  }
  try {
    const json j = json::parse(in);
    Deployment d;
    if (auto a = j.find("adverts"); a != j.end()) ReadAdverts(*a, d.adverts);
    if (auto s = j.find("store"); s != j.end()) {
      Read(*s, "webAddress", d.storeWebAddress);
      Read(*s, "packageId", d.packageId);
      Read(*s, "productName", d.productName);
    }
    Read(j, "moreGamesUrl", d.moreGamesUrl);
    // Last step on purpose: an exception above leaves the current settings as they were.
    Current() = d;
    return true;
  } catch (const json::exception& e) {
    LogError("deployment settings " + path.string() + " refused: " + e.what());
    return false;
  }
}

std::string Deployment::StorePage() const {
  if (storeWebAddress.empty() || packageId.empty()) return {};
  std::string base = storeWebAddress;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // Slashes at the end of the base are gone by now, so the path never starts with a double slash.
  return base + "/store/apps/details?id=" + PercentEncode(packageId);
}

std::string PercentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes above 127 give a valid index into hex: byte 0xE9 splits into 14 and 9
  // and becomes %E9, and a space becomes %20.
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace wg
