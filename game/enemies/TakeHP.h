#pragma once
// The damage numbers over an enemy, on its child "UI". It keeps "UI" unmirrored when the
// enemy faces left, and shows at most three numbers at a time.
#include <string>

#include "engine/runtime/Component.h"

namespace wg {

class Text;

class TakeHP : public wg::Component {
  WG_COMPONENT(TakeHP)
 public:
  static constexpr int kMaxShown = 3;

  wg::Handle<wg::Text> text;  // the label of the last number shown
  // The pop-up template, by name in the effect cache ("Effects/<Effect>"). It carries a
  // child "Text" and removes itself when it has played.
  std::string Effect = "Enemy TakeHP";

  void Fields(wg::FieldList& f) override;
  void Update() override;

  // One number: "-<Value><two random digits>", prefixed "  Critical\n" for a 150 roll,
  // scaled by the roll.
  void ShowEffect(int Value, int Percent);

  // The pop-up's size for a damage roll: Percent / 100 up to 100, then
  // ((Percent - 100) / 3 in whole numbers + 100) / 100.
  static float SizeFactor(int Percent);
  static std::string Label(int Value, int Percent, int digits);
};

}  // namespace wg
