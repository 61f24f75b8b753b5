// One function per kind of atlas; each builds a complete sheet in memory.
#pragma once

#include <string>

#include "atlas.hpp"
#include "loader.hpp"

namespace artgen {

Atlas CharacterAtlas(const std::string& atlas_name, const Character& c);
Atlas AuraAtlas(const std::string& atlas_name, const Palette& pal);
Atlas BirdAtlas(const Character& c);    // adds the exploding frames
Atlas TilesAtlas(const ArtData& data);
Atlas BackgroundAtlas(const ArtData& data, const std::string& theme, int layer);
Atlas UiAtlas(const ArtData& data);
Atlas EffectsAtlas(const ArtData& data);
Atlas HeroSpecialsAtlas(const ArtData& data);
// Not an atlas: the desktop icon, written as one PNG.
bool WriteIcon(const std::string& path, std::string* error);
Atlas EnemySkillsAtlas(const ArtData& data);
Atlas ScreensAtlas();
Atlas WorldAtlas();  // level objects: gems, seeds, hazards
Atlas MenusAtlas(const ArtData& data);

}  // namespace artgen
