/*
 * Gives a test its own folder and starts the game there through the shell, which sends both output
 * streams to run.log; the result carries that text and the exit code. The folder must outlive the
 * run, as profile and log lie inside it.
 */
#include "support/RunBinary.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace wg::test {
namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
  static std::atomic<int> counter{0};
  // The process id separates test processes running side by side, the counter the folders within
  // one.
  path_ = fs::temp_directory_path() /
          ("wg-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void ScratchDir::Write(const std::string& name, const std::string& text) const {
  std::ofstream(path_ / name) << text;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

RunResult RunGame(const ScratchDir& dir, const std::string& args) {
  const fs::path log = dir / "run.log";
  std::string cmd = "cd '" + dir.Path().string() + "' && '" WG_BINARY "' --profile '" +
                    (dir / "profile").string() + "' " + args + " >'" + log.string() + "' 2>&1";
  int status = std::system(cmd.c_str());
  RunResult r;
  // Stays -1 when the shell did not exit normally or could not be started.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.output = ReadFile(log);
  return r;
}

}  // namespace wg::test
