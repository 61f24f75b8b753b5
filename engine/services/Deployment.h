#pragma once
// Deployment settings: what differs between builds of the game and is never written in
// code (advert units, the store's address, the package identifier, the more-games page,
// how the desktop advert stand-in behaves). Read from assets/deployment.json.
#include <filesystem>
#include <string>

namespace wg {

struct AdvertSettings {
  std::string bannerViewID, interstitialAdID, rewardedAdID;
  std::string network = "auto";  // auto, online, offline
  float loadSeconds = 1;         // how long a load takes
  bool fill = true;              // loads bring an advert
  float watchSeconds = 5;        // a rewarded advert pays after this long
  float closableAfter = 1;       // an interstitial's close shows after this long
};

struct Deployment {
  AdvertSettings adverts;
  std::string storeWebAddress;  // scheme and host of the app store
  std::string packageId;
  std::string productName = "Wish Gems";
  std::string moreGamesUrl;  // empty: the button opens nothing

  // The settings of this run (defaults until Load).
  static Deployment& Current();
  // Reads `path`; on a missing or bad file logs why and keeps the defaults.
  static bool Load(const std::filesystem::path& path);
  // The store's page of this app: <address>/store/apps/details?id=<package id>, the id
  // percent-encoded; empty when either setting is missing.
  std::string StorePage() const;
};

// Percent-encodes everything but unreserved characters (RFC 3986).
std::string PercentEncode(const std::string& text);

}  // namespace wg
