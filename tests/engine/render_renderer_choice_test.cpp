// Which renderer a window takes, from the environment, the setting and the driver's name.
#include <gtest/gtest.h>

#include "engine/render/RendererChoice.h"

namespace {

using wg::RendererKind;

struct ChoiceCase {
  const char* name;
  const char* environment;  // null: unset
  const char* setting;
  const char* driver;  // what the GPU renderer reports
  bool keepsGpu;
};

// The first rows leave the choice to the driver's name, the next let the setting decide, and then
// the environment overrides the setting. In the unknown environment row "fast" is ignored and
// "software" still applies, on a driver that would otherwise be kept; in the unknown setting row
// "turbo" counts as auto, so llvmpipe is turned down.
const ChoiceCase kChoices[] = {
    {"HardwareDriverKept", nullptr, "", "opengl: Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
    {"LlvmpipeFallsBackToSoftware", nullptr, "", "opengl: llvmpipe (LLVM 15.0.6, 256 bits)", false},
    {"SoftpipeFallsBack", nullptr, "auto", "opengles2: softpipe", false},
    {"SwrastFallsBack", nullptr, "", "opengl: Software Rasterizer", false},
    {"SettingForcesGpuOnLlvmpipe", nullptr, "accelerated", "opengl: llvmpipe (LLVM 15.0.6, 256 bits)", true},
    {"SettingForcesSoftware", nullptr, "software", "opengl: NVIDIA GeForce GTX 1080", false},
    {"EnvironmentBeatsSetting", "accelerated", "software", "opengl: llvmpipe", true},
    {"EnvironmentForcesSoftware", "software", "accelerated", "opengl: AMD Radeon RX 580", false},
    {"UnknownEnvironmentLeavesTheSetting", "fast", "software", "opengl: AMD Radeon RX 580", false},
    {"UnknownSettingIsAuto", nullptr, "turbo", "opengl: llvmpipe", false},
    {"NamesIgnoreCase", "SOFTWARE", "", "opengl: AMD Radeon RX 580", false},
};

class RendererChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(RendererChoice, KeepsTheGpuOnlyWhenItDrawsOnTheGpuOrIsAskedFor) {
  const ChoiceCase& c = GetParam();
  const RendererKind wanted = wg::WantedRenderer(c.environment, c.setting);
  // Two steps: what is wanted, then whether the driver found is good enough for that. A wish for
  // software settles it before the driver's name is looked at.
  const bool keep = wanted != RendererKind::Software && wg::KeepAccelerated(wanted, c.driver);
  EXPECT_EQ(keep, c.keepsGpu);
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
