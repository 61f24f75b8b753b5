/*
 * Turns a hair style given as JSON into figure parts that hang on the head bone. AddHair reads the
 * style, HairPart sets up bone, depth and colours, and each lock goes through ParseSpike and
 * SpikePoly to become a polygon. The front part is built in a fixed order of cap, cuts, spikes and
 * extras; long locks go into a second part with its own depth.
 */
#include "hair.hpp"

#include <nlohmann/json.hpp>

namespace artgen {

namespace {

// 0 degrees is up; positive turns towards the back of a right-facing head.
Vec2 Dir(float deg) {
  float r = Radians(deg);
  return {-std::sin(r), -std::cos(r)};
}

// Quadratic Bezier from a to b. The middle argument c is the control point that bends the curve.
Vec2 Quad(Vec2 a, Vec2 c, Vec2 b, float t) { return Lerp(Lerp(a, c, t), Lerp(c, b, t), t); }

// Reads [angle, length, width] with optional bend and root; fewer than three numbers throws.
Spike ParseSpike(const nlohmann::json& j) {
  Spike s;
  s.angle = j.at(0), s.length = j.at(1), s.width = j.at(2);
  if (j.size() > 3) s.bend = j.at(3);
  if (j.size() > 4) s.root = j.at(4);
  return s;
}

Vec2 V(const nlohmann::json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

Part HairPart(const Figure& fig, const char* name, int z) {
  Part p;
  p.name = name;
  p.bone = fig.skeleton.Find("head");
  // Without a head bone the hair hangs on bone 0 instead of failing.
  if (p.bone < 0) p.bone = 0;
  p.z = z;
  p.look.color = "hair";
  if (fig.palette.count("hair_hi")) p.look.color2 = "hair_hi", p.look.gradient = true;
  if (fig.palette.count("hair_glow")) p.look.glow = "hair_glow", p.look.glow_r = 2.8f;
  p.look.shade = 1.2f;
  return p;
}

}  // namespace

// Two curves, root to tip and back. With angle 0, width 12, root 11, length 10 and no bend, the
// roots sit 12 degrees either side at radius 11, the tip at radius 21 and the control points at
// radius 16.5.
Prim SpikePoly(Vec2 c, const Spike& s) {
  Vec2 b1 = c + Dir(s.angle - s.width) * s.root;
  Vec2 b2 = c + Dir(s.angle + s.width) * s.root;
  Vec2 tip = c + Dir(s.angle + s.bend) * (s.root + s.length);
  float mid = s.root + s.length * 0.55f;
  Vec2 c1 = c + Dir(s.angle - s.width * 0.7f + s.bend * 0.5f) * mid;
  Vec2 c2 = c + Dir(s.angle + s.width * 0.7f + s.bend * 0.5f) * mid;
  std::vector<Vec2> pts;
  const int n = 4;
  for (int i = 0; i <= n; ++i) pts.push_back(Quad(b1, c1, tip, static_cast<float>(i) / n));
  // Starts at 1 because the first loop already added the tip, giving 5 + 4 = 9 points.
  for (int i = 1; i <= n; ++i) pts.push_back(Quad(tip, c2, b2, static_cast<float>(i) / n));
  return Poly(std::move(pts));
}

void AddHair(const nlohmann::json& j, const Figure& fig, std::vector<Part>* out) {
  Vec2 c = V(j.value("centre", nlohmann::json::array({3, -45})));
  Part front = HairPart(fig, "hair", j.value("z", 72));
  front.shape.blend = j.value("blend", 1.5f);
  if (j.contains("cap")) front.shape.prims.push_back(Circle(c + V(j["cap"].at(0)), j["cap"].at(1)));
  // Cuts come before the spikes, so they open the face in the cap and leave the fringe whole.
  for (const auto& cut : j.value("cut", nlohmann::json::array()))
    front.shape.prims.push_back(Cut(Ellipse(c + V(cut.at(0)), cut.at(1).at(0), cut.at(1).at(1),
                                            cut.size() > 2 ? cut.at(2).get<float>() : 0.0f)));
  for (const auto& s : j.value("spikes", nlohmann::json::array()))
    front.shape.prims.push_back(SpikePoly(c, ParseSpike(s)));
  for (const auto& e : j.value("extra", nlohmann::json::array()))  // bands, buns
    front.shape.prims.push_back(Ellipse(c + V(e.at(0)), e.at(1).at(0), e.at(1).at(1),
                                        e.size() > 2 ? e.at(2).get<float>() : 0.0f));
  if (!front.shape.prims.empty()) out->push_back(front);
  if (j.contains("back")) {
    Part back = HairPart(fig, "hair_back", j.value("zb", 8));
    back.face = "normal|shout|hurt";  // lying dead, the locks are under the body
    back.shape.blend = j.value("blend", 1.5f);
    for (const auto& s : j["back"]) back.shape.prims.push_back(SpikePoly(c, ParseSpike(s)));
    out->push_back(back);
  }
}

}  // namespace artgen
