/*
 * Assembles the shared effects atlas by sampling frame functions at evenly spaced phases and
 * adding each picture under a tag. Six shot effects are repeated for every colour in a list; the
 * rest are added once with fixed colours. Whether an effect goes through Frames or Once decides if
 * its phase stops short of 1 or reaches it, which has to suit how the frame function treats t.
 */
#include <functional>
#include "effects.hpp"
#include "fx.hpp"
#include "generators.hpp"

namespace artgen {

namespace {

// For loops: t stops one step short of 1, so the first picture is not shown twice in a row. With n
// = 4 it takes 0, 0.25, 0.5 and 0.75.
void Frames(Atlas& atlas, const std::string& tag, int n, int ms, const std::function<Canvas(float)>& draw) {
  for (int i = 0; i < n; ++i) atlas.Add(tag, draw(static_cast<float>(i) / n), ms);
}

// Plays out once: the last frame is t = 1.
void Once(Atlas& atlas, const std::string& tag, int n, int ms, const std::function<Canvas(float)>& draw) {
  // Needs n of at least 2, because it divides by n - 1. With n = 5 the step is 0.25.
  for (int i = 0; i < n; ++i) atlas.Add(tag, draw(static_cast<float>(i) / (n - 1)), ms);
}

Canvas Solid(Color c) {
  Canvas cv(16, 16);
  cv.Fill(c);
  return cv;
}

}  // namespace

Atlas EffectsAtlas(const ArtData& data) {
  Palette p = data.NamedPalette("effects");
  Atlas atlas("effects");
  const char* colours[] = {"blue", "yellow", "purple", "green", "red", "white"};
  for (const char* name : colours) {
    Color c = ResolveColor(p, name);
    // The name is both the palette key and the tag's suffix, so renaming a colour also renames its
    // six tags.
    std::string n = name;
    Frames(atlas, "Orb " + n, 4, 80, [c](float t) { return OrbFrame(c, t); });
    Frames(atlas, "Energy ball " + n, 6, 60, [c](float t) { return EnergyBallFrame(c, t); });
    Frames(atlas, "Beam " + n + " body", 4, 60, [c](float t) { return BeamBodyFrame(c, t); });
    Frames(atlas, "Beam " + n + " head", 4, 60, [c](float t) { return BeamHeadFrame(c, t); });
    Frames(atlas, "Bullet " + n, 2, 80, [c](float t) { return BulletFrame(c, t); });
    Frames(atlas, "Disc " + n, 4, 50, [c](float t) { return DiscFrame(c, t); });
  }
  Color white = ResolveColor(p, "white"), blue = ResolveColor(p, "blue");
  // Capturing by reference works here because draw is called before Once or Frames returns and is
  // not kept.
  Once(atlas, "Ring", 6, 50, [&](float t) { return RingFrame(Mix(white, blue, 0.3f), t); });
  Once(atlas, "Shockwave", 6, 60, [&](float t) { return ShockwaveFrame(ResolveColor(p, "yellow"), t); });
  Once(atlas, "Sparks", 5, 50, [&](float t) { return SparksFrame(ResolveColor(p, "yellow"), t); });
  Once(atlas, "Trung don", 5, 50, [&](float t) { return ImpactFrame(white, ResolveColor(p, "yellow"), t); });
  Once(atlas, "Dust", 6, 70, [&](float t) { return DustFrame(ResolveColor(p, "dust"), t); });
  Frames(atlas, "Speed lines", 3, 50, [&](float t) { return SpeedLinesFrame(white, t); });
  Once(atlas, "Explosion", 8, 60, [&](float t) { return ExplosionFrame(t); });
  Frames(atlas, "Xet", 6, 50, [&](float t) { return LightningFrame(ResolveColor(p, "lightning"), t); });
  Frames(atlas, "Heal", 6, 80, [&](float t) { return HealFrame(ResolveColor(p, "green"), t); });
  Once(atlas, "Revival", 6, 80, [&](float t) { return RevivalFrame(ResolveColor(p, "yellow"), t); });
  Frames(atlas, "Flame", 6, 70, [&](float t) { return FlameFrame(t); });
  Frames(atlas, "Fx Star", 4, 80, [&](float t) { return StarFxFrame(ResolveColor(p, "yellow"), t); });
  Frames(atlas, "Charge", 4, 60, [&](float t) { return ChargeFrame(ResolveColor(p, "yellow"), t); });
  atlas.Add("Black", Solid({0, 0, 0, 1}), 100);
  atlas.Add("White flash", Solid({1, 1, 1, 1}), 100);
  Frames(atlas, "Tension lines", 3, 60, [&](float t) { return TensionLinesFrame(t); });
  return atlas;
}

}  // namespace artgen
