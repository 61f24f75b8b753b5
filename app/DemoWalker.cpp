/*
 * Moves one actor by the A and D keys and counts Space presses.
 */
#include "app/DemoWalker.h"

#include "engine/input/Input.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace wg::app {

WG_REGISTER_COMPONENT(DemoWalker);

void DemoWalker::Update() {
  float dir = (Input::GetKey(Key::D) ? 1.0f : 0.0f) - (Input::GetKey(Key::A) ? 1.0f : 0.0f);
  Transform& t = transform();
  t.localPosition.x += dir * Speed * Time::DeltaTime();
  // Holding both keys gives 0, which keeps the last facing instead of setting a zero scale.
  if (dir != 0) t.localScale.x = dir;
  if (Input::GetKeyDown(Key::Space)) ++Jumps;
}

}  // namespace wg::app
