/*
 * Hands each colliding body to CheckDead::KillFallen, which ignores triggers and anything without
 * a living EnemyHealth.
 */
#include "game/level/MapBottom.h"

#include "engine/physics/Collision2D.h"
#include "engine/runtime/ComponentRegistry.h"
#include "game/level/CheckDead.h"

namespace wg {

WG_REGISTER_COMPONENT(MapBottom);

void MapBottom::OnCollisionEnter2D(const wg::Collision2D& collision) { CheckDead::KillFallen(collision.collider); }

}  // namespace wg
