/*
 * Spawns damage numbers as children of its own object, sized and labelled by the damage roll.
 * Update keeps that object's scale equal to its parent's, which cancels mirroring for the numbers
 * below it.
 */
#include "game/enemies/TakeHP.h"

#include <cstdio>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyLinks.h"

namespace wg {

WG_REGISTER_COMPONENT(TakeHP);

void TakeHP::Fields(wg::FieldList& f) { f("Effect", Effect); }

void TakeHP::Update() {
  const wg::GameObject* parent = gameObject()->Parent();
  // Scales multiply down the tree: a parent at -1 with this object at -1 gives 1, so the text
  // reads the right way round.
  if (parent && !(transform().localScale == parent->transform().localScale))
    transform().localScale = parent->transform().localScale;
}

float TakeHP::SizeFactor(int Percent) {
  if (Percent <= 100) return static_cast<float>(Percent) / 100.0f;
  // Growth above 100 is cut to a third, in whole numbers: 120 gives 20 / 3 = 6 and so 1.06, 150
  // gives 1.16.
  return static_cast<float>((Percent - 100) / 3 + 100) / 100.0f;
}

std::string TakeHP::Label(int Value, int Percent, int digits) {
  char tail[8];
  // Padded to two digits, so 7 becomes "07" and a Value of 35 shows as "-3507".
  std::snprintf(tail, sizeof tail, "%02d", digits);
  const std::string prefix = Percent == 150 ? "  Critical\n" : "";
  return prefix + "-" + std::to_string(Value) + tail;
}

void TakeHP::ShowEffect(int Value, int Percent) {
  wg::GameObject* ui = gameObject();
  // Counts every child of the object, whatever it is; at the limit the new number is dropped and
  // the older ones stay.
  if (static_cast<int>(ui->ChildCount()) >= kMaxShown) return;
  const wg::GameObject* t = enemy_links::EffectTemplate(Effect);
  if (!t || !scene()) return;
  wg::GameObject* copy = scene()->Instantiate(*t, ui);
  copy->transform().localPosition = {0, 0};
  const float f = SizeFactor(Percent);
  copy->transform().localScale = {f, f};
  wg::GameObject* label = copy->Find("Text");
  text = label ? label->GetComponent<wg::Text>() : nullptr;
  if (text) text->text = Label(Value, Percent, wg::Random::Range(0, 99));
}

}  // namespace wg
