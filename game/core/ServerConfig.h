#pragma once
// A few process-wide values the menus consult. Nothing changes them during a run: the
// notice stays off, there is no more-games address of its own, the social button hidden.
#include <string>
#include <vector>

struct ServerConfig {
  static inline bool Success = false;
  static inline std::string More;  // empty: no address
  static inline std::vector<bool> Fb{false};
};
