/*
 * Turns a parsed atlas description into an Atlas, refusing it at the first required value that is
 * absent, or any value read that is mistyped or out of range. Load resolves the path and reads the
 * JSON, then Parse takes the frames, the tags and the remaining meta values in turn. A Reader
 * carries the file name and each helper is handed the JSON path so far, so a failure names the
 * exact spot. Failures travel as exceptions up to Load, which turns them into a null result and an
 * error text.
 */
#include "engine/render/AtlasLoader.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/JsonNumbers.h"
#include "engine/assets/ObjectJson.h"
#include "engine/render/Atlas.h"

namespace wg {
namespace {

using json = nlohmann::json;

// Far beyond any sheet a renderer can hold; a bigger number is a slip in the file.
constexpr int kMaxPixels = 1 << 15;
constexpr int kMaxFrames = 1 << 16;
constexpr int kMaxDurationMs = 600'000;

struct Reader {
  std::string file;

  // Never returns, which lets callers use a value straight after their check, such as the
  // dereference in Int.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw AssetError(file, where, what);
  }
  // Both checks must come before the lookup: on a const json, operator[] with an absent key is
  // undefined and does not throw.
  const json& Need(const json& j, const char* key, const std::string& where) const {
    if (!j.is_object()) Fail(where, "expected an object");
    if (!j.contains(key)) Fail(where + "/" + key, "is missing");
    return j[key];
  }
  int Int(const json& j, const char* key, const std::string& where, int lo, int hi) const {
    const std::optional<int> v = IntIn(Need(j, key, where), lo, hi);
    if (!v) Fail(where + "/" + key, "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
    return *v;
  }
  // An absent key gives `def`, but a present one of the wrong kind still fails. contains is also
  // false on a non-object, so callers check that `j` is an object first.
  float Float(const json& j, const char* key, float def, const std::string& where, double lo, double hi) const {
    if (!j.contains(key)) return def;
    const std::optional<float> v = FloatIn(j[key], lo, hi);
    if (!v) Fail(where + "/" + key, "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return *v;
  }
  std::string String(const json& j, const char* key, const std::string& where) const {
    const json& v = Need(j, key, where);
    if (!v.is_string()) Fail(where + "/" + key, "expected a string");
    return v.get<std::string>();
  }
  const json& Array(const json& j, const char* key, const std::string& where) const {
    const json& v = Need(j, key, where);
    if (!v.is_array()) Fail(where + "/" + key, "expected a list");
    if (v.size() > kMaxFrames) Fail(where + "/" + key, "expected at most " + std::to_string(kMaxFrames) + " entries");
    return v;
  }
};

AtlasFrame ReadFrame(const json& j, const Reader& r, const std::string& where) {
  AtlasFrame f;
  f.name = r.String(j, "filename", where);
  const json& rect = r.Need(j, "frame", where);
  const std::string rw = where + "/frame";
  f.x = r.Int(rect, "x", rw, 0, kMaxPixels);
  f.y = r.Int(rect, "y", rw, 0, kMaxPixels);
  f.w = r.Int(rect, "w", rw, 0, kMaxPixels);
  f.h = r.Int(rect, "h", rw, 0, kMaxPixels);
  // No duration leaves the AtlasFrame default in place; a written 0 is refused, since the range
  // starts at 1.
  if (j.contains("duration")) f.durationMs = r.Int(j, "duration", where, 1, kMaxDurationMs);
  if (j.contains("pivot")) {
    const json& p = j["pivot"];
    if (!p.is_object()) r.Fail(where + "/pivot", "expected {\"x\", \"y\"}");
    // Each axis falls back by itself: a pivot with only x = 0 becomes (0, 0.5).
    f.pivot = {r.Float(p, "x", 0.5f, where + "/pivot", -100, 100), r.Float(p, "y", 0.5f, where + "/pivot", -100, 100)};
  }
  return f;
}

std::vector<AtlasTag> ReadTags(const json& meta, size_t frames, const Reader& r) {
  std::vector<AtlasTag> tags;
  if (!meta.contains("frameTags")) return tags;
  const json& list = r.Array(meta, "frameTags", "/meta");
  const int last = static_cast<int>(frames) - 1;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string w = "/meta/frameTags/" + std::to_string(i);
    AtlasTag t{r.String(list[i], "name", w), r.Int(list[i], "from", w, 0, last), 0};
    // With 8 frames and `from` at 3, `to` may be 3 to 7, so a tag covers at least one frame and
    // never runs backwards.
    t.to = r.Int(list[i], "to", w, t.from, last);
    tags.push_back(std::move(t));
  }
  return tags;
}

}  // namespace

std::unique_ptr<Atlas> AtlasLoader::Parse(const std::string& name, const json& j, const std::string& file) {
  const Reader r{file};
  const json& list = r.Array(j, "frames", "");
  std::vector<AtlasFrame> frames;
  frames.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) frames.push_back(ReadFrame(list[i], r, "/frames/" + std::to_string(i)));
  const json& meta = r.Need(j, "meta", "");
  if (!meta.is_object()) r.Fail("/meta", "expected an object");
  // Tags are checked against the frame count, so this has to run before `frames` is moved into the
  // atlas.
  std::vector<AtlasTag> tags = ReadTags(meta, frames.size(), r);
  auto atlas = std::make_unique<Atlas>(name, std::move(frames), r.Float(meta, "ppu", 64.0f, "/meta", 1, 100000));
  atlas->SetTags(std::move(tags));
  // Only the file name counts: the image sits beside its json, never elsewhere.
  const std::string image = meta.contains("image") ? r.String(meta, "image", "/meta") : name + ".png";
  // For art/hero.json, an image of "sheets/hero.png" becomes art/hero.png.
  atlas->SetImagePath((std::filesystem::path(file).parent_path() / std::filesystem::path(image).filename()).string());
  return atlas;
}

std::unique_ptr<Atlas> AtlasLoader::Load(const std::string& name, std::string& error) {
  auto path = AssetPaths::Resolve("art/" + name + ".json");
  if (!path) {
    error = "no file art/" + name + ".json";
    return nullptr;
  }
  try {
    return Parse(name, ReadJsonFile(*path), path->string());
  } catch (const AssetError& e) {
    error = e.what();
  } catch (const std::exception& e) {  // a slip in the reader itself: refuse the atlas, never crash
    error = path->string() + ": " + e.what();
  }
  return nullptr;
}

}  // namespace wg
