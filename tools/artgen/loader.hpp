// Reads the rig, part, hair, palette and pose descriptions in assets/art and
// turns a named character description into a drawable figure with its tracks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "anim.hpp"
#include "rig.hpp"

namespace artgen {

struct Character {
  std::string name;
  Figure figure;
  Rig rig;
  std::vector<Track> tracks;  // in atlas order
  float scale = 1.0f;
  Palette palette;            // resolved, for extras (auras, effects)
};

class ArtData {
 public:
  ArtData();
  ~ArtData();
  ArtData(const ArtData&) = delete;
  ArtData& operator=(const ArtData&) = delete;

  // Loads every description; false with a message naming the file on failure.
  bool Load(const std::string& dir, std::string* error);

  std::vector<std::string> Heroes() const;   // in the game's form order
  std::vector<std::string> Enemies() const;  // in the game's kind order
  std::vector<std::string> Flyers() const;   // "bird", "dragon"

  // `section` is "heroes", "enemies" or "flyers".
  bool BuildCharacter(const std::string& section, const std::string& name, Character* out,
                      std::string* error) const;
  Palette NamedPalette(const std::string& name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace artgen
