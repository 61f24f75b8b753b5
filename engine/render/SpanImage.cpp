#include "engine/render/SpanImage.h"

#include <algorithm>
#include <cstring>
#include <iterator>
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

// A see-through pixel is kept premultiplied, as its colour * a' / 256 in each channel
// and 255 - a in the alpha byte, a' being its alpha with 255 counted as 256 so that a solid
// pixel is its own colour. Blending is then one product a channel:
// (target * (256 - a') + 128) / 256 + the kept colour, and 256 - a' is x + (x >> 7) for the
// kept byte x. The target stays opaque.
uint32_t BlendOne(uint32_t t, uint32_t p) {
  const uint32_t x = p >> 24, na = x + (x >> 7);
  uint32_t out = 0xFF000000u;
  for (int shift : {0, 8, 16}) {
    const uint32_t c = ((((t >> shift) & 0xFF) * na + 128) >> 8) + ((p >> shift) & 0xFF);
    out |= std::min(c, 255u) << shift;
  }
  return out;
}

#if defined(__SSE2__)
// Two pixels widened to 16 bits a channel.
__m128i BlendHalf(__m128i t, __m128i p) {
  __m128i x = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF);
  const __m128i na = _mm_add_epi16(x, _mm_srli_epi16(x, 7));
  const __m128i kept = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t, na), _mm_set1_epi16(128)), 8);
  return _mm_add_epi16(kept, p);
}
#endif

const uint32_t* Row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
}

#if defined(WG_AVX2)
// Eight pixels at a time where the processor has AVX2; the same sums as BlendHalf. The
// kept bytes x come straight out of the packed pixels into 16-bit lanes.
__attribute__((target("avx2"))) __m256i Blend8(__m256i t, __m256i p) {
  const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(int(0xFF000000u));
  const __m256i round = _mm256_set1_epi16(128);
  const __m256i loX = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3, -1, 3,
                                       -1, 7, -1, 7, -1, 7, -1, 7, -1);
  const __m256i hiX = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11, -1,
                                       11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
  __m256i lo = _mm256_shuffle_epi8(p, loX), hi = _mm256_shuffle_epi8(p, hiX);
  lo = _mm256_add_epi16(lo, _mm256_srli_epi16(lo, 7));
  hi = _mm256_add_epi16(hi, _mm256_srli_epi16(hi, 7));
  lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(t, zero), lo), round), 8);
  hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(t, zero), hi), round), 8);
  return _mm256_or_si256(_mm256_adds_epu8(_mm256_packus_epi16(lo, hi), p), opaque);
}

// The last pixels of a run go through masked loads and stores, not one by one.
__attribute__((target("avx2"))) void BlendAvx2(uint32_t* target, const uint32_t* source, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), Blend8(t, s));
  }
  if (i == n) return;
  const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  auto* to = reinterpret_cast<int*>(target + i);
  const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(source + i), mask);
  _mm256_maskstore_epi32(to, mask, Blend8(_mm256_maskload_epi32(to, mask), s));
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// `n` premultiplied pixels (solid ones, when `solid`, as ARGB) faded by `alpha` / 255,
// premultiplied: a'' = a' * g' / 256 and colour * g' / 256, g' being `alpha` as a' is a.
// 256 - a'' = 128 has no kept byte: it becomes 127, a shade off.
void Fade(uint32_t* out, const uint32_t* pixels, int n, uint8_t alpha, bool solid) {
  const uint32_t g = alpha + (alpha >> 7u);
  for (int i = 0; i < n; ++i) {
    const uint32_t p = pixels[i], x = solid ? 0 : p >> 24;
    const uint32_t a = 256 - (x + (x >> 7)), na = 256 - ((a * g + 128) >> 8);
    uint32_t f = (na <= 128 ? std::min(na, 127u) : na - 1) << 24;
    for (int shift : {0, 8, 16}) f |= (((((p >> shift) & 0xFF) * g) + 128) >> 8) << shift;
    out[i] = f;
  }
}

}  // namespace

uint32_t Premultiply(uint32_t argb) {
  const uint32_t a = argb >> 24, ap = a + (a >> 7);
  uint32_t out = (255 - a) << 24;
  for (int shift : {0, 8, 16}) out |= ((((argb >> shift) & 0xFF) * ap + 128) >> 8) << shift;
  return out;
}

void BlendPremultiplied(uint32_t* target, const uint32_t* source, int n, BlendPath path) {
  int i = 0;
#if defined(WG_AVX2)
  if (path == BlendPath::Best && HasAvx2()) return BlendAvx2(target, source, n);
#endif
#if defined(__SSE2__)
  const int vectors = path == BlendPath::Scalar ? 0 : n;
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(int(0xFF000000u));
  for (; i + 4 <= vectors; i += 4) {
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
  const std::vector<uint32_t> colour(size_t(r.w), Premultiply(argb));
  for (int y = r.y; y < r.y + r.h; ++y)
    BlendPremultiplied(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + r.x,
                       colour.data(), r.w);
}

SpanImage::SpanImage(const SDL_Surface* argb) : w_(std::min(argb->w, 0xFFFF)), h_(argb->h) {
  rows_.reserve(size_t(h_) + 1);
  for (int y = 0; y < h_; ++y) {
    rows_.push_back(uint32_t(runs_.size()));
    AddRow(Row(argb, y));
  }
  rows_.push_back(uint32_t(runs_.size()));
  pixels_.shrink_to_fit();
  runs_.shrink_to_fit();
}

// Blending a clear pixel leaves the target as it is and a solid one gives its own colour,
// so short clear gaps and short solid stretches join the blended run around them: fewer,
// longer runs go faster. Only long gaps are skipped and long solid runs copied.
void SpanImage::AddRow(const uint32_t* row) {
  for (int x = 0; x < w_;) {
    while (x < w_ && KindOf(row[x]) == Kind::Clear) ++x;
    int end = x, gap = 0;
    for (int i = x; i < w_ && gap < kLongRun; ++i) {
      gap = KindOf(row[i]) == Kind::Clear ? gap + 1 : 0;
      if (gap == 0) end = i + 1;
    }
    AddPart(row, x, end);
    x = end;
  }
}

void SpanImage::AddPart(const uint32_t* row, int from, int to) {
  int start = from;  // of the blended run being gathered
  for (int x = from; x < to;) {
    int end = x;
    while (end < to && KindOf(row[end]) == Kind::Solid) ++end;
    if (end - x >= kLongRun) {
      AddRun(row, start, x, false);
      AddRun(row, x, end, true);
      start = end;
    }
    x = std::max(end, x + 1);
  }
  AddRun(row, start, to, false);
}

void SpanImage::AddRun(const uint32_t* row, int from, int to, bool solid) {
  if (from >= to) return;
  runs_.push_back({uint16_t(from), uint16_t(to - from), uint32_t(pixels_.size()) | (solid ? kSolid : 0)});
  if (solid) pixels_.insert(pixels_.end(), row + from, row + to);
  else std::transform(row + from, row + to, std::back_inserter(pixels_), Premultiply);
}

size_t SpanImage::Bytes() const {
  return pixels_.size() * sizeof(uint32_t) + runs_.size() * sizeof(Run) + rows_.size() * sizeof(uint32_t);
}

void SpanImage::BlendOnto(SDL_Surface* target, int x, int y, uint8_t alpha) const {
  const SDL_Rect& clip = target->clip_rect;
  std::vector<uint32_t> faded(alpha == 255 ? 0 : size_t(w_));
  const int y0 = std::max(y, clip.y), y1 = std::min(y + h_, clip.y + clip.h);
  const int cx0 = clip.x - x, cx1 = clip.x + clip.w - x;  // the clip in image columns
  for (int row = y0; row < y1; ++row) {
    auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + row * target->pitch);
    for (uint32_t r = rows_[size_t(row - y)]; r < rows_[size_t(row - y) + 1]; ++r) {
      const Run& run = runs_[r];
      const int from = std::max(int(run.x), cx0), to = std::min(run.x + run.length, cx1);
      if (from >= to) continue;
      const uint32_t* src = pixels_.data() + (run.first & ~kSolid) + (from - run.x);
      if (alpha != 255) {
        Fade(faded.data(), src, to - from, alpha, run.first & kSolid);
        BlendPremultiplied(line + x + from, faded.data(), to - from);
      } else if (run.first & kSolid) std::memcpy(line + x + from, src, size_t(to - from) * sizeof(uint32_t));
      else BlendPremultiplied(line + x + from, src, to - from);
    }
  }
}

}  // namespace wg
