#pragma once
// The state of the running scene as JSON:
//   {"frame", "scene", "time_scale", "objects": [{"name", "tag", "layer", "active",
//    "position", "scale", "components": {"Type": {field: value}}, "children": [...]}],
//   "frame_stats": {"fps", "cpu_ms", "logic_ms", ...}}
#include <cstdint>
#include <string>

namespace wg {
class Scene;
}

namespace wg::app {

// Lays out the UI first, as a drawn frame would.
bool WriteStateDump(Scene& scene, uint64_t frame, const std::string& path);

}  // namespace wg::app
