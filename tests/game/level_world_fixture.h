#pragma once
// The enemy test level plus what the level objects need: trigger boxes, a main camera and
// a way to put the hero somewhere at once.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "tests/game/enemies_test_world.h"

namespace level_test {

class LevelWorld : public enemies_test::EnemyWorld {
 protected:
  // No art from an earlier test: effects then live until their objects are destroyed by code.
  void SetUp() override { EnemyWorld::SetUp(); }

  // An object with a trigger box of `size` centred on it, carrying component T.
  template <class T>
  T* Zone(const std::string& name, wg::Vec2 pos, wg::Vec2 size = {1, 1}, wg::GameObject* parent = nullptr) {
    wg::GameObject* go = Object(name, pos, "Default", parent);
    auto* box = go->AddComponent<wg::BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(true);
    return go->AddComponent<T>();
  }

  wg::GameObject* Camera(wg::Vec2 pos = {0, 0}) {
    wg::GameObject* cam = Object("Main Camera", pos);
    cam->tag = "MainCamera";
    cam->AddComponent<wg::Camera>();
    return cam;
  }

  void PutHero(wg::Vec2 pos) {
    if (auto* rb = hero->GetComponent<wg::Rigidbody2D>()) rb->SetPosition(pos);
    else hero->transform().SetPosition(pos);
  }

  static bool Gone(const wg::Handle<wg::GameObject>& h) { return !h || h->IsDestroyed(); }
};

}  // namespace level_test
