// A jointed figure: bones with joints given in the rest pose, rigid parts
// drawn in rest-pose coordinates and carried by one bone each.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "canvas.hpp"
#include "paint.hpp"
#include "sdf.hpp"

namespace artgen {

struct Bone {
  std::string name;
  int parent = -1;  // bones come after their parents
  Vec2 joint;       // rest-pose position, px, origin at the hips
};

struct Skeleton {
  std::vector<Bone> bones;
  int Find(const std::string& name) const;
  int Add(const std::string& name, const std::string& parent, Vec2 joint);
};

struct PartLook {
  std::string color = "skin";  // palette key or "#rrggbb"
  std::string glow;            // palette key of a glow under the part, "" for none
  float glow_r = 2.5f;
  float line = 1.0f;           // outline width factor
  float shade = 1.0f;          // shadow depth factor
  float light = 1.0f;          // rim light factor
  bool outline = true;
  bool shaded = true;
  bool additive = false;
  bool gradient = false;       // fill from `color2` at the top to `color` at the bottom
  std::string color2;
  float opacity = 1.0f;
};

struct Part {
  std::string name;
  int bone = 0;
  int z = 0;
  bool back = false;  // the far-side copy of a limb: a little darker
  std::string face;   // shown only when the pose's face matches; "" always
  Shape shape;
  PartLook look;
};

using Palette = std::map<std::string, Color>;

struct Figure {
  Skeleton skeleton;
  std::vector<Part> parts;
  Palette palette;
  float line_w = 1.7f;
};

struct Pose {
  std::vector<float> angle;  // degrees per bone, counter-clockwise on screen
  Vec2 offset;               // of the root, px in rest space
  std::string face = "normal";
  float alpha = 1.0f;
  Color tint{1, 1, 1, 1};
  float tint_amt = 0.0f;
  struct Light {             // a glow held at a point of a bone, e.g. an energy ball
    int bone;
    Vec2 at;
    float r;
    std::string color;
  };
  std::vector<Light> lights;
  std::vector<int> raised;   // bones whose parts are drawn over everything else
};

// World transform per bone: rest space -> posed rest space.
std::vector<Xform> SolveBones(const Skeleton& s, const Pose& p);

// Moves the pose vertically so that the lowest of `contacts` (rest-space points
// carried by their bones) sits on `ground_y`.
void PlantFeet(const Skeleton& s, Pose& p, const std::vector<std::pair<int, Vec2>>& contacts,
               float ground_y);

Color ResolveColor(const Palette& pal, const std::string& key);

// Draws the figure posed into `canvas`; `place` maps rest space to pixels.
void DrawFigure(Canvas& canvas, const Figure& fig, const Pose& pose, const Xform& place);

}  // namespace artgen
