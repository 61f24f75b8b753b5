/*
 * Turns icon names into vector shapes around the origin, with y pointing down and lengths scaled
 * by s. IconShape compares the name with a fixed chain of strings and returns a Shape, leaning on
 * helpers for the gear, the speaker and the star; painting is left to the caller. Primitives act
 * in list order, so a Cut or Clip changes what stands before it and leaves later primitives whole.
 * Many of the lists below depend on that order.
 */
#include "ui_icons.hpp"

#include <map>

namespace artgen {

namespace {

Shape Of(std::vector<Prim> prims, float blend = 0) {
  Shape s;
  s.prims = std::move(prims);
  s.blend = blend;
  return s;
}

Shape Gear(float s) {
  Shape g;
  g.prims.push_back(Circle({0, 0}, s * 0.62f));
  // Each bar runs through the centre and so gives two opposite teeth: 8 bars in steps of 22.5
  // degrees cover half a turn and make 16 teeth, reaching s * 0.88 against the disc's s * 0.62.
  for (int i = 0; i < 8; ++i) g.prims.push_back(Box({0, 0}, s * 0.16f, s * 0.88f, s * 0.05f, i * 22.5f));
  // The hole comes last because the bars cross the centre too and would fill it again.
  g.prims.push_back(Cut(Circle({0, 0}, s * 0.26f)));
  return g;
}

Shape Speaker(float s, bool on) {
  Shape sp;
  if (on) {  // two sound waves to the right, then the speaker itself
    // Two rings, 0.68 to 0.86 and 0.34 to 0.52 of s, made as disc, hole, disc, hole; the small
    // disc must follow the large hole or it would be erased. The clip box spans x from 0.12 to
    // 1.08 of s, which keeps the right-hand arcs.
    sp.prims = {Circle({0, 0}, s * 0.86f), Cut(Circle({0, 0}, s * 0.68f)), Circle({0, 0}, s * 0.52f),
                Cut(Circle({0, 0}, s * 0.34f)), Clip(Box({s * 0.6f, 0}, s * 0.48f, s))};
  }
  // Added after the clip, since the speaker lies at negative x and would otherwise be clipped
  // away.
  sp.prims.push_back(Box({-s * 0.55f, 0}, s * 0.2f, s * 0.26f, s * 0.05f));
  sp.prims.push_back(Poly({{-s * 0.45f, -s * 0.26f}, {-s * 0.05f, -s * 0.62f}, {-s * 0.05f, s * 0.62f}, {-s * 0.45f, s * 0.26f}}));
  return sp;
}

}  // namespace

Shape StarShape(Vec2 c, float r, float inner) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, straight up with y down, and steps by 36 degrees, so tips and notches
    // alternate. With r = 10 and inner = 0.35 the first point is 10 above the centre and the next
    // is 3.5 from it, at -54 degrees.
    float a = -kPi / 2 + i * kPi / 5;
    float rr = i % 2 == 0 ? r : r * inner;
    pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
  }
  return Of({Poly(pts, r * 0.06f)});
}

Shape HeartShape(Vec2 c, float r) {
  // The two lobes overlap by r * 0.1 in the middle, and the triangle brings them to a point r *
  // 0.9 below c.
  return Of({Circle({c.x - r * 0.45f, c.y - r * 0.2f}, r * 0.5f), Circle({c.x + r * 0.45f, c.y - r * 0.2f}, r * 0.5f),
             Poly({{c.x - r * 0.92f, c.y - r * 0.02f}, {c.x + r * 0.92f, c.y - r * 0.02f}, {c.x, c.y + r * 0.9f}}, r * 0.05f)},
            r * 0.1f);
}

// Names must match exactly. An unknown one gives the plain disc at the end instead of an error, so
// a misspelt icon shows up as a dot.
Shape IconShape(const std::string& n, float s) {
  if (n == "pause") return Of({Box({-s * 0.3f, 0}, s * 0.17f, s * 0.6f, s * 0.06f), Box({s * 0.3f, 0}, s * 0.17f, s * 0.6f, s * 0.06f)});
  if (n == "play" || n == "next")
    return n == "play" ? Of({Poly({{-s * 0.4f, -s * 0.62f}, {s * 0.62f, 0}, {-s * 0.4f, s * 0.62f}}, s * 0.08f)})
                       : Of({Poly({{-s * 0.62f, -s * 0.55f}, {s * 0.1f, 0}, {-s * 0.62f, s * 0.55f}}, s * 0.06f),
                             Poly({{-s * 0.05f, -s * 0.55f}, {s * 0.67f, 0}, {-s * 0.05f, s * 0.55f}}, s * 0.06f)});
  // The door is cut last, and ends at 0.64 of s, just below the foot of the walls at 0.63, so no
  // sliver is left under it.
  if (n == "home")
    return Of({Poly({{-s * 0.75f, -s * 0.05f}, {0, -s * 0.7f}, {s * 0.75f, -s * 0.05f}}, s * 0.05f),
               Box({0, s * 0.25f}, s * 0.5f, s * 0.38f, s * 0.05f), Cut(Box({0, s * 0.38f}, s * 0.14f, s * 0.26f))});
  if (n == "replay") {
    Shape r;
    // The box opens a gap in the upper right of the ring, x from 0.05 to 0.85 and y from -0.6 to 0
    // of s. The arrowhead overlaps that gap and therefore has to follow the cut.
    r.prims = {Circle({0, 0}, s * 0.62f), Cut(Circle({0, 0}, s * 0.36f)), Cut(Box({s * 0.45f, -s * 0.3f}, s * 0.4f, s * 0.3f, 0, 0)),
               Poly({{s * 0.05f, -s * 0.85f}, {s * 0.55f, -s * 0.5f}, {s * 0.05f, -s * 0.15f}})};
    return r;
  }
  if (n == "settings") return Gear(s);
  if (n == "store")
    return Of({Poly({{-s * 0.8f, -s * 0.55f}, {s * 0.7f, -s * 0.35f}, {s * 0.5f, s * 0.2f}, {-s * 0.5f, s * 0.2f}}, s * 0.05f),
               Capsule({-s * 0.8f, -s * 0.55f}, {-s * 0.95f, -s * 0.7f}, s * 0.08f, s * 0.08f),
               Circle({-s * 0.35f, s * 0.55f}, s * 0.15f), Circle({s * 0.35f, s * 0.55f}, s * 0.15f)});
  if (n == "share")
    return Of({Circle({s * 0.45f, -s * 0.5f}, s * 0.22f), Circle({s * 0.45f, s * 0.5f}, s * 0.22f), Circle({-s * 0.45f, 0}, s * 0.22f),
               Capsule({-s * 0.45f, 0}, {s * 0.45f, -s * 0.5f}, s * 0.08f, s * 0.08f),
               Capsule({-s * 0.45f, 0}, {s * 0.45f, s * 0.5f}, s * 0.08f, s * 0.08f)});
  if (n == "star") return StarShape({0, s * 0.05f}, s * 0.78f);
  if (n == "close")
    return Of({Box({0, 0}, s * 0.14f, s * 0.72f, s * 0.06f, 45), Box({0, 0}, s * 0.14f, s * 0.72f, s * 0.06f, -45)});
  if (n == "sound_on") return Speaker(s, true);
  if (n == "sound_off") {
    Shape sp = Speaker(s, false);
    sp.prims.push_back(Box({s * 0.42f, 0}, s * 0.09f, s * 0.36f, s * 0.04f, 45));
    sp.prims.push_back(Box({s * 0.42f, 0}, s * 0.09f, s * 0.36f, s * 0.04f, -45));
    return sp;
  }
  if (n == "music")
    return Of({Circle({-s * 0.35f, s * 0.45f}, s * 0.22f), Circle({s * 0.4f, s * 0.3f}, s * 0.22f),
               Box({-s * 0.2f, -s * 0.05f}, s * 0.07f, s * 0.5f), Box({s * 0.55f, -s * 0.2f}, s * 0.07f, s * 0.5f),
               Poly({{-s * 0.27f, -s * 0.55f}, {s * 0.62f, -s * 0.75f}, {s * 0.62f, -s * 0.5f}, {-s * 0.27f, -s * 0.3f}})});
  // The body must be added after the cuts: the box that trims the shackle ring also removes the
  // body between -0.25 and 0.15 of s. The keyhole then goes through the restored body.
  if (n == "lock")
    return Of({Box({0, s * 0.2f}, s * 0.55f, s * 0.45f, s * 0.1f),
               Circle({0, -s * 0.3f}, s * 0.42f), Cut(Circle({0, -s * 0.3f}, s * 0.24f)), Cut(Box({0, -s * 0.05f}, s * 0.3f, s * 0.2f)),
               Box({0, s * 0.2f}, s * 0.55f, s * 0.45f, s * 0.1f), Cut(Circle({0, s * 0.15f}, s * 0.1f))});
  // The right arrow is this triangle mirrored in x, so the two need the same edits.
  if (n == "arrow_left") return Of({Poly({{s * 0.35f, -s * 0.65f}, {-s * 0.45f, 0}, {s * 0.35f, s * 0.65f}}, s * 0.1f)});
  if (n == "arrow_right") return Of({Poly({{-s * 0.35f, -s * 0.65f}, {s * 0.45f, 0}, {-s * 0.35f, s * 0.65f}}, s * 0.1f)});
  // control glyphs
  if (n == "punch")
    return Of({Box({s * 0.1f, 0}, s * 0.5f, s * 0.42f, s * 0.25f), Box({-s * 0.45f, s * 0.05f}, s * 0.25f, s * 0.3f, s * 0.1f),
               Capsule({-s * 0.05f, -s * 0.18f}, {s * 0.35f, -s * 0.18f}, s * 0.04f, s * 0.04f)}, s * 0.05f);
  if (n == "wave") {
    Shape w;
    // The radii grow from tail to head, so each trail widens into the disc.
    w.prims = {Circle({s * 0.25f, 0}, s * 0.45f), Capsule({-s * 0.8f, -s * 0.25f}, {s * 0.1f, -s * 0.2f}, s * 0.07f, s * 0.15f),
               Capsule({-s * 0.8f, s * 0.25f}, {s * 0.1f, s * 0.2f}, s * 0.07f, s * 0.15f),
               Capsule({-s * 0.9f, 0}, {s * 0.1f, 0}, s * 0.06f, s * 0.18f)};
    return w;
  }
  if (n == "burst") return StarShape({0, 0}, s * 0.85f, 0.35f);
  if (n == "flame") {
    Shape f;
    f.blend = s * 0.15f;
    f.prims = {Circle({0, s * 0.3f}, s * 0.42f), Poly({{-s * 0.42f, s * 0.25f}, {-s * 0.1f, -s * 0.85f}, {s * 0.05f, -s * 0.3f},
                                                      {s * 0.3f, -s * 0.6f}, {s * 0.42f, s * 0.25f}})};
    return f;
  }
  if (n == "shield")
    return Of({Poly({{-s * 0.6f, -s * 0.6f}, {0, -s * 0.8f}, {s * 0.6f, -s * 0.6f}, {s * 0.5f, s * 0.2f}, {0, s * 0.8f},
                     {-s * 0.5f, s * 0.2f}}, s * 0.08f)});
  // The lower chevron is the upper one moved down by s * 0.55 at each corner.
  if (n == "jump")
    return Of({Poly({{-s * 0.6f, -s * 0.05f}, {0, -s * 0.65f}, {s * 0.6f, -s * 0.05f}, {s * 0.35f, s * 0.12f}, {0, -s * 0.22f}, {-s * 0.35f, s * 0.12f}}, s * 0.06f),
               Poly({{-s * 0.6f, s * 0.5f}, {0, -s * 0.1f}, {s * 0.6f, s * 0.5f}, {s * 0.35f, s * 0.67f}, {0, s * 0.33f}, {-s * 0.35f, s * 0.67f}}, s * 0.06f)});
  return Of({Circle({0, 0}, s * 0.5f)});
}

}  // namespace artgen
