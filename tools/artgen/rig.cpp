/*
 * Poses a jointed figure and paints it. SolveBones turns the angles of a pose into one transform
 * per bone; PlantFeet uses them to shift the pose onto the ground, so it has to run before
 * DrawFigure, which solves the bones afresh. DrawFigure then filters parts by face, sorts them by
 * depth and paints each through its bone, with PartStyle turning palette keys into colours. Bones
 * are referred to by index throughout.
 */
#include "rig.hpp"

#include <algorithm>

namespace artgen {

int Skeleton::Find(const std::string& name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int Skeleton::Add(const std::string& name, const std::string& parent, Vec2 joint) {
  // The parent is looked up before the new bone is stored, so it can only be an earlier one. A
  // name not found gives -1 and makes the bone a root.
  bones.push_back({name, Find(parent), joint});
  return static_cast<int>(bones.size()) - 1;
}

std::vector<Xform> SolveBones(const Skeleton& s, const Pose& p) {
  std::vector<Xform> world(s.bones.size());
  // One forward pass suffices because parents come first. Angles add up along the chain: a 30
  // degree parent and a 20 degree child turn the child's parts by 50. Missing angles count as 0.
  for (size_t i = 0; i < s.bones.size(); ++i) {
    const Bone& b = s.bones[i];
    float a = i < p.angle.size() ? p.angle[i] : 0.0f;
    Xform local = Xform::Rotate(a, b.joint);
    if (b.parent < 0)
      world[i] = Xform::Translate(p.offset) * local;
    else
      world[i] = world[static_cast<size_t>(b.parent)] * local;
  }
  return world;
}

void PlantFeet(const Skeleton& s, Pose& p, const std::vector<std::pair<int, Vec2>>& contacts,
               float ground_y) {
  if (contacts.empty()) return;
  std::vector<Xform> w = SolveBones(s, p);
  float lowest = -1e9f;
  // Canvas y grows downwards, so the lowest point has the largest y.
  for (const auto& [bone, pt] : contacts) lowest = std::max(lowest, w[static_cast<size_t>(bone)].Apply(pt).y);
  // The offset moves every bone equally, so one correction is exact: a lowest point at 46 with
  // ground at 40 shifts the pose by -6.
  p.offset.y += ground_y - lowest;
}

Color ResolveColor(const Palette& pal, const std::string& key) {
  if (!key.empty() && key[0] == '#') return Hex(key.c_str());
  auto it = pal.find(key);
  if (it != pal.end()) return it->second;
  return {1, 0, 1, 1};  // loud magenta: a missing palette entry shows at once
}

namespace {

// A part's face list is "a|b|c"; empty means every face.
bool FaceMatches(const std::string& faces, const std::string& face) {
  if (faces.empty()) return true;
  size_t start = 0;
  // Entries are compared whole, so "hurt" matches "normal|hurt" but not "hurt2". After the last
  // entry start becomes size + 1, which ends the loop.
  while (start <= faces.size()) {
    size_t end = faces.find('|', start);
    if (end == std::string::npos) end = faces.size();
    if (faces.compare(start, end - start, face) == 0) return true;
    start = end + 1;
  }
  return false;
}

int ZOf(const Part& p, const Pose& pose) {
  // Adding 100 keeps the raised parts in order among themselves; it lifts them over the rest as
  // long as z values span less than 100.
  for (int b : pose.raised) if (b == p.bone) return p.z + 100;
  return p.z;
}

Style PartStyle(const Figure& fig, const Part& part) {
  Color fill = ResolveColor(fig.palette, part.look.color);
  // Darkened before StyleFor so that the line and light colours derived from it follow.
  if (part.back) fill = WithAlpha(Mix(fill, Shade(fill), 0.45f), fill.a);
  Style st = StyleFor(fill);
  if (part.look.gradient) {
    Color top = ResolveColor(fig.palette, part.look.color2);
    if (part.back) top = WithAlpha(Mix(top, Shade(top), 0.45f), top.a);
    st.gradient = true;
    // StyleFor ran on the bottom colour, so the outline and rim light keep deriving from it after
    // the swap.
    st.fill = top;
    st.fill2 = fill;
  }
  st.line_w = fig.line_w * part.look.line;
  st.shade_dist *= part.look.shade;
  st.light_amt *= part.look.light;
  st.outline = part.look.outline;
  st.shaded = part.look.shaded;
  st.additive = part.look.additive;
  st.opacity = part.look.opacity;
  if (!part.look.glow.empty()) {
    st.glow = ResolveColor(fig.palette, part.look.glow);
    st.glow_r = part.look.glow_r;
  }
  return st;
}

}  // namespace

void DrawFigure(Canvas& canvas, const Figure& fig, const Pose& pose, const Xform& place) {
  std::vector<Xform> world = SolveBones(fig.skeleton, pose);
  std::vector<const Part*> order;
  for (const Part& p : fig.parts)
    if (FaceMatches(p.face, pose.face)) order.push_back(&p);
  // Parts with equal z keep their order in the figure's list, so that order is part of the
  // drawing.
  std::stable_sort(order.begin(), order.end(),
                   [&](const Part* a, const Part* b) { return ZOf(*a, pose) < ZOf(*b, pose); });
  for (const Part* p : order) {
    Paint(canvas, p->shape, place * world[static_cast<size_t>(p->bone)], PartStyle(fig, *p));
  }
  for (const Pose::Light& l : pose.lights) {
    Vec2 c = (place * world[static_cast<size_t>(l.bone)]).Apply(l.at);
    float r = l.r * place.ScaleFactor();
    Color col = ResolveColor(fig.palette, l.color);
    // Three nested glows, wide and coloured to narrow and white: a radius of 10 gives 16, 7 and
    // 3.5.
    Glow(canvas, c, r * 1.6f, col, 0.55f);
    Glow(canvas, c, r * 0.7f, Brighten(col, 0.6f), 0.9f);
    Glow(canvas, c, r * 0.35f, {1, 1, 1, 1}, 1.0f);
  }
  // Tint and fade come last so they act on the lights as well as the parts. Neither call is
  // limited to the figure's area.
  if (pose.tint_amt > 0) canvas.Tint(pose.tint, pose.tint_amt);
  if (pose.alpha < 1) canvas.Fade(pose.alpha);
}

}  // namespace artgen
