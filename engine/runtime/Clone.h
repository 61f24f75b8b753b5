#pragma once
// Deep copy of an object tree with every component field. References that point inside
// the copied tree are moved onto the copy; the copy shares nothing with the original.
#include <memory>

namespace wg {

class GameObject;

std::unique_ptr<GameObject> CloneTree(const GameObject& original);

}  // namespace wg
