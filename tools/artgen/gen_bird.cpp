/*
 * Renders every track of the bird into one atlas, then appends a six-frame Explode sequence in
 * which the first two Fly frames whiten under the blast.
 */
#include "fx.hpp"
#include "generators.hpp"

namespace artgen {

Canvas RenderFrame(const Character& c, const Track& tr, int frame);

// The bird flies, then bursts: its last frames are drawn over an explosion.
Atlas BirdAtlas(const Character& c) {
  Atlas atlas("bird");
  const Track* fly = nullptr;
  for (const Track& tr : c.tracks) {
    if (tr.name == "Fly") fly = &tr;
    for (int f = 0; f < tr.frames; ++f) atlas.Add(tr.name, RenderFrame(c, tr, f), FrameDuration(tr, f));
  }
  // Without a Fly track the atlas ends here, with no Explode frames.
  if (!fly) return atlas;
  const int frames = 6;
  for (int f = 0; f < frames; ++f) {
    float t = static_cast<float>(f) / (frames - 1);
    Canvas cv(c.rig.frame_w, c.rig.frame_h);
    if (f < 2) {
      Canvas body = RenderFrame(c, *fly, f);
      // The tint strength is 0.3, then 0.7.
      body.Tint({1, 1, 1, 1}, 0.3f + 0.4f * f);
      cv.Composite(body, 0, 0);
    }
    Explosion(cv, {c.rig.frame_w * 0.5f, c.rig.frame_h * 0.5f}, 30, t, Hex("#ffd040"), Hex("#5a4a50"));
    atlas.Add("Explode", std::move(cv), 70);
  }
  return atlas;
}

}  // namespace artgen
