#pragma once
// Text from a file or the command line, made fit for a one-line message: control bytes
// escaped, cut after `max` bytes.
#include <cstddef>
#include <string>

namespace wg {

std::string Printable(const std::string& text, std::size_t max = 64);

}  // namespace wg
