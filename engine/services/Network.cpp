#include "engine/services/Network.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace wg {
namespace {

NetworkMode mode = NetworkMode::Auto;

bool AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    const unsigned flags = i->ifa_flags;
    up = i->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace

bool Network::Reachable() {
  if (mode == NetworkMode::Online) return true;
  if (mode == NetworkMode::Offline) return false;
  return AnyInterfaceUp();
}

void Network::SetMode(NetworkMode m) { mode = m; }
NetworkMode Network::Mode() { return mode; }

std::optional<NetworkMode> Network::ParseMode(std::string_view text) {
  if (text == "auto") return NetworkMode::Auto;
  if (text == "online") return NetworkMode::Online;
  if (text == "offline") return NetworkMode::Offline;
  return std::nullopt;
}

}  // namespace wg
