#pragma once
namespace wg {

// Names for the level's sound bank: the clip at each bank index (the "bank_index" of its
// parameter file in assets/sounds/, which names the clip) and what each audio source of
// "Sound Manager" is kept for. Plain enums in a namespace, so the names stay the ints that
// SoundManager.PlaySound and the templates' sound fields take.

namespace SoundClip {
enum : int {
  None = -1,  // plays nothing
  Jump = 0,
  Swing = 1,
  Impact1 = 2,  // Impact1..Impact5: the five melee blows, one picked at random
  Impact2 = 3,
  Impact3 = 4,
  Impact4 = 5,
  Impact5 = 6,
  EnergyWave = 7,
  EnergyShot = 8,
  ProjectileHit = 9,
  BeamStart = 10,
  BeamRelease = 11,
  BeamBoom = 12,         // laid under BeamRelease
  BeamChargeSpark = 13,  // laid under BeamStart
  KiChargeLoop = 14,
  Dust = 15,
  SkillBlast = 16,
  GroundSlam = 17,
  Explosion = 18,
  DarkOrb = 19,
  DarkOrbVolley = 20,
  HeavyHit = 21,
  LaserZap = 22,
  LightRay = 23,
  PowerSurge = 24,
  MagicChime = 25,
  UltimateBlast = 26,
  UltimateRumble = 27,  // laid under UltimateBlast
  ThunderCrack = 28,
  DarknessFall = 29,
  TripleShot = 30,
  LongBeam = 31,
  HoleVortex = 32,
  GhostWail = 33,
  Count = 34,
};

// One past the last melee blow, as the upper bound of a random pick.
inline constexpr int kEndImpacts = Impact5 + 1;
}  // namespace SoundClip

// A new clip on a source cuts off the one it plays, so sounds that must overlap go to
// different sources.
namespace SoundSource {
enum : int {
  Jump = 0,       // the jump; the ultimate's blast
  Swing = 1,      // melee swings, landing dust, small shots
  Special = 2,    // the special attacks; blasts left by projectiles
  Impact = 3,     // blows and hits that land; second layers of specials
  Charge = 4,     // the KI charge loop; beams
  Explosion = 5,  // explosions and flames
};
}  // namespace SoundSource

}  // namespace wg
