#pragma once
// How the level's panels come and go: a panel pops in by its own animator when it is
// switched on; hiding one plays its "Out" state first, when its animator has one, and
// switches it off once that has played (in real time: the game may be paused).
#include "engine/runtime/Component.h"

namespace wg::PanelMotion {

inline constexpr float kOutSeconds = 0.15f;

// Shows `panel`; a hide still playing on it is called off and the panel pops in again.
void Show(wg::Component& owner, wg::GameObject* panel, wg::SequenceHandle& hiding);
// Hides `panel`, at once when it has no "Out" state. `hiding` keeps the sequence that
// switches it off, owned by `owner`.
void Hide(wg::Component& owner, wg::GameObject* panel, wg::SequenceHandle& hiding);

}  // namespace wg::PanelMotion
