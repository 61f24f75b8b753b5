#pragma once
// The frame-time figures as the F3 overlay shows them and as state dumps carry them
// ("frame_stats"): frames a second, CPU ms a frame by part, object and body counts.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace wg {
class Scene;
}

namespace wg::app {

struct SceneCounts {
  uint64_t objects = 0;
  uint64_t bodies = 0;
};

SceneCounts CountScene(const Scene& scene);
nlohmann::json FrameStatsJson(const Scene& scene);
std::string FrameStatsText(const Scene& scene);

// The overlay, toggled by F3; its text is refreshed a few times a second, not every frame.
class FrameStatsOverlay {
 public:
  void Toggle() { shown_ = !shown_, sinceRefresh_ = kRefreshFrames; }
  bool Shown() const { return shown_; }
  void Draw(const Scene& scene);

 private:
  static constexpr int kRefreshFrames = 15;
  bool shown_ = false;
  int sinceRefresh_ = kRefreshFrames;
  std::string text_;
};

}  // namespace wg::app
