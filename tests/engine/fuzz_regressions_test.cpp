// Inputs the fuzzers once crashed on (tests/fixtures/fuzz/<target>/), replayed through the
// same entries: each is refused by its loader or played, and nothing else escapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/runtime/Log.h"
#include "fuzz/Targets.h"

namespace fs = std::filesystem;

namespace {

// Replays stored inputs, one test for each file, through the fuzz target named after the file's
// folder. The files are listed when the tests are registered; each test then reads its file whole,
// hands the bytes to the target and fails if an exception gets out. Logging is muted meanwhile,
// and the log sink and asset roots are put back afterwards.
struct Fixture {
  std::string target;
  fs::path file;
};

std::vector<Fixture> Fixtures() {
  std::vector<Fixture> out;
  const fs::path root = fs::path(WG_TEST_FIXTURES) / "fuzz";
  // A new target's folder has to be added here, or its files are not replayed.
  for (const char* target : {"map", "template", "anim", "atlas", "profile", "input", "kinds"}) {
    std::error_code ec;
    // With an error code, a folder that is missing yields an empty range and not an exception.
    for (const auto& e : fs::directory_iterator(root / target, ec))
      if (e.is_regular_file()) out.push_back({target, e.path()});
  }
  return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fixture.
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.target << "/" << f.file.filename().string(); }

class FuzzRegression : public ::testing::TestWithParam<Fixture> {
 protected:
  void SetUp() override {
    source_ = wg::AssetPaths::Source();
    generated_ = wg::AssetPaths::Generated();
    sink_ = wg::SetLogSink([](wg::LogLevel, const std::string&) {});
  }
  void TearDown() override {
    wg::SetLogSink(sink_);
    wg::AssetPaths::SetRoots(source_, generated_);
  }
  fs::path source_, generated_;
  wg::LogSink sink_;
};

TEST_P(FuzzRegression, IsRefusedOrPlayedWithoutACrash) {
  std::ifstream in(GetParam().file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto target = wg::fuzz::TargetNamed(GetParam().target);
  ASSERT_TRUE(target);
  EXPECT_NO_THROW(wg::fuzz::Run(*target, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// GoogleTest refuses other characters in test names and needs unique ones, so files of one target
// must differ in more than extension or punctuation.
std::string FixtureName(const ::testing::TestParamInfo<Fixture>& info) {
  std::string name = info.param.target + "_" + info.param.file.stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FuzzRegression, ::testing::ValuesIn(Fixtures()), FixtureName);

}  // namespace
