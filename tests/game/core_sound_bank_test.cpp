// The code's names for the sound bank match the bank the build generates: each named clip's
// parameter file gives it that bank index, and every clip of the bank has a name.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/SoundBank.h"

using namespace wg;

namespace fs = std::filesystem;

namespace {

// One row of the comparison: the constant that game code uses, and the stem of the parameter file
// that must carry the same number as its bank_index.
struct Named {
  int clip;
  const char* file;  // assets/sounds/<file>.json
};

// Row order does not matter, since rows are looked up by file name. A new clip needs a row here as
// well as its constant, or the size checks at the end of the test fail.
constexpr Named kNamed[] = {
    {SoundClip::Jump, "jump"},
    {SoundClip::Swing, "swing"},
    {SoundClip::Impact1, "impact_1"},
    {SoundClip::Impact2, "impact_2"},
    {SoundClip::Impact3, "impact_3"},
    {SoundClip::Impact4, "impact_4"},
    {SoundClip::Impact5, "impact_5"},
    {SoundClip::EnergyWave, "energy_wave"},
    {SoundClip::EnergyShot, "energy_shot"},
    {SoundClip::ProjectileHit, "projectile_hit"},
    {SoundClip::BeamStart, "beam_start"},
    {SoundClip::BeamRelease, "beam_release"},
    {SoundClip::BeamBoom, "beam_boom"},
    {SoundClip::BeamChargeSpark, "beam_charge_spark"},
    {SoundClip::KiChargeLoop, "ki_charge_loop"},
    {SoundClip::Dust, "dust"},
    {SoundClip::SkillBlast, "skill_blast"},
    {SoundClip::GroundSlam, "ground_slam"},
    {SoundClip::Explosion, "explosion"},
    {SoundClip::DarkOrb, "dark_orb"},
    {SoundClip::DarkOrbVolley, "dark_orb_volley"},
    {SoundClip::HeavyHit, "heavy_hit"},
    {SoundClip::LaserZap, "laser_zap"},
    {SoundClip::LightRay, "light_ray"},
    {SoundClip::PowerSurge, "power_surge"},
    {SoundClip::MagicChime, "magic_chime"},
    {SoundClip::UltimateBlast, "ultimate_blast"},
    {SoundClip::UltimateRumble, "ultimate_rumble"},
    {SoundClip::ThunderCrack, "thunder_crack"},
    {SoundClip::DarknessFall, "darkness_fall"},
    {SoundClip::TripleShot, "triple_shot"},
    {SoundClip::LongBeam, "long_beam"},
    {SoundClip::HoleVortex, "hole_vortex"},
    {SoundClip::GhostWail, "ghost_wail"},
};

// Bank index by file name, for every parameter file that has one.
std::map<std::string, int> BankIndices() {
  // Keys are file stems, so jump.json is stored as "jump". The folder is found relative to the
  // fixtures path, two levels up.
  std::map<std::string, int> out;
  const fs::path dir = fs::path(WG_TEST_FIXTURES) / ".." / ".." / "assets" / "sounds";
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // With exceptions turned off, a file that does not parse gives a discarded value. That is not
    // an object, so the file is left out of the map instead of ending the test with a throw.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    // The order of the checks matters: reading a missing key from a const json object is
    // undefined, so contains has to come before the lookup.
    if (j.is_object() && j.contains("bank_index") && j["bank_index"].is_number_integer())
      out[entry.path().stem().string()] = j["bank_index"].get<int>();
  }
  return out;
}

}  // namespace

TEST(SoundBankNames, EachNameIsItsClipsBankIndex) {
  const std::map<std::string, int> bank = BankIndices();
  for (const Named& n : kNamed) {
    const auto it = bank.find(n.file);
    // Has to be an ASSERT, because the next line dereferences the iterator.
    ASSERT_NE(it, bank.end()) << n.file << " is not in the bank";
    EXPECT_EQ(it->second, n.clip) << n.file;
  }
  // The loop only goes from names to files. The sizes cover the other direction: one more indexed
  // file than there are rows passes the loop and fails here.
  EXPECT_EQ(bank.size(), std::size(kNamed)) << "a clip of the bank has no name in SoundClip";
  EXPECT_EQ(static_cast<int>(bank.size()), SoundClip::Count);
}
