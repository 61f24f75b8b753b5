#pragma once
// A shared log that test components append their lifecycle calls to.
#include <string>
#include <vector>

namespace wg::test {

inline std::vector<std::string>& EventLog() {
  static std::vector<std::string> log;
  return log;
}

}  // namespace wg::test
