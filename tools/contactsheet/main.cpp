// Lays screenshots out in a grid on one PNG, each scaled down, in the order given:
//   wg_contact_sheet OUT.png COLUMNS WIDTH IN.png...
// WIDTH is the width of one picture on the sheet; heights keep each picture's shape.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Gives back a null surface when decoding or conversion fails, so the caller has one test to make.
// The converted copy is a separate surface, which is why the decoded one is freed here.
Surface Load(const char* path) {
  SDL_Surface* raw = IMG_Load(path);
  if (!raw) return {nullptr, SDL_FreeSurface};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return {rgba, SDL_FreeSurface};
}

// A whole number in [lo, hi], or -1.
int Number(const char* s, int lo, int hi) {
  int v = 0;
  const char* end = s + std::strlen(s);
  // from_chars takes no leading blanks or plus sign, and the end test turns away trailing text:
  // "12px" yields -1, as does an empty or overflowing argument.
  auto [p, ec] = std::from_chars(s, end, v);
  return ec == std::errc() && p == end && v >= lo && v <= hi ? v : -1;
}

int Usage() {
  std::fprintf(stderr, "usage: wg_contact_sheet OUT.png COLUMNS WIDTH IN.png...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Five arguments mean at least one input, so pictures[0] exists further down.
  if (argc < 5) return Usage();
  const int columns = Number(argv[2], 1, 64);
  const int width = Number(argv[3], 16, 4096);
  if (columns < 0 || width < 0) return Usage();
  std::vector<Surface> pictures;
  for (int i = 4; i < argc; ++i) {
    Surface s = Load(argv[i]);
    if (!s) {
      std::fprintf(stderr, "wg_contact_sheet: %s: %s\n", argv[i], IMG_GetError());
      return 1;
    }
    pictures.push_back(std::move(s));
  }
  // The first picture sets the cell height for the whole sheet: WIDTH 320 with a 1280x720 picture
  // gives 180.
  const int height = width * pictures[0]->h / pictures[0]->w;
  const int gap = 4;
  // Rounds up so a part-filled last row still gets space: 7 pictures in 3 columns make 9 / 3 = 3
  // rows.
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  // The extra gap closes the right and bottom edges; 3 columns of 320 need 3 * 324 + 4 = 976
  // pixels.
  Surface sheet{SDL_CreateRGBSurfaceWithFormat(0, columns * (width + gap) + gap, rows * (height + gap) + gap, 32,
                                               SDL_PIXELFORMAT_RGBA32),
                SDL_FreeSurface};
  if (!sheet) return 1;
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 24, 24, 32, 255));
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int c = static_cast<int>(i) % columns, r = static_cast<int>(i) / columns;
    SDL_Rect to{gap + c * (width + gap), gap + r * (height + gap), width, height};
    SDL_BlitScaled(pictures[i].get(), nullptr, sheet.get(), &to);
  }
  if (IMG_SavePNG(sheet.get(), argv[1]) != 0) {
    std::fprintf(stderr, "wg_contact_sheet: %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  return 0;
}
