#pragma once
// Checked reading of the game's own data files (enemy kinds, hero preload lists): every value
// is tested for its type and range, and a fault names the file and the JSON path.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/runtime/Math.h"

namespace wg {

class DataCheck {
 public:
  explicit DataCheck(std::string file) : file_(std::move(file)) {}
  const std::string& File() const { return file_; }

  // Throws wg::AssetError.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const;
  const nlohmann::json& Object(const nlohmann::json& v, const std::string& where) const;
  const nlohmann::json& Array(const nlohmann::json& v, const std::string& where) const;
  const nlohmann::json& Member(const nlohmann::json& object, const char* key, const std::string& where) const;
  // A non-empty name of printable characters that stays inside its folder.
  std::string Name(const nlohmann::json& v, const std::string& where) const;
  std::vector<std::string> Names(const nlohmann::json& v, const std::string& where) const;
  int Int(const nlohmann::json& v, const std::string& where, int lo, int hi) const;
  wg::Vec2 Point(const nlohmann::json& v, const std::string& where) const;
  // Refuses a key outside `allowed`; keys that start with "_" are comments.
  void OnlyKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed,
                const std::string& where) const;

 private:
  std::string file_;
};

// Data read once from the assets folders and again when they change (tests switch them).
class FolderStamp {
 public:
  // True on the first call and whenever the folders differ from those of the last call.
  bool Changed();

 private:
  std::filesystem::path source_, generated_;
  bool read_ = false;
};

}  // namespace wg
