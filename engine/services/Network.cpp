/*
 * Answers whether the network is reachable, from a forced mode or, in automatic mode, by looking
 * at the interfaces afresh on each call. No traffic is sent, so true does not promise that a
 * server answers.
 */
#include "engine/services/Network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/runtime/EngineContext.h"

namespace wg {
namespace {

struct ModeSetting {
  NetworkMode mode = NetworkMode::Auto;
};
NetworkMode& Setting() { return EngineContext::Current().Get<ModeSetting>().mode; }

bool AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    const unsigned flags = i->ifa_flags;
    // IFF_UP alone only means enabled; IFF_RUNNING also asks for a working link. Entries without
    // an address have a null ifa_addr and do not count.
    up = i->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace

bool Network::Reachable() {
  if (Setting() == NetworkMode::Online) return true;
  if (Setting() == NetworkMode::Offline) return false;
  return AnyInterfaceUp();
}

void Network::SetMode(NetworkMode m) { Setting() = m; }
NetworkMode Network::Mode() { return Setting(); }

std::optional<NetworkMode> Network::ParseMode(std::string_view text) {
  if (text == "auto") return NetworkMode::Auto;
  if (text == "online") return NetworkMode::Online;
  if (text == "offline") return NetworkMode::Offline;
  return std::nullopt;
}

}  // namespace wg
