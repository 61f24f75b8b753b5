#pragma once
// Which renderer a window draws with. A GPU renderer when the machine has one; SDL's
// software renderer when the only GL driver rasterises on the CPU (it costs ten times the
// CPU of ours for the same picture). WG_RENDERER, then the player's setting, override it.
#include <optional>
#include <string_view>

namespace wg {

enum class RendererKind { Auto, Accelerated, Software };

// "auto", "accelerated" (or "gpu"), "software"; empty or anything else is nothing.
std::optional<RendererKind> ParseRendererKind(std::string_view text);
// The environment's choice beats the setting's; Auto when neither names one.
RendererKind WantedRenderer(const char* environment, std::string_view setting);
// True for the names of GL drivers that draw on the CPU (llvmpipe, softpipe, swrast).
bool IsSoftwareRasteriser(std::string_view driverName);
// After an accelerated renderer opened on `driverName`: keep it, or fall back to software.
bool KeepAccelerated(RendererKind wanted, std::string_view driverName);

}  // namespace wg
