#pragma once
// A few values the menus consult, kept in the engine context so every run and test starts
// from them. Nothing changes them during a run: the notice stays off, the more-games address
// is the deployment's (game set-up copies it), the social button hidden.
#include <string>
#include <vector>

#include "engine/runtime/ContextField.h"

namespace wg {

struct ServerConfig {
  struct Values {
    bool Success = false;
    std::string More;  // empty: no address
    std::vector<bool> Fb{false};
  };
  static constexpr wg::ContextField<Values, bool, &Values::Success> Success{};
  static constexpr wg::ContextField<Values, std::string, &Values::More> More{};
  static constexpr wg::ContextField<Values, std::vector<bool>, &Values::Fb> Fb{};
};

}  // namespace wg
