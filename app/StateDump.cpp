#include "app/StateDump.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/FrameStatsView.h"
#include "engine/assets/ObjectJson.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIDraw.h"
#include "game/core/Library.h"

using namespace wg;

namespace wg::app {

bool WriteStateDump(Scene& scene, uint64_t frame, const std::string& path) {
  // Frames nobody sees skip the UI layout; a dump shows it as a drawn frame would.
  LayoutScene(scene);
  nlohmann::json objects = nlohmann::json::array();
  for (auto& root : scene.Roots()) objects.push_back(ObjectToJson(*root));
  // The run-time tallies live in the run record, not in any object.
  nlohmann::json library = {{"Totalkill", Library::Totalkill.Get()},
                            {"TotalCoins", Library::TotalCoins.Get()},
                            {"IsPause", Library::IsPause.Get()},
                            {"Point", {Library::Point->x, Library::Point->y}},
                            {"Wishgem", Library::Wishgem->size()}};
  nlohmann::json doc = {{"frame", frame},
                        {"scene", scene.Name()},
                        {"time_scale", Time::TimeScale()},
                        {"library", std::move(library)},
                        {"frame_stats", FrameStatsJson(scene)},
                        {"objects", std::move(objects)}};
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    LogError("cannot write the state dump " + path);
    return false;
  }
  out << doc.dump(1) << "\n";
  return static_cast<bool>(out);
}

}  // namespace wg::app
