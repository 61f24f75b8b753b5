#include "generators.hpp"

namespace artgen {

Canvas RenderFrame(const Character& c, const Track& tr, int frame) {
  Canvas cv(c.rig.frame_w, c.rig.frame_h);
  Pose pose = SampleTrack(tr, c.rig, frame);
  Xform place = Xform::Translate(c.rig.origin) * Xform::Scale(c.scale);
  DrawFigure(cv, c.figure, pose, place);
  return cv;
}

namespace {

constexpr int kScratch = 384;  // big enough for any figure drawn round its centre
constexpr int kMargin = 4;

struct Drawn {
  Canvas crop;
  int x = 0, y = 0;  // crop position in the scratch picture
};

// A cell that fits every frame of the character, centred on the hips
// horizontally so that mirroring keeps the body in place.
void FitCell(Character& c, std::vector<Drawn>* drawn) {
  Character big = c;
  big.rig.frame_w = big.rig.frame_h = kScratch;
  big.rig.origin = {kScratch / 2.0f, kScratch / 2.0f};
  int ux0 = kScratch, uy0 = kScratch, ux1 = 0, uy1 = 0;
  for (const Track& tr : big.tracks) {
    for (int f = 0; f < tr.frames; ++f) {
      Canvas cv = RenderFrame(big, tr, f);
      int x0, y0, x1, y1;
      if (!cv.ContentBox(0.01f, &x0, &y0, &x1, &y1)) x0 = y0 = x1 = y1 = kScratch / 2;
      drawn->push_back({cv.Crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1), x0, y0});
      ux0 = std::min(ux0, x0), uy0 = std::min(uy0, y0), ux1 = std::max(ux1, x1), uy1 = std::max(uy1, y1);
    }
  }
  int half = std::max(kScratch / 2 - ux0, ux1 + 1 - kScratch / 2) + kMargin;
  c.rig.frame_w = (half * 2 + 7) / 8 * 8;
  c.rig.frame_h = (uy1 + 1 - uy0 + 2 * kMargin + 7) / 8 * 8;
  int top = (c.rig.frame_h - (uy1 + 1 - uy0)) / 2;
  c.rig.origin = {c.rig.frame_w / 2.0f, static_cast<float>(kScratch / 2 - uy0 + top)};
}

}  // namespace

// Characters with a cell size of 0 get one fitted to their frames.
Atlas CharacterAtlas(const std::string& atlas_name, const Character& c) {
  Atlas atlas(atlas_name);
  if (c.rig.frame_w > 0) {
    for (const Track& tr : c.tracks)
      for (int f = 0; f < tr.frames; ++f) atlas.Add(tr.name, RenderFrame(c, tr, f), FrameDuration(tr, f));
    return atlas;
  }
  Character fitted = c;
  std::vector<Drawn> drawn;
  FitCell(fitted, &drawn);
  Vec2 shift = fitted.rig.origin - Vec2{kScratch / 2.0f, kScratch / 2.0f};
  size_t i = 0;
  for (const Track& tr : c.tracks) {
    for (int f = 0; f < tr.frames; ++f, ++i) {
      Canvas cell(fitted.rig.frame_w, fitted.rig.frame_h);
      cell.Blit(drawn[i].crop, drawn[i].x + static_cast<int>(shift.x), drawn[i].y + static_cast<int>(shift.y));
      atlas.Add(tr.name, std::move(cell), FrameDuration(tr, f));
    }
  }
  return atlas;
}

}  // namespace artgen
