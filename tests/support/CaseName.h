#pragma once
// Readable names for the cases of parameterised tests, so ctest lists
// "RenderCameraSize.ScalesWhatShows/size2_5" rather than a byte dump.
#include <cctype>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace wg::test {

// Letters and digits kept, "-" read as "minus", anything else an underscore.
inline std::string NamePart(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    else if (c == '-') out += "minus";
    else out += '_';
  }
  return out.empty() ? "empty" : out;
}

// 2.5 -> "2_5", -3 -> "minus3", 0.995 -> "0_995".
inline std::string NamePart(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return NamePart(std::string(buf));
}

}  // namespace wg::test
