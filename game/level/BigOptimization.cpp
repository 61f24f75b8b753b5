/*
 * Switches a group of objects by the hero's position relative to this gate. The trigger callbacks
 * keep IsPlayer, and while it is set Update asks SideOf for a rule each frame and applies the
 * result.
 */
#include "game/level/BigOptimization.h"

#include "engine/physics/Collider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Scene.h"

namespace wg {

WG_REGISTER_COMPONENT(BigOptimization);

void BigOptimization::Fields(wg::FieldList& f) {
  f("BaiQuai", BaiQuai);
  f("player", player);
  f("Tren", Tren);
  f("Duoi", Duoi);
  f("Trai", Trai);
  f("Phai", Phai);
  f("Tren1", Tren1);
  f("Duoi1", Duoi1);
  f("Trai1", Trai1);
  f("Phai1", Phai1);
  f("IsPlayer", IsPlayer);
}

void BigOptimization::Start() { player = scene()->FindWithTag("Player"); }

// The order of the tests matters: with Tren and Phai both in use, a hero above and to the right
// gets Tren1, and Phai1 is not looked at.
BigOptimization::Side BigOptimization::SideOf(wg::Vec2 hero, wg::Vec2 gate) const {
  if (Tren && hero.y > gate.y) return {true, Tren1};
  if (Duoi && hero.y < gate.y) return {true, Duoi1};
  if (Trai && hero.x < gate.x) return {true, Trai1};
  if (Phai && hero.x > gate.x) return {true, Phai1};
  return {};
}

void BigOptimization::Update() {
  if (!IsPlayer || !player) return;
  const Side s = SideOf(player->transform().Position(), transform().Position());
  // Without a matching rule the group keeps its last state.
  if (s.matched) SetObjActive(s.wanted);
}

void BigOptimization::OnTriggerEnter2D(wg::Collider2D* other) {
  if (other && other->gameObject()->CompareTag("Player")) IsPlayer = true;
}

void BigOptimization::OnTriggerExit2D(wg::Collider2D* other) {
  if (other && other->gameObject()->CompareTag("Player")) IsPlayer = false;
}

void BigOptimization::SetObjActive(bool Set) {
  // Update asks for the same state frame after frame, so SetActive is called only on a real
  // change.
  if (BaiQuai && BaiQuai->ActiveSelf() != Set) BaiQuai->SetActive(Set);
}

}  // namespace wg
