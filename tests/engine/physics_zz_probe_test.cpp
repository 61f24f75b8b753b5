/*
 * Prints how much vertical speed is left in five settled columns of one to five bodies on a flat
 * edge, circles and boxes by turns; it asserts nothing, and speeds count only after frame 100.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
using namespace wg;
TEST(PhysicsZZProbe, Residue) {
  Scene scene;
  auto* g = scene.CreateObject("G");
  EdgeCollider2D::AddChain(*g, {{-50, 0}, {50, 0}}, false);
  std::vector<Rigidbody2D*> bs;
  for (int i = 0; i < 5; ++i) {
    for (int k = 0; k <= i; ++k) {
      auto* o = scene.CreateObject("B");
      o->transform().localPosition = {10.0f * i, 0.5f + 1.0f * k + 0.01f * k};
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->SetConstraints(4);
      if (i % 2) o->AddComponent<BoxCollider2D>(); else o->AddComponent<CircleCollider2D>();
      bs.push_back(rb);
    }
  }
  float maxv = 0; int nz = 0;
  for (int f = 0; f < 300; ++f) {
    // Sideways speed is cleared so the columns stay upright, and waking every body keeps sleep
    // from hiding leftover motion behind a zero velocity.
    for (auto* rb : bs) { rb->SetVelocity({0, rb->velocity().y}); rb->WakeUp(); }
    scene.Frame(Time::kFixedStep);
    if (f > 100) for (auto* rb : bs) { float v = std::fabs(rb->velocity().y); if (v > maxv) maxv = v; if (v != 0) nz++; }
  }
  printf("max |vy| %g nonzero %d\n", maxv, nz);
}
