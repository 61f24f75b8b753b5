#pragma once
// A particle emitter (auras, sparks, dust, revival bursts), simulated in game time and
// drawn by the renderer. Particles leave along the object's up direction (rotated with
// it and mirrored with its facing) within `spreadAngle`, fall with `gravity`, and fade
// from the start to the end size and colour over their life.
//
// Playing: Play() starts a cycle of `duration` seconds that emits `burst` particles at
// once and `rate` per second. A looping system starts the next cycle at the end of each;
// a non-looping one stops emitting and reports IsPlaying() until its last particle dies.
// Stop() stops emitting (the particles alive live on) and IsPlaying() is false at once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/SortingLayers.h"
#include "engine/runtime/Component.h"

namespace wg {

struct Particle {
  Vec2 position;  // world units; relative to the emitter when not simulated in world space
  Vec2 velocity;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Component {
  WG_COMPONENT(ParticleSystem)
 public:
  float rate = 10;       // particles per second while emitting
  int burst = 0;         // particles at the start of every cycle
  float lifetime = 1;    // seconds
  float speedMin = 1, speedMax = 2;  // world units per second
  float spreadAngle = 30;  // degrees, the whole cone; 360 sends them every way
  float emitRadius = 0;    // particles start anywhere within this circle
  float gravity = 0;       // multiples of 9.81 units/s² downwards
  float startSize = 0.2f, endSize = 0.05f;  // world units
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  std::string atlas, frame;  // a frame to draw; none draws a soft disc
  bool additive = false;     // added light (sparks, auras) instead of painted over
  bool loop = true;
  float duration = 1;  // seconds of a cycle
  bool playOnAwake = true;
  int maxParticles = 200;
  bool worldSpace = true;  // particles stay where they were emitted when the object moves
  SortingLayerName sortingLayer = "Effects";
  int sortingOrder = 0;

  void Fields(FieldList& f) override;
  void Operations(OperationTable& t) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void Play();
  void Stop();
  void Clear();
  void Emit(int count);
  bool IsPlaying() const { return state_ != State::Stopped; }
  bool IsEmitting() const { return state_ == State::Emitting; }
  // Advances the system by `dt` seconds of game time (LateUpdate does, every frame).
  void Simulate(float dt);

  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // World position of a particle, its size and colour now.
  Vec2 WorldPosition(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;
  int SortingLayerIndex() const { return sortingLayer.Index(); }

 private:
  enum class State { Stopped, Emitting, Draining };
  void SpawnOne();
  float Rand01();
  void Emitting(float dt);

  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  uint32_t rng_ = 0;
};

}  // namespace wg
