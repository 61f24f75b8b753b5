/*
 * Turns the engine's frame timings and a count of the scene's objects and bodies into JSON for
 * dumps and text for the overlay. Both forms take the figures afresh on each call and add logic,
 * physics, render and present time for the CPU total. The overlay keeps its text between
 * refreshes, so it need not count the scene at every draw.
 */
#include "app/FrameStatsView.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Display.h"
#include "engine/runtime/FrameStats.h"
#include "engine/runtime/Scene.h"

namespace wg::app {
namespace {

double Round2(double v) { return double(int64_t(v * 100 + (v < 0 ? -0.5 : 0.5))) / 100; }

}  // namespace

SceneCounts CountScene(const Scene& scene) {
  SceneCounts c;
  scene.ForEachObject([&](GameObject*) {
    ++c.objects;
    return true;
  });
  // A scene without a physics world keeps the count at 0.
  if (const PhysicsWorld* world = scene.FindSystem<PhysicsWorld>()) c.bodies = world->BodyCount();
  return c;
}

nlohmann::json FrameStatsJson(const Scene& scene) {
  const FrameFigures f = FrameStats::Figures();
  const SceneCounts c = CountScene(scene);
  return {{"fps", Round2(f.fps)},
          {"run_fps", Round2(f.runFps)},
          {"cpu_ms", Round2(f.logicMs + f.physicsMs + f.renderMs + f.presentMs)},
          {"logic_ms", Round2(f.logicMs)},
          {"physics_ms", Round2(f.physicsMs)},
          {"render_ms", Round2(f.renderMs)},
          {"present_ms", Round2(f.presentMs)},
          {"objects", c.objects},
          {"bodies", c.bodies},
          {"logic_frames", f.logicFrames},
          {"presents", f.presents},
          {"dropped_steps", f.droppedSteps},
          {"start_ms", Round2(f.startMs)},
          {"renderer", Display::IsOpen() ? Display::RendererName() : "none"}};
}

std::string FrameStatsText(const Scene& scene) {
  const FrameFigures f = FrameStats::Figures();
  const SceneCounts c = CountScene(scene);
  char buf[320];
  std::snprintf(buf, sizeof buf,
                "%.1f fps   %s\nCPU %.2f ms a frame\n  logic %.2f  physics %.2f\n  render %.2f  present %.2f\n"
                "objects %llu  bodies %llu",
                f.fps, Display::RendererName().c_str(), f.logicMs + f.physicsMs + f.renderMs + f.presentMs,
                f.logicMs, f.physicsMs, f.renderMs, f.presentMs, static_cast<unsigned long long>(c.objects),
                static_cast<unsigned long long>(c.bodies));
  return buf;
}

void FrameStatsOverlay::Draw(const Scene& scene) {
  if (!shown_) return;
  // Toggle fills the counter, so the first draw after it builds the text at once; after that each
  // 15th draw does.
  if (++sinceRefresh_ >= kRefreshFrames) {
    text_ = FrameStatsText(scene);
    sinceRefresh_ = 0;
  }
  Display::DrawOverlay(text_);
}

}  // namespace wg::app
