#pragma once
// Runs the real wishgems binary headless in a scratch folder and reads what it wrote.
#include <filesystem>
#include <string>

namespace wg::test {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// A fresh folder under the system temp folder, removed by the destructor.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  void Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// Runs WG_BINARY with `args` (shell-quoted by the caller) and a private profile folder.
RunResult RunGame(const ScratchDir& dir, const std::string& args);

std::string ReadFile(const std::filesystem::path& p);

}  // namespace wg::test
