#pragma once
// The state of the running scene as JSON:
//   {"frame", "scene", "time_scale", "objects": [{"name", "tag", "layer", "active",
//    "position", "scale", "components": {"Type": {field: value}}, "children": [...]}]}
#include <cstdint>
#include <string>

namespace wg {
class Scene;
}

namespace wg::app {

bool WriteStateDump(const Scene& scene, uint64_t frame, const std::string& path);

}  // namespace wg::app
