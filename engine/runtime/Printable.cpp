/*
 * Copies at most max input bytes, writing control bytes as hex escapes, so a newline becomes \x0A.
 */
#include "engine/runtime/Printable.h"

#include <cstdio>

namespace wg {

std::string Printable(const std::string& text, std::size_t max) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < max; ++i) {
    // Unsigned, so bytes from 0x80 up, as in UTF-8, pass unchanged.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  if (text.size() > max) out += "...";
  return out;
}

}  // namespace wg
