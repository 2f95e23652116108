/*
 * Row kernels that blend 4-byte pixels. blendRow handles levels 0 and 16 itself and passes other
 * levels to a byte kernel, AVX2 or portable, chosen once per process. The alpha and palette
 * variants work pixel by pixel with the weight alpha · level. Plain rows divide by 16 with a
 * shift; rows under an alpha plane divide by 4080.
 */
#include "media/blend_rows.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace yumetsu {

namespace {

// Packed 16-bit channel arithmetic, 16 channels (four pixels) per step: 255 · 16 fits.
void blendBytesPortable(uint8_t* dst, const uint8_t* src, int bytes, int level) {
  using Bytes16 = uint8_t __attribute__((vector_size(16)));
  using Words16 = uint16_t __attribute__((vector_size(32)));
  // l and r always sum to 16, so each result is a weighted mean: src 200 and dst 100 at level 4
  // give (800 + 1200) >> 4 = 125.
  const auto l = static_cast<uint16_t>(level);
  const auto r = static_cast<uint16_t>(16 - level);
  int i = 0;
  // Whole 16-byte groups take the vector path; the remaining 0-15 bytes use the scalar loop below
  // with the same formula.
  for (; i + 16 <= bytes; i += 16) {
    Bytes16 s, d;
    std::memcpy(&s, src + i, 16);
    std::memcpy(&d, dst + i, 16);
    const Words16 mixed =
        (__builtin_convertvector(s, Words16) * l + __builtin_convertvector(d, Words16) * r) >> 4;
    const Bytes16 out = __builtin_convertvector(mixed, Bytes16);
    std::memcpy(dst + i, &out, 16);
  }
  for (; i < bytes; ++i) dst[i] = static_cast<uint8_t>((src[i] * l + dst[i] * r) >> 4);
}

#if defined(__x86_64__)
// The same with AVX2: source and destination bytes interleaved, so that one multiply-add
// forms src·level + dst·(16 − level) for 16 channels at once.
__attribute__((target("avx2"))) void blendBytesAvx2(uint8_t* dst, const uint8_t* src, int bytes,
                                                    int level) {
  // Each 16-bit weight holds level in its low byte and 16 − level in its high byte, matching the
  // (src, dst) byte pairs the unpacks form. maddubs treats pixel bytes as unsigned and weights as
  // signed, and 255 · 16 = 4080 stays far below its saturation.
  const __m256i weights = _mm256_set1_epi16(static_cast<int16_t>(((16 - level) << 8) | level));
  int i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i lo =
        _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(s, d), weights), 4);
    const __m256i hi =
        _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(s, d), weights), 4);
    // Both the unpacks and packus work within each 128-bit half, so packing the low and high
    // results restores the original byte order.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
  }
  // Fewer than 32 bytes remain here; the portable kernel finishes them.
  if (i < bytes) blendBytesPortable(dst + i, src + i, bytes - i, level);
}
#endif

using BlendBytes = void (*)(uint8_t*, const uint8_t*, int, int);

BlendBytes chooseBlendBytes() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return blendBytesAvx2;
#endif
  return blendBytesPortable;
}

}  // namespace

void blendRow(uint8_t* dst, const uint8_t* src, int count, int level) {
  // Level 0 leaves dst untouched; level 16 copies all four bytes of each pixel, so the reserved
  // byte also comes from src.
  if (level <= 0) return;
  const int bytes = count * 4;
  if (level >= 16) {
    std::memcpy(dst, src, static_cast<size_t>(bytes));
    return;
  }
  // A function-local static, so the CPU check runs only on the first call.
  static const BlendBytes blendBytes = chooseBlendBytes();
  blendBytes(dst, src, bytes, level);
}

void blendRowAlpha(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int count, int level) {
  if (level <= 0) return;
  for (int x = 0; x < count; ++x) {
    // With level 0-16, w ranges 0-4080; alpha 128 at level 8 gives w = 1024 and a destination
    // weight of 3056.
    const unsigned w = alpha[x] * static_cast<unsigned>(level);
    if (w == 0) continue;
    uint8_t* d = dst + 4 * x;
    const uint8_t* s = src + 4 * x;
    if (w == 4080) {
      std::memcpy(d, s, 4);
      continue;
    }
    const unsigned r = 4080 - w;
    // Only blue, green and red are blended, so a blended pixel keeps its destination fourth byte,
    // while the copy above overwrites it.
    for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * w + d[c] * r) / 4080);
  }
}

void blendRowPalette(uint8_t* dst, const uint8_t* src, const uint8_t (*palette)[4],
                     const uint8_t* alpha, int count, int level, int transparentIndex) {
  if (level <= 0) return;
  for (int x = 0; x < count; ++x) {
    // A transparentIndex of -1 never equals a byte value, so then no pixel is skipped.
    if (src[x] == transparentIndex) continue;
    const uint8_t* s = palette[src[x]];
    uint8_t* d = dst + 4 * x;
    const unsigned w = (alpha ? alpha[x] : 255u) * static_cast<unsigned>(level);
    if (w == 0) continue;
    if (w == 4080 || (!alpha && level == 16)) {
      std::memcpy(d, s, 4);
      continue;
    }
    // Without an alpha plane the weight is the level alone, giving the same shift-by-4 result as
    // blendRow.
    if (!alpha) {
      const unsigned l = static_cast<unsigned>(level);
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * l + d[c] * (16 - l)) >> 4);
      continue;
    }
    const unsigned r = 4080 - w;
    for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * w + d[c] * r) / 4080);
  }
}

}  // namespace yumetsu
