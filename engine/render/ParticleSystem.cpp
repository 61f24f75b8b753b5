/*
 * Emits, moves and retires an emitter's particles, and works out their current position, size and
 * colour. LateUpdate passes game time to Simulate, which ages and moves the living, drops the
 * expired, then lets Emitting add new ones through Emit and SpawnOne. Play enters the Emitting
 * state, the end of a non-looping cycle leads to Draining, and Stopped follows once no particle is
 * left. Simulate moves particles in every state, so those alive after Stop finish their lives.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace wg {

WG_REGISTER_COMPONENT(ParticleSystem);

namespace {

constexpr float kGravity = 9.81f;

// Particles draw from their own numbers, so effects never shift the game's random
// sequence; every system gets the next seed of a fixed series.
struct SeedSeries {
  uint32_t last = 0x2545F491u;
};
// The low bit is set so that a seed is never 0: the shifts in Rand01 would stay at 0 for ever, and
// rng_ == 0 means not seeded yet.
uint32_t NextSeed() {
  uint32_t& seed = EngineContext::Current().Get<SeedSeries>().last;
  seed = seed * 1664525u + 1013904223u;
  return seed | 1u;
}

Color LerpColor(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleSystem::Fields(FieldList& f) {
  f("rate", rate);
  f("burst", burst);
  f("lifetime", lifetime);
  f("speedMin", speedMin);
  f("speedMax", speedMax);
  f("spreadAngle", spreadAngle);
  f("emitRadius", emitRadius);
  f("gravity", gravity);
  f("startSize", startSize);
  f("endSize", endSize);
  f("startColor", startColor);
  f("endColor", endColor);
  f("atlas", atlas);
  f("frame", frame);
  f("additive", additive);
  f("loop", loop);
  f("duration", duration);
  f("playOnAwake", playOnAwake);
  f("maxParticles", maxParticles);
  f("worldSpace", worldSpace);
  f("sortingLayer", sortingLayer.Edit());
  f("sortingOrder", sortingOrder);
}

void ParticleSystem::Operations(OperationTable& t) {
  t("Play", [this] { Play(); });
  t("Stop", [this] { Stop(); });
  t("Clear", [this] { Clear(); });
  t("Emit", [this](int n) { Emit(n); });
}

void ParticleSystem::OnEnable() {
  if (!rng_) rng_ = NextSeed();
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  state_ = State::Stopped;
  particles_.clear();
}

void ParticleSystem::LateUpdate() { Simulate(Time::DeltaTime()); }

// Does nothing while already emitting; from Draining it starts a new cycle and burst beside the
// particles still alive.
void ParticleSystem::Play() {
  if (!rng_) rng_ = NextSeed();
  if (state_ == State::Emitting) return;
  state_ = State::Emitting;
  cycleTime_ = 0;
  emitDebt_ = 0;
  Emit(burst);
}

void ParticleSystem::Stop() { state_ = State::Stopped; }

void ParticleSystem::Clear() {
  particles_.clear();
  if (state_ == State::Draining) state_ = State::Stopped;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) SpawnOne();
}

// Xorshift generator; the top 24 bits fit a float exactly, and the result can reach 1.
float ParticleSystem::Rand01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return float(rng_ >> 8) * (1.0f / 16777215.0f);
}

void ParticleSystem::SpawnOne() {
  const Affine world = transform().LocalToWorld();
  const float spread = (Rand01() - 0.5f) * spreadAngle * kDegToRad;
  const float speed = speedMin + (speedMax - speedMin) * Rand01();
  Vec2 dir{-std::sin(spread), std::cos(spread)};
  Vec2 offset;
  if (emitRadius > 0) {
    // The square root spreads particles evenly over the circle's area: a draw of 0.25 lands at
    // half the radius, which encloses a quarter of it.
    const float a = Rand01() * 2 * kPi, r = emitRadius * std::sqrt(Rand01());
    offset = {std::cos(a) * r, std::sin(a) * r};
  }
  Particle p;
  // The floor keeps SizeOf and ColorOf from dividing by zero.
  p.lifetime = std::max(lifetime, 1e-3f);
  if (worldSpace) {
    // The emitter's rotation and facing turn the cone; its scale does not stretch speed.
    dir = world.ApplyVector(dir).Normalized();
    p.position = world.Apply(offset);
  } else {
    p.position = offset;
  }
  p.velocity = dir * speed;
  particles_.push_back(p);
}

void ParticleSystem::Emitting(float dt) {
  cycleTime_ += dt;
  // The fraction is carried over: at rate 10 and dt 0.25 the debt is 2.5, so 2 leave now and 0.5
  // waits. Particles refused by maxParticles are not owed later.
  emitDebt_ += rate * dt;
  const int n = static_cast<int>(emitDebt_);
  emitDebt_ -= float(n);
  Emit(n);
  if (cycleTime_ + Time::kEpsilon < duration) return;
  if (loop) {
    // The overshoot counts towards the next cycle; one call ends at most one cycle, however long
    // dt is.
    cycleTime_ -= std::max(duration, 1e-3f);
    Emit(burst);
  } else {
    state_ = State::Draining;
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const Vec2 fall{0, -kGravity * gravity * dt};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += fall;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (state_ == State::Emitting) Emitting(dt);
  if (state_ == State::Draining && particles_.empty()) state_ = State::Stopped;
}

Vec2 ParticleSystem::WorldPosition(const Particle& p) const {
  return worldSpace ? p.position : transform().LocalToWorld().Apply(p.position);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = Clamp01(p.age / p.lifetime);
  return startSize + (endSize - startSize) * t;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  return LerpColor(startColor, endColor, Clamp01(p.age / p.lifetime));
}

}  // namespace wg
