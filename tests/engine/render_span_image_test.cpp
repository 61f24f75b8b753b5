// Prepared see-through images blended as runs of pixels: the colour of every pixel as
// alpha blending gives it, clear pixels untouched, and nothing drawn outside the clip.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/SpanImage.h"

using namespace wg;

namespace {

// The pitch is in bytes and may be more than four times the width, so the row is found in bytes
// before the cast to pixels. It fits 32-bit surfaces and returns a reference, so that it can write
// as well as read.
uint32_t& At(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// Every alpha along x, a colour per row; a clear stretch and a solid one long enough to
// be copied.
SDL_Surface* Ramp(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // For a width of 67, x 0 to 9 are clear, x 10 has alpha 38, x 47 has 178, and x 48 to 66 are
      // a solid run of 19 pixels.
      const uint32_t a = x < 10 ? 0 : x > w - 20 ? 255 : uint32_t(x * 255 / w);  // a solid run at the end
      // Red and blue change with the row and green with the column, so a pixel taken from the
      // wrong place shows up as a wrong colour.
      At(s, x, y) = (a << 24) | (uint32_t(37 * y % 256) << 16) | (uint32_t(91 * x % 256) << 8) | uint32_t(y * 5 % 256);
    }
  return s;
}

SDL_Surface* Backdrop(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) At(s, x, y) = 0xFF000000u | uint32_t((x * 7 + y * 3) % 256) * 0x010101u;
  // Multiplying by 0x010101 puts the same shade in the three channels. The shade is at most 255,
  // so nothing carries into the top byte.
  return s;
}

// What alpha blending gives one channel, the source's alpha times `fade` / 255.
int Expected(uint32_t target, uint32_t source, int shift, int fade = 255) {
  // The source colour is not premultiplied here. Example: 200 over 100 with alpha 255 and fade 128
  // gives a weight of 0.502 and a result of 150.
  const float a = float(source >> 24) / 255.0f * float(fade) / 255.0f;
  return int(std::lround(float((source >> shift) & 0xFF) * a + float((target >> shift) & 0xFF) * (1 - a)));
}

struct Placement {
  const char* name;
  int x, y;
  SDL_Rect clip;
  int alpha = 255;  // the whole image's
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class SpanImageBlend : public ::testing::TestWithParam<Placement> {};

TEST_P(SpanImageBlend, EachPixelIsTheBlendOfSourceAndTarget) {
  const Placement& p = GetParam();
  SDL_Surface* source = Ramp(67, 9);
  SDL_Surface* target = Backdrop(80, 20);
  // The blend overwrites the target, so the expected colours need a copy from before it.
  SDL_Surface* before = SDL_DuplicateSurface(target);
  SDL_SetClipRect(target, &p.clip);
  // The SpanImage is a temporary; the source surface stays with the test, which reads it again
  // below and frees it at the end.
  SpanImage(source).BlendOnto(target, p.x, p.y, uint8_t(p.alpha));
  for (int y = 0; y < target->h; ++y)
    for (int x = 0; x < target->w; ++x) {
      const uint32_t was = At(before, x, y), now = At(target, x, y);
      const int sx = x - p.x, sy = y - p.y;
      const bool inside = sx >= 0 && sy >= 0 && sx < source->w && sy < source->h;
      const bool clipped = x >= p.clip.x && y >= p.clip.y && x < p.clip.x + p.clip.w && y < p.clip.y + p.clip.h;
      // Outside the image, outside the clip or under a clear source pixel the target must keep its
      // exact colour. The mask leaves out the top byte, which holds no colour in RGB888.
      if (!inside || !clipped || (At(source, sx, sy) >> 24) == 0) {
        ASSERT_EQ(now & 0xFFFFFF, was & 0xFFFFFF) << "untouched at " << x << "," << y;
        continue;
      }
      for (int shift : {0, 8, 16})
        ASSERT_NEAR(int((now >> shift) & 0xFF), Expected(was, At(source, sx, sy), shift, p.alpha), 1)
            << "at " << x << "," << y << " channel " << shift;
    }
  SDL_FreeSurface(before);
  SDL_FreeSurface(target);
  SDL_FreeSurface(source);
}

// Worked from the 67 by 9 image on the 80 by 20 target: at (-20, -3) source columns 20 to 66 and
// rows 3 to 8 remain, at (40, 15) columns 0 to 39 and rows 0 to 4, and the clip at (30, 6) leaves
// columns 25 to 41 and rows 2 to 4.
INSTANTIATE_TEST_SUITE_P(Placements, SpanImageBlend,
                         ::testing::Values(Placement{"inside", 5, 4, {0, 0, 80, 20}},
                                           Placement{"pastTheLeftAndTop", -20, -3, {0, 0, 80, 20}},
                                           Placement{"pastTheRightAndBottom", 40, 15, {0, 0, 80, 20}},
                                           Placement{"clipped", 5, 4, {30, 6, 17, 3}},
                                           Placement{"fadedByHalf", 5, 4, {0, 0, 80, 20}, 128},
                                           Placement{"fadedMost", -20, -3, {0, 0, 80, 20}, 37},
                                           Placement{"fadedLeast", 5, 4, {30, 6, 17, 3}, 254}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(SpanImageFill, AColourBlendsOverTheBoxInsideTheClipOnly) {
  SDL_Surface* target = Backdrop(40, 30);
  SDL_Surface* before = SDL_DuplicateSurface(target);
  // The box spans x -10 to 20 and y 10 to 50, the clip x 5 to 35 and y 0 to 25. They share x 5 to
  // 20 and y 10 to 25, which is the condition in the loop.
  const SDL_Rect clip{5, 0, 30, 25}, box{-10, 10, 30, 40};
  SDL_SetClipRect(target, &clip);
  const uint32_t colour = 0xB8204060u;
  BlendRect(target, box, colour);
  for (int y = 0; y < target->h; ++y)
    for (int x = 0; x < target->w; ++x) {
      const bool in = x >= 5 && x < 20 && y >= 10 && y < 25;
      const uint32_t was = At(before, x, y), now = At(target, x, y);
      if (!in) {
        ASSERT_EQ(now & 0xFFFFFF, was & 0xFFFFFF) << x << "," << y;
        continue;
      }
      for (int shift : {0, 8, 16})
        ASSERT_NEAR(int((now >> shift) & 0xFF), Expected(was, colour, shift), 1) << x << "," << y;
    }
  SDL_FreeSurface(before);
  SDL_FreeSurface(target);
}

}  // namespace

namespace {

// Every alpha over every shade, in runs whose lengths leave every kind of tail.
TEST(SpanImagePaths, EveryBlendPathGivesTheSamePixels) {
  std::vector<uint32_t> source, target;
  for (uint32_t a = 0; a < 256; ++a)
    for (uint32_t c : {0u, 1u, 127u, 128u, 254u, 255u})
      source.push_back(Premultiply(a << 24 | c << 16 | (255 - c) << 8 | (a ^ c))),
          target.push_back(0xFF000000u | (255 - c) << 16 | c << 8 | a);
  // Lengths just below, at and just above 4, 8 and 16 exercise leftovers after whole groups of
  // pixels. The full length, 256 alphas times 6 shades or 1536 pixels, is the run that covers
  // every combination.
  for (int n : {1, 3, 4, 7, 8, 9, 15, 16, 17, int(source.size())}) {
    std::vector<uint32_t> best = target, sse2 = target, scalar = target;
    BlendPremultiplied(best.data(), source.data(), n);
    BlendPremultiplied(sse2.data(), source.data(), n, BlendPath::Sse2);
    BlendPremultiplied(scalar.data(), source.data(), n, BlendPath::Scalar);
    // Whole buffers are compared, so a path that wrote past its n pixels would fail here too.
    EXPECT_EQ(best, scalar) << n << " pixels";
    EXPECT_EQ(sse2, scalar) << n << " pixels";
  }
}

}  // namespace
