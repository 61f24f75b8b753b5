#pragma once
// The combat stage plus what the specials work with: the main camera, the screen flash,
// and a probe that writes down, in order, every effect a special spawns and where.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/effects/FlashLight.h"
#include "game/player/MainCamera.h"
#include "player_combat_harness.h"

namespace specials_test {
using namespace wg;

// "x,y" with three decimals and no negative zero.
inline std::string Pair(wg::Vec2 v) {
  auto fix = [](float f) { return std::fabs(f) < 0.0005f ? 0.0f : f; };
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f,%.3f", fix(v.x), fix(v.y));
  return buf;
}

// Seen after the clip calls of each frame: every camera shake asked for, and every spawn (one
// on the hero gives its local place, a detached one its place relative to the hero, marked " d").
class SpawnProbe : public wg::Component {
 public:
  const char* TypeName() const override { return "SpawnProbe"; }
  wg::Handle<wg::GameObject> hero;
  wg::Handle<MainCamera> mc;
  std::vector<std::string> spawns;
  std::vector<float> shakes;  // the strength of each shake asked for

  void LateUpdate() override {
    RecordShake();
    RecordSpawns();
  }

 private:
  // A shake asked for this frame has not been taken up by the camera's next step yet.
  void RecordShake() {
    const bool asked = mc && mc->IsShake && !mc->ShakeRuning;
    if (asked && !shakeSeen_) shakes.push_back(mc->Shake);
    shakeSeen_ = asked;
  }

  void RecordSpawns() {
    if (!hero) return;
    scene()->ForEachObject([&](wg::GameObject* go) {
      const std::string& n = go->name;
      const size_t clone = n.find("(Clone)");
      if (clone == std::string::npos || Seen(go)) return true;
      seen_.emplace_back(go);
      const std::string name = n.substr(0, clone);
      if (name.rfind("Trung don", 0) == 0 || name == "Dust jump") return true;  // not the special's own
      const bool attached = go->Parent() == hero.Get();
      if (go->Parent() && !attached) return true;
      const wg::Transform& t = go->transform();
      std::string rec = name + "@" + Pair(attached ? t.localPosition : hero->transform().InverseTransformPoint(t.Position()));
      const float rot = attached ? t.localRotation : t.Rotation();
      if (std::fabs(rot) > 0.01f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " r%.3f", rot);
        rec += buf;
      }
      if (!attached) rec += " d";
      spawns.push_back(rec);
      return true;
    });
  }

  bool shakeSeen_ = false;
  // Handles, not addresses: a new object may take the place of a destroyed one.
  bool Seen(const wg::GameObject* go) const {
    for (const auto& h : seen_)
      if (h.Get() == go) return true;
    return false;
  }
  std::vector<wg::Handle<wg::GameObject>> seen_;
};

class SpecialsWorld : public combat_test::CombatWorld {
 protected:
  // The main camera with its MainCamera, the tagged screen flash, then the usual stage.
  void SpecialsStage(const std::string& hero) {
    wg::GameObject* cam = scene_->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<wg::Camera>()->orthographicSize = 5;
    mc_ = cam->AddComponent<MainCamera>();
    wg::GameObject* flash = scene_->CreateObject("FlashLight");
    flash->tag = "FlashLight";
    flash->AddComponent<wg::Canvas>();
    image_ = scene_->CreateObject("Image", flash)->AddComponent<wg::Image>();
    image_->SetEnabled(false);
    fl_ = flash->AddComponent<FlashLight>();
    Stage(hero);
    hero_->tag = "Player";
    probe_ = scene_->CreateObject("Probe")->AddComponent<SpawnProbe>();
    probe_->hero = hero_;
    probe_->mc = mc_;
  }

  // Puts the hero in `form` (1 or 2) and keeps it there: attacks cost nothing.
  void Form(int form) {
    pm_->MinusPowers = {0, 0, 0, 0, 0};
    pm_->CurrentPower = form == 2 ? pm_->TotalPower : pm_->TotalPower / 2;
    pm_->DefPlayer = form;
    config_->ChangedPlayer(form);
    Frames(2);
  }

  // "clip/source" of every sound the bank started since the log was cleared.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const wg::AudioEvent& e : wg::AudioBackend::Log()) {
      if (e.kind != wg::AudioEvent::Kind::Play || e.object != "Sound Manager") continue;
      for (size_t i = 0; sm_ && i < sm_->Clips.size(); ++i)
        if (sm_->Clips[i] == e.clip) out.push_back(std::to_string(i) + "/" + std::to_string(e.source));
    }
    return out;
  }

  float CameraSize() const { return mc_->GetComponent<wg::Camera>()->orthographicSize; }

  MainCamera* mc_ = nullptr;
  FlashLight* fl_ = nullptr;
  wg::Image* image_ = nullptr;
  SpawnProbe* probe_ = nullptr;
};

}  // namespace specials_test
