// One sprite sheet: frames grouped under animation tags, written as NAME.png
// plus NAME.json in the JSON-array atlas layout the game loads.
#pragma once

#include <string>
#include <vector>

#include "canvas.hpp"

namespace artgen {

constexpr int kPixelsPerUnit = 64;

struct AtlasFrame {
  std::string tag;
  int index = 0;  // position within its tag
  int duration_ms = 100;
  Vec2 pivot{0.5f, 0.5f};
  Canvas image;
};

class Atlas {
 public:
  explicit Atlas(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  // Frames of one tag must be added one after another.
  void Add(const std::string& tag, Canvas image, int duration_ms, Vec2 pivot = {0.5f, 0.5f});
  size_t FrameCount() const { return frames_.size(); }
  const Canvas* Find(const std::string& tag, int index) const;
  // Frames whose drawing runs into the cell border, i.e. is probably cut off.
  std::vector<std::string> ClippedFrames() const;

  // Packs and writes both files into `dir`; false with a message on failure.
  bool Write(const std::string& dir, std::string* error) const;
  // A zoomed grid of the frames over a grey backdrop, for looking at the art.
  bool WritePreview(const std::string& path, int zoom, int columns, const std::string& tag,
                    std::string* error) const;

 private:
  std::string name_;
  std::vector<AtlasFrame> frames_;
};

}  // namespace artgen
