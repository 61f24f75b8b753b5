// Reads animation controllers (assets/anim/*.json, format in assets/anim/README.md). The only
// place the animation module sees JSON; atlas tags come from the render module's atlases.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimHash.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/JsonNumbers.h"
#include "engine/assets/ObjectJson.h"
#include "engine/render/Atlas.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Log.h"

namespace wg {
using json = nlohmann::json;

namespace {

// Seconds per frame for listed frames without a duration, and the length of a clip whose keys all
// sit at time 0.
constexpr float kDefaultFrameDuration = 0.1f;

std::string Quote(std::string_view s) {
  std::string out(1, '"');
  out.append(s);
  out.push_back('"');
  return out;
}

std::string Num(double v) {
  char buf[32];
  // Six significant digits keep messages readable: 0.6 stored as a float prints as 0.6, not
  // 0.60000002.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Builds the JSON path shown in errors. The root is the empty string, so joining "states", "Run"
// and "speed" in turn gives /states/Run/speed.
std::string Join(const std::string& where, std::string_view key) { return where + "/" + std::string(key); }
std::string Join(const std::string& where, size_t index) { return where + "/" + std::to_string(index); }

// Marks notes inside objects with a fixed set of keys. Only Keys asks this, so the name maps under
// /parameters, /clips and /states take such a key as an ordinary name.
bool IsCommentKey(const std::string& k) { return k.rfind("//", 0) == 0 || k.rfind('_', 0) == 0; }

// The casts matter: isspace is undefined for a negative char, which UTF-8 bytes can be.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Everything the parser needs to say where it is and what went wrong.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // Being noreturn lets value-returning functions end in a call to Fail without a dummy return.
  // Load catches the exception, while Parse and ReadFile let it reach their caller.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw AssetError(file_, where, what);
  }

  // Call this before reading any member: it proves that `j` is an object, which the later contains
  // and [] calls count on. Refusing unknown keys turns a misspelt optional key into an error
  // instead of a silently used default.
  void Keys(const json& j, const std::string& where, std::initializer_list<std::string_view> allowed,
            const char* what) const {
    if (!j.is_object()) Fail(where, std::string("expected ") + what + " (a JSON object)");
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (IsCommentKey(it.key())) continue;
      if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
      std::string list;
      for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
      Fail(Join(where, it.key()), "unknown key; expected one of " + list);
    }
  }

  std::string String(const json& j, const std::string& where) const {
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) Fail(where, "expected a non-empty string");
    return j.get<std::string>();
  }

  float Number(const json& j, const std::string& where, float min = -INFINITY) const {
    if (!j.is_number()) Fail(where, "expected a number");
    const std::optional<float> v = FloatIn(j, min, JsonLimits::kMaxMagnitude);
    // An unbounded minimum is shown as -1e9 rather than -inf; with a minimum of 0 the message
    // reads "from 0 to 1e9".
    if (!v) Fail(where, "expected a number from " + Num(std::max(min, -1e9f)) + " to 1e9");
    return *v;
  }

  float Positive(const json& j, const std::string& where) const {
    // Durations and rates: a smaller one would make a frame of no time at all.
    constexpr float kSmallest = 1e-4f;
    // The lower bound also protects ClipFrameDuration, which divides by the result for fps.
    const float v = Number(j, where);
    if (v < kSmallest) Fail(where, "expected a number above 0 (at least 0.0001)");
    return v;
  }

  int Integer(const json& j, const std::string& where) const {
    // The bounds fit an int with room to spare, so EventTime can add a frame count to the result
    // without overflow.
    if (const std::optional<int> i = IntIn(j, -1'000'000'000, 1'000'000'000)) return *i;
    Fail(where, "expected an integer between -1e9 and 1e9");
  }

  bool Bool(const json& j, const std::string& where) const {
    if (!j.is_boolean()) Fail(where, "expected true or false");
    return j.get<bool>();
  }

  // Hands back the same reference, so a caller can check and bind in one line; it lives only as
  // long as `j`.
  const json& Array(const json& j, const std::string& where, const char* what) const {
    if (!j.is_array()) Fail(where, std::string("expected a list of ") + what);
    return j;
  }

   private:
  std::string file_;
};

// --- atlas tags ------------------------------------------------------------------

// The frames of `tag`: its frameTags range, else every frame named "<tag>/<i>" in order.
std::vector<AnimFrame> TagFrames(const std::string& atlasName, const std::string& tag, const Reader& r,
                                 const std::string& where) {
  const Atlas* atlas = Atlas::Get(atlasName);
  const std::string rel = "art/" + atlasName + ".json";
  if (!atlas) r.Fail(Join(where, "atlas"), "expected an atlas " + rel + " (missing or unreadable)");
  const std::vector<AtlasFrame>& frames = atlas->Frames();
  std::vector<AnimFrame> out;
  auto add = [&](size_t i, const std::string& w) {
    // This runs before ReadClip applies fps or frameDuration, so the atlas needs a duration even
    // for a clip that overrides it. Atlas times are milliseconds: 120 becomes 0.12 s.
    if (frames[i].durationMs <= 0) r.Fail(w, rel + " gives frame " + Quote(frames[i].name) + " no duration");
    out.push_back({atlasName, frames[i].name, static_cast<float>(frames[i].durationMs) / 1000.0f});
  };
  const std::string tw = Join(where, "tag");
  for (const AtlasTag& t : atlas->Tags()) {
    if (t.name != tag) continue;
    // Both ends are inclusive, so a tag from 4 to 7 gives four frames. The sign tests come first
    // because a negative index would turn huge when cast to size_t.
    if (t.from < 0 || t.to < t.from || static_cast<size_t>(t.to) >= frames.size())
      r.Fail(tw, rel + " has tag " + Quote(tag) + " outside its frame list");
    for (int i = t.from; i <= t.to; ++i) add(static_cast<size_t>(i), tw);
    return out;
  }
  // The slash keeps "Run" from matching "RunFast/0". Frames keep the atlas's order and their
  // numbers are not parsed, so "Run/10" listed before "Run/2" plays first.
  const std::string prefix = tag + "/";
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].name.rfind(prefix, 0) == 0) add(i, tw);
  if (out.empty()) r.Fail(tw, "expected a tag of " + rel + ", found no " + Quote(tag));
  return out;
}

// --- clips -----------------------------------------------------------------------

void ReadFrames(const json& j, AnimClip& clip, const std::string& atlas, const Reader& r, const std::string& where,
                float defaultDuration) {
  // The caller has checked that "frames" exists; [] on a const json needs the key to be present.
  const std::string at = Join(where, "frames");
  r.Array(j["frames"], at, "frames");
  for (size_t i = 0; i < j["frames"].size(); ++i) {
    const json& f = j["frames"][i];
    const std::string fw = Join(at, i);
    // Each frame starts from the clip's atlas and duration, and the object form may override
    // either one.
    AnimFrame frame{atlas, "", defaultDuration};
    if (f.is_string()) {
      frame.name = r.String(f, fw);
    } else {
      r.Keys(f, fw, {"frame", "duration", "atlas"}, "a frame name or {\"frame\", \"duration\"}");
      if (!f.contains("frame")) r.Fail(fw, "expected a \"frame\" name");
      frame.name = r.String(f["frame"], Join(fw, "frame"));
      if (f.contains("duration")) frame.duration = r.Positive(f["duration"], Join(fw, "duration"));
      if (f.contains("atlas")) frame.atlas = r.String(f["atlas"], Join(fw, "atlas"));
    }
    // The clip's atlas is optional, so this can only be judged once the frame has had its say.
    if (frame.atlas.empty()) r.Fail(fw, "expected an atlas for this frame (\"atlas\" on the clip or the frame)");
    clip.frames.push_back(std::move(frame));
  }
}

// Frame durations chosen by the clip ("fps" or "frameDuration"), or 0 for the atlas's own.
float ClipFrameDuration(const json& j, const Reader& r, const std::string& where) {
  if (j.contains("fps") && j.contains("frameDuration")) r.Fail(where, "expected either fps or frameDuration, not both");
  // 12 fps gives about 0.083 s per frame. Positive never returns 0, which leaves 0 free to mean
  // that the clip chose nothing.
  if (j.contains("fps")) return 1.0f / r.Positive(j["fps"], Join(where, "fps"));
  if (j.contains("frameDuration")) return r.Positive(j["frameDuration"], Join(where, "frameDuration"));
  return 0;
}

// Shared by the scale and colour tracks: `value` reads one key's value and gets its JSON path for
// errors. An empty list gives no keys, the same as leaving the track out.
template <class T, class F>
std::vector<AnimKey<T>> ReadKeys(const json& j, const Reader& r, const std::string& where, F value) {
  std::vector<AnimKey<T>> keys;
  r.Array(j, where, "keys {\"time\", \"value\"}");
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string kw = Join(where, i);
    r.Keys(j[i], kw, {"time", "value"}, "a key {\"time\", \"value\"}");
    if (!j[i].contains("time") || !j[i].contains("value")) r.Fail(kw, "expected both \"time\" and \"value\"");
    const float t = r.Number(j[i]["time"], Join(kw, "time"), 0);
    // Equal times are accepted and only a step back is refused: 0, 0.2, 0.2 passes, while 0.1
    // after 0.2 fails.
    if (!keys.empty() && t < keys.back().time) r.Fail(Join(kw, "time"), "expected key times in increasing order");
    keys.push_back({t, value(j[i]["value"], Join(kw, "value"))});
  }
  return keys;
}

Vec2 ReadVec2(const json& j, const Reader& r, const std::string& where) {
  if (!j.is_array() || j.size() != 2) r.Fail(where, "expected [x, y]");
  return {r.Number(j[0], Join(where, 0)), r.Number(j[1], Join(where, 1))};
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color ReadColor(const json& j, const Reader& r, const std::string& where) {
  const char* expected = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1";
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so the three-component form is opaque.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) c[i] = r.Number(j[i], Join(where, i));
    return {c[0], c[1], c[2], c[3]};
  }
  if (!j.is_string()) r.Fail(where, expected);
  const std::string& s = j.get_ref<const std::string&>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') r.Fail(where, expected);
  float c[4] = {1, 1, 1, 1};
  // Each pair of digits fills one channel, with i / 2 mapping 1, 3, 5, 7 to 0, 1, 2, 3. "#FF8000"
  // gives 1, 128 / 255 (about 0.502) and 0, and alpha keeps its 1.
  for (size_t i = 1; i + 1 < s.size(); i += 2) {
    const int hi = Hex(s[i]), lo = Hex(s[i + 1]);
    if (hi < 0 || lo < 0) r.Fail(where, expected);
    c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {c[0], c[1], c[2], c[3]};
}

// The JSON spelling picks the argument's type: 2 arrives as an int, 2.0 as a float, and true as
// the int 1. Strings are read directly rather than through Reader::String because an empty
// argument is allowed.
OpArg ReadArg(const json& j, const Reader& r, const std::string& where) {
  if (j.is_boolean()) return OpArg::Int(j.get<bool>() ? 1 : 0);
  if (j.is_number_integer()) return OpArg::Int(r.Integer(j, where));
  if (j.is_number_float()) return OpArg::Float(r.Number(j, where));
  if (j.is_string()) return OpArg::String(j.get<std::string>());
  r.Fail(where, "expected an int, float, bool or string argument");
}

// Needs the clip's frames and length to be final, since frame indices and "end" are resolved
// against them here.
float EventTime(const json& e, const AnimClip& clip, const Reader& r, const std::string& where) {
  // Equal answers mean both keys or neither, so one test refuses both mistakes.
  if (e.contains("frame") == e.contains("time")) r.Fail(where, "expected either \"frame\" or \"time\"");
  if (e.contains("frame")) {
    const int n = static_cast<int>(clip.frames.size());
    int f = r.Integer(e["frame"], Join(where, "frame"));
    // With 6 frames, -1 becomes 5 and -6 becomes 0, while -7 becomes -1 and is refused. A clip
    // without frames refuses every index.
    if (f < 0) f += n;  // -1 is the last frame
    if (f < 0 || f >= n)
      r.Fail(Join(where, "frame"), "expected a frame index from 0 to " + std::to_string(n - 1) +
                                       " (or -1 for the last), the clip has " + std::to_string(n) + " frames");
    return clip.FrameStart(f);
  }
  if (e["time"].is_string() && e["time"].get_ref<const std::string&>() == "end") return clip.length;
  const float t = r.Number(e["time"], Join(where, "time"), 0);
  // The small margin allows for rounding: a length summed from float durations can fall just below
  // the decimal written in the file.
  if (t > clip.length + 1e-6f)
    r.Fail(Join(where, "time"), "expected a time within the clip's " + Num(clip.length) + " s");
  return t;
}

void ReadEvents(const json& j, AnimClip& clip, const Reader& r, const std::string& where) {
  r.Array(j, where, "clip calls");
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string ew = Join(where, i);
    r.Keys(j[i], ew, {"frame", "time", "call", "arg"}, "a clip call {\"frame\" or \"time\", \"call\"}");
    if (!j[i].contains("call")) r.Fail(ew, "expected \"call\": the operation's name");
    AnimEvent e;
    e.time = EventTime(j[i], clip, r, ew);
    e.call = r.String(j[i]["call"], Join(ew, "call"));
    if (j[i].contains("arg")) e.arg = ReadArg(j[i]["arg"], r, Join(ew, "arg"));
    clip.events.push_back(std::move(e));
  }
  // Calls may be listed in any order in the file. The stable sort keeps file order for calls at
  // the same time, so authors can rely on it.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

// The order of steps matters: frames and key tracks come first, the length is worked out from
// them, and the calls are read last because their times are checked against both.
AnimClip ReadClip(const json& j, const std::string& name, const Reader& r, const std::string& where) {
  r.Keys(j, where, {"atlas", "tag", "frames", "fps", "frameDuration", "loop", "events", "length", "scale", "color"},
         "a clip");
  AnimClip clip;
  clip.name = name;
  const std::string atlas = j.contains("atlas") ? r.String(j["atlas"], Join(where, "atlas")) : "";
  const float duration = ClipFrameDuration(j, r, where);
  if (j.contains("tag") && j.contains("frames")) r.Fail(where, "expected either \"tag\" or \"frames\", not both");
  if (j.contains("tag")) {
    if (atlas.empty()) r.Fail(where, "expected an \"atlas\" for the tag");
    clip.frames = TagFrames(atlas, r.String(j["tag"], Join(where, "tag")), r, where);
    // The clip's rate replaces each atlas duration; when `duration` is 0 the atlas timing stays.
    if (duration > 0)
      for (AnimFrame& f : clip.frames) f.duration = duration;
  } else if (j.contains("frames")) {
    ReadFrames(j, clip, atlas, r, where, duration > 0 ? duration : kDefaultFrameDuration);
  }
  if (j.contains("loop")) clip.loop = r.Bool(j["loop"], Join(where, "loop"));
  auto vec2 = [&](const json& v, const std::string& w) { return ReadVec2(v, r, w); };
  auto color = [&](const json& v, const std::string& w) { return ReadColor(v, r, w); };
  if (j.contains("scale")) clip.scale = ReadKeys<Vec2>(j["scale"], r, Join(where, "scale"), vec2);
  if (j.contains("color")) clip.color = ReadKeys<Color>(j["color"], r, Join(where, "color"), color);
  // A written length wins over the computed one, so a clip can outlast its frames or consist of
  // nothing but calls.
  clip.length = j.contains("length") ? r.Positive(j["length"], Join(where, "length")) : clip.ComputeLength();
  const bool tracks = !clip.scale.empty() || !clip.color.empty();
  if (clip.length <= 0 && tracks) clip.length = kDefaultFrameDuration;  // keys only at 0: a still pose
  if (clip.length <= 0) r.Fail(where, "expected frames, property keys or a \"length\"");
  if (j.contains("events")) ReadEvents(j["events"], clip, r, Join(where, "events"));
  return clip;
}

// --- parameters ------------------------------------------------------------------

AnimParamType ParamType(const json& j, const Reader& r, const std::string& where) {
  const std::string t = r.String(j, where);
  // Compares with AnimParamTypeName so that reading and error messages share one set of words. A
  // new type must be added to this list as well.
  for (AnimParamType p : {AnimParamType::Float, AnimParamType::Int, AnimParamType::Bool, AnimParamType::Trigger})
    if (t == AnimParamTypeName(p)) return p;
  r.Fail(where, "expected a parameter type: float, int, bool or trigger");
}

AnimParameter ReadParameter(const std::string& name, const json& j, const Reader& r, const std::string& where) {
  AnimParameter p;
  p.name = name;
  if (j.is_string()) {
    // The short form, a bare type name, keeps the default value AnimParameter starts with.
    p.type = ParamType(j, r, where);
    return p;
  }
  r.Keys(j, where, {"type", "default"}, "a type name or {\"type\", \"default\"}");
  if (!j.contains("type")) r.Fail(where, "expected a \"type\"");
  p.type = ParamType(j["type"], r, Join(where, "type"));
  if (!j.contains("default")) return p;
  const json& d = j["default"];
  const std::string dw = Join(where, "default");
  switch (p.type) {
    case AnimParamType::Float: p.defaultValue.f = r.Number(d, dw); break;
    case AnimParamType::Int: p.defaultValue.i = r.Integer(d, dw); break;
    case AnimParamType::Bool: p.defaultValue.b = r.Bool(d, dw); break;
    case AnimParamType::Trigger: r.Fail(dw, "expected no default: a trigger starts unset");
  }
  return p;
}

// --- conditions ------------------------------------------------------------------

struct ParsedCondition {
  std::string param;
  std::string op;     // "", "!", ">", "<", "==", "!="
  std::string value;  // text of the right-hand side
};

// Splits the text only; names, operators and values are judged later by ReadCondition and
// TypeCondition. "Speed > 0.1" has its operator at index 6 and gives "Speed", ">" and "0.1".
ParsedCondition SplitCondition(std::string_view text) {
  text = Trim(text);
  // "!Grounded" is a negated flag. The test for '=' keeps text with a comparison in it out of this
  // branch.
  if (!text.empty() && text[0] == '!' && text.find('=') == std::string_view::npos)
    return {std::string(Trim(text.substr(1))), "!", ""};
  const size_t p = text.find_first_of("<>=!");
  if (p == std::string_view::npos) return {std::string(text), "", ""};
  // Takes ">=" and "<=" whole, so the error can quote the operator as written instead of blaming
  // the value "= 1".
  const bool two = p + 1 < text.size() && text[p + 1] == '=';
  const std::string op(text.substr(p, two ? 2 : 1));
  return {std::string(Trim(text.substr(0, p))), op, std::string(Trim(text.substr(p + op.size())))};
}

// Only these four comparisons exist, so ">=", "<=" and a single "=" all end in the error.
AnimConditionMode ModeOf(const std::string& op, const Reader& r, const std::string& where) {
  if (op == ">") return AnimConditionMode::Greater;
  if (op == "<") return AnimConditionMode::Less;
  if (op == "==") return AnimConditionMode::Equals;
  if (op == "!=") return AnimConditionMode::NotEqual;
  r.Fail(where, "expected a comparison >, <, == or != (got " + Quote(op) + ")");
}

float ParseNumber(const std::string& s, bool integer, const Reader& r, const std::string& where) {
  const char* expected = integer ? "expected an integer to compare with" : "expected a number to compare with";
  if (s.empty()) r.Fail(where, expected);
  char* end = nullptr;
  // strtol stops at a decimal point, so for an int parameter "2.5" leaves ".5" unread and the next
  // line refuses it.
  const double v = integer ? static_cast<double>(std::strtol(s.c_str(), &end, 10)) : std::strtod(s.c_str(), &end);
  // The whole text must be consumed, which catches trailing words. The finite test refuses "nan"
  // and "inf", which strtod accepts, and an overflowing strtol returns a limit beyond 1e9.
  if (end != s.c_str() + s.size() || !std::isfinite(v) || std::fabs(v) > 1e9) r.Fail(where, std::string(expected) + ", got " + Quote(s));
  return static_cast<float>(v);
}

// Fills mode and threshold for parameter type `type` from an operator and its value text.
void TypeCondition(AnimCondition& c, AnimParamType type, const std::string& name, const std::string& op,
                   const std::string& value, const Reader& r, const std::string& where) {
  const bool flag = type == AnimParamType::Bool || type == AnimParamType::Trigger;
  if (flag) {
    // A plain name has an empty operator and wants the flag set; only "!" flips that here.
    bool want = op != "!";
    if (op == "==" || op == "!=") {
      if (value != "true" && value != "false") r.Fail(where, "expected true or false for bool " + Quote(name));
      // True when exactly zero or two parts are negative: "x != false" compares false with false
      // and wants the flag set, while "x == false" compares false with true and wants it clear.
      want = (value == "true") == (op == "==");
    } else if (!op.empty() && op != "!") {
      r.Fail(where, "expected a plain name, !name or == true/false for bool " + Quote(name));
    }
    // Catches every way of asking for an unset trigger, including "== false" and "!= true".
    if (type == AnimParamType::Trigger && !want) r.Fail(where, "expected a plain name: trigger " + Quote(name) + " is only ever tested as set");
    c.mode = want ? AnimConditionMode::If : AnimConditionMode::IfNot;
    return;
  }
  if (op.empty() || op == "!")
    r.Fail(where, "expected a comparison (>, <, == or !=) for " + std::string(AnimParamTypeName(type)) + " " + Quote(name));
  c.mode = ModeOf(op, r, where);
  c.threshold = ParseNumber(value, type == AnimParamType::Int, r, where);
}

// Translates the object form's mode into the operators SplitCondition produces, so both forms go
// through the same checks in TypeCondition.
std::string ModeOperator(const std::string& mode, const Reader& r, const std::string& where) {
  static const std::pair<const char*, const char*> kModes[] = {
      {"Greater", ">"}, {"Less", "<"}, {"Equals", "=="}, {"NotEqual", "!="}, {"If", ""}, {"IfNot", "!"}};
  for (auto [name, op] : kModes)
    if (mode == name) return op;
  r.Fail(where, "expected a mode: Greater, Less, Equals, NotEqual, If or IfNot");
}

AnimCondition ReadCondition(const json& j, const AnimatorController& c, const Reader& r, const std::string& where) {
  ParsedCondition pc;
  if (j.is_string()) {
    pc = SplitCondition(j.get_ref<const std::string&>());
  } else {
    r.Keys(j, where, {"param", "mode", "value"}, "a condition \"Speed > 0.1\" or {\"param\", \"mode\", \"value\"}");
    if (!j.contains("param") || !j.contains("mode")) r.Fail(where, "expected \"param\" and \"mode\"");
    pc.param = r.String(j["param"], Join(where, "param"));
    pc.op = ModeOperator(r.String(j["mode"], Join(where, "mode")), r, Join(where, "mode"));
    // Any other JSON value is turned back into text for the shared parser: true becomes "true" and
    // 0.5 becomes "0.5". A 2.0 stays "2.0", which an int parameter refuses.
    if (j.contains("value")) pc.value = j["value"].is_string() ? j["value"].get<std::string>() : j["value"].dump();
  }
  AnimCondition cond;
  // Conditions store an index, so the parameter list must be complete before any transition is
  // read. The parameter's type then decides which operators are valid.
  cond.parameter = c.FindParameter(pc.param);
  if (cond.parameter < 0) r.Fail(where, "expected the name of a parameter, got " + Quote(pc.param));
  const AnimParamType type = c.parameters[static_cast<size_t>(cond.parameter)].type;
  TypeCondition(cond, type, pc.param, pc.op, pc.value, r, where);
  return cond;
}

// --- states and transitions ------------------------------------------------------

AnimTransition ReadTransition(const json& j, const AnimatorController& c, bool anyState, bool fromHub,
                              const Reader& r, const std::string& where) {
  // The allowed keys differ by kind: toSelf belongs to any-state transitions, and exitTime to a
  // state's own, where there is one source clip to measure.
  if (anyState) r.Keys(j, where, {"to", "when", "toSelf"}, "a transition {\"to\", \"when\"}");
  else r.Keys(j, where, {"to", "when", "exitTime"}, "a transition {\"to\", \"when\", \"exitTime\"}");
  AnimTransition t;
  if (!j.contains("to")) r.Fail(where, "expected \"to\": the name of a state");
  const std::string to = r.String(j["to"], Join(where, "to"));
  t.to = c.FindState(to);
  if (t.to < 0) r.Fail(Join(where, "to"), "expected the name of a state, got " + Quote(to));
  if (j.contains("when")) {
    const std::string ww = Join(where, "when");
    // A single condition is wrapped in a list so that one loop serves both forms, and its error
    // path then carries no index. The conditional makes a temporary, which the const reference
    // keeps alive to the end of this block.
    const json& when = j["when"].is_array() ? j["when"] : json::array({j["when"]});
    for (size_t i = 0; i < when.size(); ++i)
      t.conditions.push_back(ReadCondition(when[i], c, r, j["when"].is_array() ? Join(ww, i) : ww));
  }
  if (j.contains("exitTime")) {
    if (fromHub) r.Fail(Join(where, "exitTime"), "expected no exitTime: a state without a clip passes straight through");
    t.hasExitTime = true;
    // Measured in clip lengths, so 0.9 is 90 percent of the source clip; values above 1 are
    // accepted.
    t.exitTime = r.Number(j["exitTime"], Join(where, "exitTime"), 0);
  }
  if (j.contains("toSelf")) t.toSelf = r.Bool(j["toSelf"], Join(where, "toSelf"));
  // An empty "when" list counts as no conditions. Without this check such a transition would have
  // nothing to wait for, and its source state would be left at once.
  if (t.conditions.empty() && !t.hasExitTime && !fromHub)
    r.Fail(where, anyState ? "expected \"when\": an any-state transition needs conditions"
                           : "expected \"when\" or \"exitTime\" (only a hub may move on unconditionally)");
  return t;
}

// Gives an index rather than a pointer, because adding inline clips can move the whole list in
// memory.
int ClipIndex(const json& j, AnimatorController& c, std::map<std::string, int>& byName, const std::string& state,
              const Reader& r, const std::string& where) {
  if (j.is_object()) {
    // An inline clip takes the state's name but is not entered in `byName`, so no other state can
    // refer to it.
    c.clips.push_back(ReadClip(j, state, r, where));
    return static_cast<int>(c.clips.size()) - 1;
  }
  const std::string name = r.String(j, where);
  auto it = byName.find(name);
  if (it == byName.end()) r.Fail(where, "expected the name of a clip under /clips, got " + Quote(name));
  return it->second;
}

void ReadState(AnimState& s, const json& j, AnimatorController& c, std::map<std::string, int>& clips,
               const Reader& r, const std::string& where) {
  r.Keys(j, where, {"clip", "speed", "speedParameter", "loop", "transitions"}, "a state");
  if (j.contains("clip")) {
    s.clip = ClipIndex(j["clip"], c, clips, s.name, r, Join(where, "clip"));
    // The clip's loop flag is only the default; the state's own "loop" below overrides it, so two
    // states can share a clip and differ.
    s.loop = c.clips[static_cast<size_t>(s.clip)].loop;
  }
  if (j.contains("speed")) s.speed = r.Number(j["speed"], Join(where, "speed"), 0);
  if (j.contains("loop")) s.loop = r.Bool(j["loop"], Join(where, "loop"));
  if (j.contains("speedParameter")) {
    const std::string w = Join(where, "speedParameter");
    const std::string p = r.String(j["speedParameter"], w);
    s.speedParameter = c.FindParameter(p);
    // The index is tested first, since the type lookup would otherwise read at -1.
    if (s.speedParameter < 0 || c.parameters[static_cast<size_t>(s.speedParameter)].type != AnimParamType::Float)
      r.Fail(w, "expected the name of a float parameter, got " + Quote(p));
  }
  if (!j.contains("transitions")) return;
  const std::string tw = Join(where, "transitions");
  const json& ts = r.Array(j["transitions"], tw, "transitions");
  // IsHub looks at `clip`, so the clip has to be read before the transitions: a hub may move on
  // unconditionally but may not use exitTime.
  for (size_t i = 0; i < ts.size(); ++i) s.transitions.push_back(ReadTransition(ts[i], c, false, s.IsHub(), r, Join(tw, i)));
}

void ReadStates(const json& root, AnimatorController& c, std::map<std::string, int>& clips, const Reader& r) {
  if (!root.contains("states") || !root["states"].is_object() || root["states"].empty())
    r.Fail("/states", "expected the states: an object of state name -> state");
  const json& states = root["states"];
  for (auto it = states.begin(); it != states.end(); ++it) {  // names first: transitions point forward
    AnimState s;
    s.name = it.key();
    s.hash = AnimStateHash(s.name);
    // Play by hash returns the first match, so a second state with the same hash could not be
    // reached that way.
    if (c.FindStateByHash(s.hash) >= 0) r.Fail(Join("/states", s.name), "expected a state name whose hash differs from the others");
    c.states.push_back(std::move(s));
  }
  // ReadState may add clips but must never add states, or this reference and the loop would be
  // left dangling.
  for (auto& s : c.states) ReadState(s, states[s.name], c, clips, r, Join("/states", s.name));
}

void ReadDefault(const json& root, AnimatorController& c, const Reader& r) {
  if (!root.contains("default")) {
    // The JSON library keeps object keys sorted, so the first state here is the first by name and
    // not the first written. With several states the start therefore has to be named.
    if (c.states.size() != 1) r.Fail("/default", "expected \"default\": the name of the starting state");
    c.defaultState = 0;
    return;
  }
  const std::string d = r.String(root["default"], "/default");
  c.defaultState = c.FindState(d);
  if (c.defaultState < 0) r.Fail("/default", "expected the name of a state, got " + Quote(d));
}

// Each section uses the ones before it: states look up parameters and clips, and the default and
// any-state transitions look up states. Every failure throws, so a half-built controller never
// gets out.
std::shared_ptr<const AnimatorController> Build(const json& root, const std::string& file, const std::string& name) {
  const Reader r(file);
  r.Keys(root, "", {"parameters", "clips", "states", "default", "anyState"}, "an animation controller");
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  if (root.contains("parameters")) {
    if (!root["parameters"].is_object()) r.Fail("/parameters", "expected an object of parameter name -> type");
    for (auto it = root["parameters"].begin(); it != root["parameters"].end(); ++it)
      c->parameters.push_back(ReadParameter(it.key(), it.value(), r, Join("/parameters", it.key())));
  }
  // Maps the names under /clips to indices; needed only while states are being read, as they store
  // the index.
  std::map<std::string, int> clips;
  if (root.contains("clips")) {
    if (!root["clips"].is_object()) r.Fail("/clips", "expected an object of clip name -> clip");
    for (auto it = root["clips"].begin(); it != root["clips"].end(); ++it) {
      c->clips.push_back(ReadClip(it.value(), it.key(), r, Join("/clips", it.key())));
      clips[it.key()] = static_cast<int>(c->clips.size()) - 1;
    }
  }
  ReadStates(root, *c, clips, r);
  ReadDefault(root, *c, r);
  if (root.contains("anyState")) {
    const json& any = r.Array(root["anyState"], "/anyState", "transitions");
    for (size_t i = 0; i < any.size(); ++i)
      c->anyState.push_back(ReadTransition(any[i], *c, true, false, r, Join("/anyState", i)));
  }
  return c;
}

// The cache lives in the current EngineContext instead of a static, so it belongs to that context.
struct Loaded {
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
};
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& ControllerCache() {
  return EngineContext::Current().Get<Loaded>().controllers;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& file) {
  // `file` doubles as the controller's name. Neither this nor ReadFile touches the cache, so each
  // call builds a new controller.
  return Build(ParseJsonText(text, file), file, file);
}

std::shared_ptr<const AnimatorController> AnimatorController::ReadFile(const std::string& path) {
  return Build(ReadJsonFile(path), path, path);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& controllerName) {
  // A hit can hold null for a name refused earlier; it is returned as it is, without logging
  // again.
  if (auto it = ControllerCache().find(controllerName); it != ControllerCache().end()) return it->second;
  // The name works with or without its extension, but the cache key is the name as given, so
  // "Hero" and "Hero.json" load as two separate controllers.
  const bool hasExt = controllerName.size() > 5 && controllerName.ends_with(".json");
  const std::string rel = "anim/" + controllerName + (hasExt ? "" : ".json");
  std::shared_ptr<const AnimatorController> c;
  if (auto path = AssetPaths::Resolve(rel)) {
    try {
      c = Build(ReadJsonFile(*path), path->string(), controllerName);
    } catch (const AssetError& e) {
      LogError(std::string("animation controller refused: ") + e.what());
    } catch (const std::exception& e) {  // a slip in the reader itself: still refuse, never crash
      LogError("animation controller refused: " + path->string() + ": " + e.what());
    }
  } else {
    LogError("animation controller " + Quote(controllerName) + ": no file " + rel);
  }
  ControllerCache().emplace(controllerName, c);  // a refused name is not read again
  return c;
}

void AnimatorController::ClearCache() {
  // Animators share ownership of their controller and keep playing it. The next Load reads the
  // file again, including for names refused before, and gives a new pointer that SetController
  // treats as a different controller.
  ControllerCache().clear();
}

}  // namespace wg
