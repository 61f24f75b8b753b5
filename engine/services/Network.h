#pragma once
// Whether the network is reachable: a setting ("auto", "online", "offline"); automatic
// means some interface other than the loopback is up with an address.
#include <optional>
#include <string_view>

namespace wg {

enum class NetworkMode { Auto, Online, Offline };

class Network {
 public:
  static bool Reachable();
  static void SetMode(NetworkMode mode);
  static NetworkMode Mode();
  static std::optional<NetworkMode> ParseMode(std::string_view text);
};

}  // namespace wg
