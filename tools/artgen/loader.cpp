/*
 * Reads the art descriptions from a directory of JSON files and assembles complete characters from
 * them. Load must run first: it fills impl_ with raw JSON, which the other methods then look up by
 * name. BuildCharacter merges an entry with its section's defaults, then parses rig, palette,
 * parts, hair and tracks in that order, as the later steps need the earlier results. The parse
 * helpers throw on bad data, and BuildCharacter turns that into an error string and a false
 * return.
 */
#include "loader.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "hair.hpp"

namespace artgen {

using nlohmann::json;
namespace fs = std::filesystem;

// Holds mostly unparsed JSON. A mistake inside a part or a track therefore surfaces when a
// character that uses it is built, not while loading.
struct ArtData::Impl {
  json rigs, hair, palettes;
  std::map<std::string, json> groups;                  // part groups from parts/*.json
  std::map<std::string, std::vector<json>> poses;      // track lists from poses/*.json
  std::map<std::string, json> sections;                // heroes, enemies, flyers
};

namespace {

Vec2 V(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

bool ReadJson(const fs::path& p, json* out, std::string* error) {
  std::ifstream in(p);
  if (!in) {
    *error = "cannot open " + p.string();
    return false;
  }
  // The last two arguments make the parser throw on bad syntax and ignore comments in the JSON.
  // After a failure *out keeps its former value.
  try {
    *out = json::parse(in, nullptr, true, true);
  } catch (const std::exception& e) {
    *error = p.string() + ": " + e.what();
    return false;
  }
  return true;
}

// Accepts either a pair or one number that serves for both, so "r": 5 gives 5 and 5.
void Radii(const json& j, float* a, float* b) {
  if (j.is_array())
    *a = j.at(0).get<float>(), *b = j.at(1).get<float>();
  else
    *a = *b = j.get<float>();
}

// The first shape key found decides the kind, and radii default to 1. shift is added to each
// position but not to sizes, which lets AddParts reuse one description for both limbs.
Prim ParsePrim(const json& j, Vec2 shift) {
  Prim p;
  float ra = 1, rb = 1;
  if (j.contains("r")) Radii(j["r"], &ra, &rb);
  if (j.contains("circle")) {
    p = Circle(V(j["circle"]) + shift, ra);
  } else if (j.contains("ellipse")) {
    p = Ellipse(V(j["ellipse"]) + shift, ra, rb, j.value("rot", 0.0f));
  } else if (j.contains("capsule")) {
    p = Capsule(V(j["capsule"].at(0)) + shift, V(j["capsule"].at(1)) + shift, ra, rb);
  } else if (j.contains("box")) {
    float hw = 1, hh = 1;
    // These are half extents: a size of [4, 2] makes a box 8 wide and 4 high.
    Radii(j.at("size"), &hw, &hh);
    p = Box(V(j["box"]) + shift, hw, hh, j.value("round", 0.0f), j.value("rot", 0.0f));
  } else if (j.contains("poly")) {
    std::vector<Vec2> pts;
    for (const json& q : j["poly"]) pts.push_back(V(q) + shift);
    p = Poly(std::move(pts), j.value("round", 0.0f));
  } else {
    // Thrown here, caught in BuildCharacter, where the section and character name are put in front
    // of the message.
    throw std::runtime_error("unknown primitive: " + j.dump());
  }
  std::string op = j.value("op", "add");
  if (op == "sub") p.op = PrimOp::Sub;
  if (op == "and") p.op = PrimOp::And;
  return p;
}

// Fields missing from the JSON mostly fall back to PartLook's own defaults. There is no separate
// switch for the gradient: naming a second colour turns it on.
PartLook ParseLook(const json& j) {
  PartLook l;
  l.color = j.value("color", l.color);
  l.color2 = j.value("color2", "");
  l.gradient = !l.color2.empty();
  l.glow = j.value("glow", "");
  l.glow_r = j.value("glow_r", l.glow_r);
  l.line = j.value("line", l.line);
  l.shade = j.value("shade", l.shade);
  l.light = j.value("light", l.light);
  l.outline = j.value("outline", true);
  l.shaded = j.value("shaded", true);
  l.additive = j.value("additive", false);
  l.opacity = j.value("opacity", 1.0f);
  return l;
}

// A part whose bone has "{s}" in its name is a limb: it is emitted twice, the
// far copy ("b") behind the body and the near copy ("f") in front of it.
void AddParts(const json& j, const Skeleton& sk, std::vector<Part>* out) {
  std::string bone = j.at("bone").get<std::string>();
  size_t at = bone.find("{s}");
  // Builds one copy of the part on bone b. The primitives are parsed afresh for each copy because
  // shift differs between them.
  auto emit = [&](const std::string& b, int z, bool back, Vec2 shift) {
    int idx = sk.Find(b);
    if (idx < 0) throw std::runtime_error("part " + j.value("name", "?") + ": no bone " + b);
    Part p;
    p.name = j.value("name", "");
    p.bone = idx, p.z = z, p.back = back;
    p.face = j.value("face", "");
    p.shape.blend = j.value("blend", 0.0f);
    for (const json& pr : j.at("prims")) p.shape.prims.push_back(ParsePrim(pr, shift));
    p.look = ParseLook(j);
    out->push_back(std::move(p));
  };
  // Depth is one number or a [far, near] pair. A part that is not a limb takes the first of a
  // pair, and a limb with one number gives it to both copies.
  const json& z = j.value("z", json(0));
  if (at == std::string::npos) {
    emit(bone, z.is_array() ? z.at(0).get<int>() : z.get<int>(), j.value("back", false), {});
    return;
  }
  std::string fb = bone, bb = bone;
  // The 3 is the length of "{s}", so "arm_{s}" becomes "arm_f" and "arm_b".
  fb.replace(at, 3, "f");
  bb.replace(at, 3, "b");
  int fi = sk.Find(fb), bi = sk.Find(bb);
  if (fi < 0 || bi < 0) throw std::runtime_error("no limb bones for " + bone);
  // Limb primitives are written in the near limb's position, and the far copy is moved by the
  // distance between the joints. With a near joint at (4, -30) and a far one at (-3, -30) the
  // shift is (-7, 0), which takes a circle from (4, -20) to (-3, -20).
  Vec2 shift = sk.bones[static_cast<size_t>(bi)].joint - sk.bones[static_cast<size_t>(fi)].joint;
  int zb = z.is_array() ? z.at(0).get<int>() : z.get<int>();
  int zf = z.is_array() ? z.at(1).get<int>() : z.get<int>();
  // "front" leaves out the far copy and "back" the near one. Both bones must exist in either case,
  // since the check above comes first.
  if (j.value("sides", std::string("both")) != "front") emit(bb, zb, true, shift);
  if (j.value("sides", std::string("both")) != "back") emit(fb, zf, false, {});
}

Rig ParseRig(const json& j) {
  Rig r;
  for (const json& b : j.at("bones")) r.skeleton.Add(b.at(0), b.at(1), V(b.at(2)));
  // A contact that names a bone the rig lacks is dropped without an error.
  for (const json& c : j.value("contacts", json::array())) {
    int bone = r.skeleton.Find(c.at(0));
    if (bone >= 0) r.contacts.push_back({bone, V(c.at(1))});
  }
  r.ground = j.value("ground", 0.0f);
  if (j.contains("frame")) r.frame_w = j["frame"].at(0), r.frame_h = j["frame"].at(1);
  if (j.contains("origin")) r.origin = V(j["origin"]);
  return r;
}

// Known names fill their own fields. Any other key with a number is taken as an angle under that
// name, so "arm_f": 30 sets angles["arm_f"], and a misspelt field name with a number ends up there
// too. Other unknown values are ignored.
void ParseKeyFields(const json& j, PoseKey* k) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    if (key == "t") {
      k->t = v.get<float>();
    } else if (key == "root") {
      // Records that a root was given at all, since an offset of (0, 0) is also a valid value.
      k->has_root = true;
      k->root_offset = V(v);
      k->root_rot = v.size() > 2 ? v.at(2).get<float>() : 0.0f;
    } else if (key == "face") {
      k->face = v.get<std::string>();
    } else if (key == "alpha") {
      k->alpha = v.get<float>();
    } else if (key == "tint") {
      k->tint = Hex(v.at(0).get<std::string>().c_str());
      k->tint_amt = v.at(1).get<float>();
    } else if (key == "lights") {
      for (const json& l : v) k->lights.push_back({l.at(0), V(l.at(1)), l.at(2).get<float>(), l.at(3)});
    } else if (v.is_number()) {
      k->angles[key] = v.get<float>();
    }
  }
}

Track ParseTrack(const json& j) {
  Track t;
  t.name = j.at("name").get<std::string>();
  t.frames = j.value("frames", 1);
  t.loop = j.value("loop", true);
  t.plant = j.value("plant", false);
  // A single number becomes a list of one entry, whatever the frame count is.
  const json& d = j.value("duration", json(100));
  if (d.is_array())
    for (const json& x : d) t.durations.push_back(x.get<int>());
  else
    t.durations.push_back(d.get<int>());
  if (j.contains("base")) ParseKeyFields(j["base"], &t.base);
  for (const json& k : j.value("keys", json::array())) {
    PoseKey key;
    ParseKeyFields(k, &key);
    t.keys.push_back(std::move(key));
  }
  // Ensures at least one key, so a track made of a base and waves alone still has a pose.
  if (t.keys.empty()) t.keys.push_back(PoseKey{});
  for (const json& w : j.value("waves", json::array()))
    t.waves.push_back({w.at(0), w.at(1).get<float>(), w.at(2).get<float>(), w.at(3).get<float>()});
  t.raise = j.value("raise", std::vector<std::string>{});
  return t;
}

// Values that are not strings are skipped; the rest are read as hex colours.
Palette ParsePalette(const json& j) {
  Palette p;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.value().is_string()) p[it.key()] = Hex(it.value().get<std::string>().c_str());
  return p;
}

// Entry fields override the section defaults; "add" appends groups.
json Merge(const json& defaults, const json& entry) {
  // The merge is shallow: an entry's "colors" object replaces the default one whole, so default
  // colours it does not repeat are lost.
  json m = defaults;
  for (auto it = entry.begin(); it != entry.end(); ++it) m[it.key()] = it.value();
  if (entry.contains("add")) {
    // Read from the merged result, so "add" extends the entry's own groups if it has them and the
    // defaults otherwise. Defaults [body, legs] with add [cape] give [body, legs, cape].
    json groups = m.value("groups", json::array());
    for (const json& g : entry["add"]) groups.push_back(g);
    m["groups"] = groups;
  }
  return m;
}

}  // namespace

ArtData::ArtData() : impl_(std::make_unique<Impl>()) {}
ArtData::~ArtData() = default;

// Stops at the first file that fails, with what was read before it still in impl_. The parts and
// poses directories must both exist.
bool ArtData::Load(const std::string& dir, std::string* error) {
  fs::path root(dir);
  if (!ReadJson(root / "rigs.json", &impl_->rigs, error)) return false;
  if (!ReadJson(root / "hair.json", &impl_->hair, error)) return false;
  if (!ReadJson(root / "palettes.json", &impl_->palettes, error)) return false;
  for (const char* s : {"heroes", "enemies", "flyers"})
    if (!ReadJson(root / (std::string(s) + ".json"), &impl_->sections[s], error)) return false;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(root / "parts")) files.push_back(e.path());
  for (const auto& e : fs::directory_iterator(root / "poses")) files.push_back(e.path());
  // Directory order is unspecified. Sorting makes the result repeatable when two parts files
  // define the same group, as the later path wins.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    if (p.extension() != ".json") continue;
    json doc;
    if (!ReadJson(p, &doc, error)) return false;
    // The parent directory tells the two kinds apart. Groups from all parts files share one
    // namespace, while a poses file is stored whole under its stem, so poses/hero.json is found as
    // "hero".
    if (p.parent_path().filename() == "parts") {
      for (auto it = doc.begin(); it != doc.end(); ++it) impl_->groups[it.key()] = it.value();
    } else {
      impl_->poses[p.stem().string()] = doc.at("tracks").get<std::vector<json>>();
    }
  }
  return true;
}

// Every entry of a section is drawn: first those "order" lists, in its order, then the
// rest by name, so a new description needs no other edit.
static std::vector<std::string> Order(const std::map<std::string, json>& s, const char* name) {
  auto it = s.find(name);
  if (it == s.end()) return {};
  std::vector<std::string> out = it->second.value("order", std::vector<std::string>{});
  // JSON objects iterate in key order, which gives the sorting by name. Names in "order" are not
  // checked against the entries.
  const json& entries = it->second.value("entries", json::object());
  for (auto e = entries.begin(); e != entries.end(); ++e)
    if (std::find(out.begin(), out.end(), e.key()) == out.end()) out.push_back(e.key());
  return out;
}

std::vector<std::string> ArtData::Heroes() const { return Order(impl_->sections, "heroes"); }
std::vector<std::string> ArtData::Enemies() const { return Order(impl_->sections, "enemies"); }
std::vector<std::string> ArtData::Flyers() const { return Order(impl_->sections, "flyers"); }

// The inherited palette is resolved first, through as many levels as there are, and the palette's
// own colours are laid over it. A chain of "inherit" must not lead back to itself, or the
// recursion would not end.
Palette ArtData::NamedPalette(const std::string& name) const {
  // An unknown name gives an empty palette. The check also keeps the [] below from inserting a
  // null entry, which it could do even in this const method because impl_ points to mutable data.
  if (!impl_->palettes.contains(name)) return {};
  const json& j = impl_->palettes[name];
  Palette p = j.contains("inherit") ? NamedPalette(j["inherit"]) : Palette{};
  for (auto& [k, v] : ParsePalette(j)) p[k] = v;
  return p;
}

bool ArtData::BuildCharacter(const std::string& section, const std::string& name, Character* out,
                             std::string* error) const {
  // Everything is built in the local c and moved to *out at the end, so a failed build leaves the
  // caller's object as it was.
  try {
    const json& sec = impl_->sections.at(section);
    json desc = Merge(sec.value("defaults", json::object()), sec.at("entries").at(name));
    Character c;
    c.name = name;
    c.rig = ParseRig(impl_->rigs.at(desc.at("rig").get<std::string>()));
    // Frame and origin given by the character override those of the rig, so one rig can serve
    // characters of different sizes.
    if (desc.contains("frame")) c.rig.frame_w = desc["frame"].at(0), c.rig.frame_h = desc["frame"].at(1);
    if (desc.contains("origin")) c.rig.origin = V(desc["origin"]);
    c.scale = desc.value("scale", 1.0f);
    // Colours stack in three levels: inherited palette, named palette, then the character's own
    // "colors", each replacing equal names from the level before.
    c.palette = NamedPalette(desc.value("palette", ""));
    for (auto& [k, v] : ParsePalette(desc.value("colors", json::object()))) c.palette[k] = v;
    // Has to precede the parts and the hair: AddParts looks up bones in this skeleton, and AddHair
    // also checks the palette for its optional hair colours.
    c.figure.skeleton = c.rig.skeleton;
    c.figure.palette = c.palette;
    c.figure.line_w = desc.value("line", 1.7f);
    for (const json& g : desc.value("groups", json::array())) {
      for (const json& part : impl_->groups.at(g.get<std::string>()))
        AddParts(part, c.figure.skeleton, &c.figure.parts);
    }
    if (desc.contains("hair"))
      AddHair(impl_->hair.at(desc["hair"].get<std::string>()), c.figure, &c.figure.parts);
    // The map finds a track by name, while names keeps the order in which tracks were first
    // listed; the map alone would sort them.
    std::map<std::string, Track> tracks;
    std::vector<std::string> names;
    for (const json& t : impl_->poses.at(desc.at("poses").get<std::string>())) {
      Track tr = ParseTrack(t);
      names.push_back(tr.name);
      tracks[tr.name] = std::move(tr);
    }
    // A character's own track replaces a shared one of the same name and keeps its place in the
    // order. A new name goes to the end.
    for (const json& t : desc.value("tracks", json::array())) {
      Track tr = ParseTrack(t);
      if (!tracks.count(tr.name)) names.push_back(tr.name);
      tracks[tr.name] = std::move(tr);
    }
    // "states" replaces the list of names outright, so tracks it does not mention are left out of
    // the character.
    if (desc.contains("states")) names = desc["states"].get<std::vector<std::string>>();
    json alias = desc.value("alias", json::object());
    for (const std::string& n : names) {
      // Without an alias a name stands for itself. With "run": "walk", the state run gets a copy
      // of the walk track under its own name; a source that does not exist throws.
      std::string src = alias.value(n, n);
      // Copied, not moved, because several names may share one source.
      Track tr = tracks.at(src);
      tr.name = n;
      c.tracks.push_back(std::move(tr));
    }
    *out = std::move(c);
  } catch (const std::exception& e) {
    *error = section + "/" + name + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace artgen
