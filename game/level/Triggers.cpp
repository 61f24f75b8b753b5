/*
 * Relays a tagged collider's entry to CallBack, and lets its user switch the object's box
 * colliders, gathered once into boxs, on and off.
 */
#include "game/level/Triggers.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"

namespace wg {

WG_REGISTER_COMPONENT(Triggers);

void Triggers::Fields(wg::FieldList& f) { f("tagname", tagname); }

void Triggers::Start() { FindBoxes(); }

void Triggers::FindBoxes() {
  // A caller may have run this before Start; a second pass would list each box twice.
  if (!boxs.empty()) return;
  for (wg::BoxCollider2D* b : gameObject()->GetComponents<wg::BoxCollider2D>()) boxs.emplace_back(b);
}

void Triggers::SetEventTrigger(const std::string& TagName) { tagname = TagName; }

void Triggers::SetActiveBoxs(int Index, bool SetActive) {
  for (size_t i = 0; i < boxs.size(); ++i)
    if ((Index < 0 || static_cast<size_t>(Index) == i) && boxs[i]) boxs[i]->SetEnabled(SetActive);
}

void Triggers::OnTriggerEnter2D(wg::Collider2D* other) {
  // An empty tagname mutes the relay.
  if (tagname.empty() || !other || !other->gameObject()->CompareTag(tagname) || !CallBack) return;
  CallBack();
}

}  // namespace wg
