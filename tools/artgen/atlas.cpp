/*
 * Gathers finished frames and writes them as one QOI sheet plus a JSON description. Add fixes the
 * frame order, and Write depends on it throughout: packed rectangles, JSON entries and tag ranges
 * all refer to frames by their position in frames_. Write packs first, then copies pixels, saves
 * the sheet and finally writes the JSON. The clipping report and the preview only read the frames
 * and can be called at any point after adding.
 */
#include "atlas.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "packer.hpp"

namespace artgen {

namespace {

constexpr int kPadding = 2;
constexpr int kMaxSheet = 4096;

// The filename is a label built from tag and index, such as "run/3", not a file on disk.
// ordered_json keeps the keys in the order they are set here.
nlohmann::ordered_json FrameJson(const AtlasFrame& f, const PackRect& r) {
  nlohmann::ordered_json j;
  j["filename"] = f.tag + "/" + std::to_string(f.index);
  j["frame"] = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
  j["duration"] = f.duration_ms;
  j["pivot"] = {{"x", f.pivot.x}, {"y", f.pivot.y}};
  return j;
}

// Turns runs of equal neighbouring tags into inclusive ranges: run, run, jump gives run 0 to 1 and
// jump 2 to 2. A tag that returns after another one would get a second entry.
nlohmann::ordered_json TagsJson(const std::vector<AtlasFrame>& frames) {
  nlohmann::ordered_json tags = nlohmann::ordered_json::array();
  for (size_t i = 0; i < frames.size();) {
    size_t j = i;
    while (j + 1 < frames.size() && frames[j + 1].tag == frames[i].tag) ++j;
    tags.push_back({{"name", frames[i].tag}, {"from", i}, {"to", j}, {"direction", "forward"}});
    i = j + 1;
  }
  return tags;
}

}  // namespace

void Atlas::Add(const std::string& tag, Canvas image, int duration_ms, Vec2 pivot) {
  int index = 0;
  // Only the last frame is compared, so a tag added in two separate runs restarts at 0, and Find
  // would then return the earlier frame for a repeated index.
  if (!frames_.empty() && frames_.back().tag == tag) index = frames_.back().index + 1;
  frames_.push_back({tag, index, duration_ms, pivot, std::move(image)});
}

bool Atlas::Write(const std::string& dir, std::string* error) const {
  std::vector<PackRect> rects;
  for (const AtlasFrame& f : frames_) rects.push_back({f.image.Width(), f.image.Height()});
  // The loop below pairs rects[i] with frames_[i], so rects must keep the frames' order through
  // packing.
  PackResult pack = ShelfPack(rects, kPadding, kMaxSheet);
  if (!pack.ok) {
    if (error) *error = name_ + ": frames do not fit in " + std::to_string(kMaxSheet) + " px";
    return false;
  }
  // Zero-filled, so the padding between frames stays fully transparent. The cast comes first so
  // that the whole product is computed in size_t.
  std::vector<uint8_t> sheet(static_cast<size_t>(pack.width) * pack.height * 4, 0);
  nlohmann::ordered_json frames = nlohmann::ordered_json::array();
  for (size_t i = 0; i < frames_.size(); ++i) {
    frames_[i].image.CopyRgba8(sheet.data(), pack.width, rects[i].x, rects[i].y);
    frames.push_back(FrameJson(frames_[i], rects[i]));
  }
  nlohmann::ordered_json meta = {{"image", name_ + ".qoi"},
                                 {"size", {{"w", pack.width}, {"h", pack.height}}},
                                 {"ppu", kPixelsPerUnit},
                                 {"frameTags", TagsJson(frames_)}};
  // The sheet goes out before the JSON, so if it fails the JSON file is left untouched; if the
  // JSON fails, the new sheet is already on disk.
  if (!SaveQoi(sheet, pack.width, pack.height, dir + "/" + name_ + ".qoi", error)) return false;
  // one frame per line: small files that still diff well
  std::ofstream out(dir + "/" + name_ + ".json");
  out << "{\"frames\":[\n";
  for (size_t i = 0; i < frames.size(); ++i) out << " " << frames[i].dump() << (i + 1 < frames.size() ? ",\n" : "\n");
  out << "],\n\"meta\":" << meta.dump() << "}\n";
  // A failed open is caught here too, because the stream keeps its error state through the writes
  // above.
  if (!out) {
    if (error) *error = "cannot write " + dir + "/" + name_ + ".json";
    return false;
  }
  return true;
}

// Each entry is tag/index followed by the edges touched, for example "run/3 tl" for top and left.
// Faint pixels with alpha up to 0.25 may reach the border without being reported.
std::vector<std::string> Atlas::ClippedFrames() const {
  std::vector<std::string> out;
  for (const AtlasFrame& f : frames_) {
    const Canvas& c = f.image;
    std::string edges;
    auto check = [&](bool row, int at, char name) {
      int n = row ? c.Width() : c.Height();
      // Returning at the first hit adds each edge letter at most once per frame.
      for (int i = 0; i < n; ++i)
        if ((row ? c.At(i, at) : c.At(at, i)).a > 0.25f) return edges.push_back(name);
    };
    check(true, 0, 't'), check(true, c.Height() - 1, 'b'), check(false, 0, 'l'), check(false, c.Width() - 1, 'r');
    if (!edges.empty()) out.push_back(f.tag + "/" + std::to_string(f.index) + " " + edges);
  }
  return out;
}

// The pointer refers into frames_, so a later Add may invalidate it. Returns null when there is no
// match.
const Canvas* Atlas::Find(const std::string& tag, int index) const {
  for (const AtlasFrame& f : frames_)
    if (f.tag == tag && f.index == index) return &f.image;
  return nullptr;
}

// An empty tag shows all frames. zoom and columns must be at least 1, as both end up in divisors.
bool Atlas::WritePreview(const std::string& path, int zoom, int columns, const std::string& tag,
                         std::string* error) const {
  std::vector<const AtlasFrame*> shown;
  for (const AtlasFrame& f : frames_)
    if (tag.empty() || f.tag == tag) shown.push_back(&f);
  // Cells take the largest width and height shown, so frames of different sizes still line up in
  // the grid.
  int cw = 0, ch = 0;
  for (const AtlasFrame* f : shown) cw = std::max(cw, f->image.Width()), ch = std::max(ch, f->image.Height());
  int n = static_cast<int>(shown.size());
  int cols = std::min(columns, std::max(1, n));
  // Rounds up: 7 frames in 3 columns need (7 + 2) / 3 = 3 rows.
  int rows = (n + cols - 1) / cols;
  Canvas out(cols * cw * zoom, std::max(1, rows) * ch * zoom);
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) {
      bool cell = ((x / (cw * zoom)) + (y / (ch * zoom))) % 2 == 0;
      out.Over(x, y, cell ? Color{0.62f, 0.66f, 0.72f, 1} : Color{0.55f, 0.6f, 0.66f, 1}, 1);
    }
  for (int i = 0; i < n; ++i) {
    const Canvas& img = shown[static_cast<size_t>(i)]->image;
    int ox = (i % cols) * cw * zoom, oy = (i / cols) * ch * zoom;
    for (int y = 0; y < img.Height() * zoom; ++y)
      for (int x = 0; x < img.Width() * zoom; ++x) {
        Color c = img.At(x / zoom, y / zoom);
        if (c.a <= 0) continue;
        // At returns premultiplied colour but Over expects straight colour, so the alpha is
        // divided out and passed as coverage: (0.25, 0, 0, 0.5) becomes red 0.5 at coverage 0.5.
        // The check above keeps zero alpha out of the division.
        out.Over(ox + x, oy + y, {c.r / c.a, c.g / c.a, c.b / c.a, 1}, c.a);
      }
  }
  return SavePng(out, path, error);
}

}  // namespace artgen
