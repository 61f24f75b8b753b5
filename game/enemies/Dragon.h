#pragma once
// A dragon sleeps until the hero enters its wake-up zone, then again and again rises,
// hovers facing the hero, dives at where the hero was and crashes into the ground with a
// camera shake. Its body hurts on contact; its health and death are an enemy's.
#include <string>
#include <vector>

#include "engine/runtime/Component.h"

namespace wg {

class Animator;
class AudioSource;
class Rigidbody2D;
class EnemyHealth;
class HealthManager;
class MainCamera;
class Triggers;

class Dragon : public wg::Component {
  WG_COMPONENT(Dragon)
 public:
  static constexpr float kRise = 0.3f;     // seconds of rising
  static constexpr float kAimed = 0.2f;    // seconds of diving before a crash counts
  enum Clip { kDiveClip = 0, kCrashClip = 1 };
  enum Source { kVoiceSource = 0, kCrashSource = 1 };  // the crash source plays its own clip

  wg::Handle<wg::Rigidbody2D> rgb;
  wg::Handle<wg::Animator> anim;
  wg::Handle<Triggers> triggers;
  wg::Handle<MainCamera> mc;
  wg::Handle<EnemyHealth> eh;
  wg::Handle<HealthManager> hm;
  std::vector<wg::Handle<wg::AudioSource>> Audios;
  std::vector<std::string> clips;  // [0] the dive, [1] the crash
  wg::Handle<wg::GameObject> player;
  wg::SequenceHandle _Fly, _FlyAgain;
  wg::Vec2 Speed;
  float FlyUp = 8;
  float SpeedChase = 14;
  float TimeDelay = 1.5f;
  int Damage = 80;
  bool IsPlayer = false;  // woken
  bool IsFly = false;     // velocity driven by Speed
  bool isChase = false;   // from the first dive on, a ground contact is a crash

  void Fields(wg::FieldList& f) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(wg::Collider2D* other) override;
  void OnPlayer();

  wg::Sequence Fly();
  wg::Sequence FlyAgain();

 private:
  void Crash();
  void FaceHero();
  void PlayOn(size_t source, size_t clip);
};

}  // namespace wg
