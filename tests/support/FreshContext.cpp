#include "support/FreshContext.h"

#include <gtest/gtest.h>

#include <optional>

namespace wg::test {
namespace {

// Made before the test's fixture is built and dropped after it is gone, so the fixture's
// scene and objects live inside the test's own context.
class FreshContextPerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { context_.emplace(); }
  void OnTestEnd(const ::testing::TestInfo&) override { context_.reset(); }

 private:
  std::optional<FreshContext> context_;
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContextPerTest);
  return true;
}();

}  // namespace
}  // namespace wg::test
