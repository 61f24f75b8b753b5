// Input scripts: refused with the line number or replayed into the controls.
#include <sstream>

#include "app/InputScript.h"
#include "engine/input/Input.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wg::fuzz::Init();
  std::istringstream in{std::string(wg::fuzz::Text(data, size))};
  try {
    auto events = wg::app::ParseInputScript(in, "fuzz.txt");
    wg::Input::Reset();
    wg::app::InputPlayer player(events);
    for (const auto& e : events) {  // every frame that has events, not every frame between
      player.Apply(e.frame);
      wg::Input::BeginFrame();
    }
  } catch (const wg::app::InputScriptError&) {
  }
  return 0;
}
