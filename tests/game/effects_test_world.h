#pragma once
// The enemy test level plus what the skill effects need: a sound bank with every clip
// index the skills play and six sources, and effect objects built in code.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/effects/Bullet2.h"
#include "game/effects/Bullet3.h"
#include "game/effects/Bullet4.h"
#include "game/effects/EnemySkills.h"
#include "game/effects/_Bullet2.h"
#include "tests/game/enemies_test_world.h"

namespace effects_test {
using namespace wg;

class EffectsWorld : public enemies_test::EnemyWorld {
 protected:
  // Clips "clip0" .. "clip24" on six sources.
  wg::GameObject* FullSoundBank() {
    wg::GameObject* bank = Object("Sound Manager", {0, 0});
    for (int i = 0; i < 6; ++i) bank->AddComponent<wg::AudioSource>();
    sm = bank->AddComponent<SoundManager>();
    sm->Clips.clear();
    for (int i = 0; i < 25; ++i) sm->Clips.push_back("clip" + std::to_string(i));
    return bank;
  }
  std::string BankClip(int source) const {
    return sm && static_cast<size_t>(source) < sm->Audios.size() && sm->Audios[static_cast<size_t>(source)]
               ? sm->Audios[static_cast<size_t>(source)]->GetClipName()
               : "";
  }

  // A still rig at (0, 1) facing right with its behaviour off, and its row tables:
  // damages 50, 10, 20, 30, 40 and knocks 0 so a hit hero stays where it is.
  void StillRig(float facing = 1) {
    enemies_test::RigOptions o;
    o.gravityScale = 0;
    o.withAnimator = false;
    Rig({0, 1}, o);
    ed->Damages = {50, 10, 20, 30, 40};
    ed->Knocks = {0, 0, 0, 0, 0};
    ed->Distaces = {2, 1.5f, 1.5f, 3, 3};
    enemy->gameObject()->transform().localScale = {facing, 1};
    enemy->SetEnabled(false);  // the skill pieces alone, no behaviour
  }
  // A hero held in place: no gravity, no knock-back slide.
  void StillHero(wg::Vec2 pos) {
    Hero(pos);
    hero->GetComponent<wg::Rigidbody2D>()->SetConstraints(wg::RigidbodyConstraints2D::FreezeAll);
  }

  // A beam under `parent` at `local`: a 0.5 wide trigger segment "Body" at x 0.5 and a head
  // "End" at x 0.75.
  Bullet2* Beam(wg::GameObject* parent, wg::Vec2 local, float rate, float step, float life,
                bool hurtsHero = true) {
    wg::GameObject* b = Object("Beam", {0, 0}, "Default");
    auto* beam = b->AddComponent<Bullet2>();
    beam->TimeRate = rate;
    beam->XDistance = step;
    beam->TimeDestroy = life;
    wg::GameObject* body = Object("Body", {0.5f, 0}, "Default", b);
    auto* box = body->AddComponent<wg::BoxCollider2D>();
    box->SetSize({0.5f, 0.4f});
    box->SetTrigger(true);
    body->AddComponent<_Bullet2>()->IsPlayer = hurtsHero;
    Object("End", {0.75f, 0}, "Default", b);
    b->SetParent(parent, false);
    b->transform().localPosition = local;
    return beam;
  }

  // A free projectile at `pos` turned `degrees`, with its "Target" one unit ahead.
  Bullet4* Projectile(wg::Vec2 pos, float degrees, float speed, float xScale = 1) {
    wg::GameObject* p = Object("Shot", pos, "Default");
    p->transform().localRotation = degrees;
    p->transform().localScale = {xScale, 1};
    auto* rb = p->AddComponent<wg::Rigidbody2D>();
    rb->SetGravityScale(0);
    auto* c = p->AddComponent<wg::CircleCollider2D>();
    c->SetRadius(0.2f);
    c->SetTrigger(true);
    Object("Target", {1, 0}, "Default", p);
    auto* shot = p->AddComponent<Bullet4>();
    shot->Speed = speed;
    return shot;
  }

  int SegmentCount(wg::GameObject* beam) const {
    int n = 0;
    for (const auto& ch : beam->Children())
      if (ch->name.rfind("Body", 0) == 0 && !ch->IsDestroyed()) ++n;
    return n;
  }
};

}  // namespace effects_test
