#include "engine/render/SpanImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <SDL.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define WG_AVX2 1
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wg {
namespace {

enum class Kind { Clear, Solid, SeeThrough };

Kind KindOf(uint32_t argb) {
  const uint32_t a = argb >> 24;
  return a == 0 ? Kind::Clear : a == 0xFF ? Kind::Solid : Kind::SeeThrough;
}

// (t * (256 - a) + s * a + 128) >> 8 on each colour, alpha 255 counted as 256 so that a
// solid pixel is its own colour; the target stays opaque.
uint32_t BlendOne(uint32_t t, uint32_t s) {
  const uint32_t a = (s >> 24) + (s >> 31), na = 256 - a;
  const uint32_t rb = (((t & 0xFF00FFu) * na + (s & 0xFF00FFu) * a + 0x800080u) >> 8) & 0xFF00FFu;
  const uint32_t g = (((t & 0xFF00u) * na + (s & 0xFF00u) * a + 0x8000u) >> 8) & 0xFF00u;
  return 0xFF000000u | rb | g;
}

#if defined(__SSE2__)
// Two pixels widened to 16 bits a channel.
__m128i BlendHalf(__m128i t, __m128i s) {
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
  const __m128i na = _mm_sub_epi16(_mm_set1_epi16(256), a);
  const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(t, na), _mm_mullo_epi16(s, a));
  return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}
#endif

const uint32_t* Row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
}

#if defined(WG_AVX2)
// Eight pixels at a time where the processor has AVX2; the same sums as BlendHalf.
__attribute__((target("avx2"))) __m256i BlendHalf8(__m256i t, __m256i s) {
  __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
  a = _mm256_add_epi16(a, _mm256_srli_epi16(a, 7));
  const __m256i na = _mm256_sub_epi16(_mm256_set1_epi16(256), a);
  const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(t, na), _mm256_mullo_epi16(s, a));
  return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

__attribute__((target("avx2"))) int BlendAvx2(uint32_t* target, const uint32_t* source, int n) {
  const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(int(0xFF000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + i));
    const __m256i lo = BlendHalf8(_mm256_unpacklo_epi8(t, zero), _mm256_unpacklo_epi8(s, zero));
    const __m256i hi = BlendHalf8(_mm256_unpackhi_epi8(t, zero), _mm256_unpackhi_epi8(s, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
  }
  return i;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

void BlendPixels(uint32_t* target, const uint32_t* source, int n) {
  int i = 0;
#if defined(WG_AVX2)
  if (n >= 8 && HasAvx2()) i = BlendAvx2(target, source, n);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(int(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
    const __m128i lo = BlendHalf(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(s, zero));
    const __m128i hi = BlendHalf(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(s, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  for (; i < n; ++i) target[i] = BlendOne(target[i], source[i]);
}

void BlendRect(SDL_Surface* target, const SDL_Rect& box, uint32_t argb) {
  SDL_Rect r;
  if (!SDL_IntersectRect(&box, &target->clip_rect, &r)) return;
  const std::vector<uint32_t> colour(size_t(r.w), argb);
  for (int y = r.y; y < r.y + r.h; ++y)
    BlendPixels(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + r.x,
                colour.data(), r.w);
}

SpanImage::SpanImage(const SDL_Surface* argb) : w_(std::min(argb->w, 0xFFFF)), h_(argb->h) {
  size_t shown = 0;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) shown += (Row(argb, y)[x] >> 24) != 0;
  pixels_.reserve(shown);
  rows_.reserve(size_t(h_) + 1);
  for (int y = 0; y < h_; ++y) {
    rows_.push_back(uint32_t(runs_.size()));
    AddRow(Row(argb, y));
  }
  rows_.push_back(uint32_t(runs_.size()));
  runs_.shrink_to_fit();
}

void SpanImage::AddRow(const uint32_t* row) {
  for (int x = 0; x < w_;) {
    const Kind kind = KindOf(row[x]);
    int end = x + 1;
    while (end < w_ && KindOf(row[end]) == kind) ++end;
    if (kind != Kind::Clear) {
      runs_.push_back({uint16_t(x), uint16_t(end - x), uint32_t(pixels_.size()) | (kind == Kind::Solid ? kSolid : 0)});
      pixels_.insert(pixels_.end(), row + x, row + end);
    }
    x = end;
  }
}

size_t SpanImage::Bytes() const {
  return pixels_.size() * sizeof(uint32_t) + runs_.size() * sizeof(Run) + rows_.size() * sizeof(uint32_t);
}

void SpanImage::BlendOnto(SDL_Surface* target, int x, int y) const {
  const SDL_Rect& clip = target->clip_rect;
  const int y0 = std::max(y, clip.y), y1 = std::min(y + h_, clip.y + clip.h);
  const int cx0 = clip.x - x, cx1 = clip.x + clip.w - x;  // the clip in image columns
  for (int row = y0; row < y1; ++row) {
    auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + row * target->pitch);
    for (uint32_t r = rows_[size_t(row - y)]; r < rows_[size_t(row - y) + 1]; ++r) {
      const Run& run = runs_[r];
      const int from = std::max(int(run.x), cx0), to = std::min(run.x + run.length, cx1);
      if (from >= to) continue;
      const uint32_t* src = pixels_.data() + (run.first & ~kSolid) + (from - run.x);
      if (run.first & kSolid) std::memcpy(line + x + from, src, size_t(to - from) * sizeof(uint32_t));
      else BlendPixels(line + x + from, src, to - from);
    }
  }
}

}  // namespace wg
