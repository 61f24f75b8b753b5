/*
 * Translates between enemy values and names by looking both up in the current EnemyKinds data.
 */
#include "game/core/Enemys.h"

#include "game/enemies/EnemyKinds.h"

namespace wg {

const char* ToString(Enemys e) {
  const EnemyKind* k = EnemyKinds::Current().Find(static_cast<int>(e));
  // The pointer belongs to the kind's record; copy the text to keep it.
  return k ? k->name.c_str() : "";
}

std::optional<Enemys> EnemysFromName(std::string_view name) {
  const EnemyKind* k = EnemyKinds::Current().Find(name);
  if (!k) return std::nullopt;
  return static_cast<Enemys>(k->value);
}

}  // namespace wg
