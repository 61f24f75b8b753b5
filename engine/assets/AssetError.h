#pragma once
// A data file that cannot be used: says which file, where in it, and what was expected.
#include <stdexcept>
#include <string>

#include "engine/runtime/Printable.h"

namespace wg {

class AssetError : public std::runtime_error {
 public:
  AssetError(const std::string& file, const std::string& where, const std::string& what)
      : std::runtime_error(file + (where.empty() ? "" : ": " + Printable(where, kMaxWhere)) + ": " +
                           Printable(what, kMaxWhat)),
        file_(file), where_(where) {}
  const std::string& File() const { return file_; }
  const std::string& Where() const { return where_; }

 private:
  // A key or value from the file can be any size: messages keep one short line.
  static constexpr std::size_t kMaxWhere = 160, kMaxWhat = 240;
  std::string file_;
  std::string where_;
};

}  // namespace wg
