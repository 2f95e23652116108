#include "media/ux_compress_lzss_org.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "media/lzss_match_tree.h"
#include "media/ux_compress_lzss2.h"

namespace yumetsu {

namespace {

constexpr int N = UxCompressLzssOrg::kWindowSize;
constexpr int F = UxCompressLzssOrg::kMaxMatch;
constexpr int kThreshold = 2;  // matches of this length or shorter are sent as literals
static_assert(LzssMatchTree::kWindowSize == N && LzssMatchTree::kMaxMatch == F);

// Appends one group; false once the output has reached the input's size.
bool emit(std::vector<uint8_t>& out, const uint8_t* code, int count, size_t limit) {
  if (out.size() + static_cast<size_t>(count) >= limit) return false;
  out.insert(out.end(), code, code + count);
  return true;
}

CompressResult giveUp(std::span<const uint8_t> source) {
  return CompressResult{std::vector<uint8_t>(source.begin(), source.end()), false};
}

// The classic encoder: a ring of N bytes, the look-ahead of F bytes starting at r; each place
// enters the search trees as the look-ahead reaches it and leaves them N - F places later.
CompressResult encodeClassic(std::span<const uint8_t> source, LzssMatchTree& tree) {
  CompressResult result;
  const size_t size = source.size();
  std::vector<uint8_t>& out = result.bytes;
  out.reserve(size);
  if (size == 0) {
    return result;  // nothing to store: the empty output is not smaller; caller stores raw
  }
  tree.reset();

  uint8_t code[17];
  int codePtr = 1;
  uint8_t mask = 1;
  code[0] = 0;
  int s = 0;
  int r = N - F;
  size_t in = 0;
  int len = 0;
  for (; len < F && in < size; ++len) tree.setByte(r + len, source[in++]);
  for (int i = 1; i <= F; ++i) tree.insert(r - i);
  LzssMatchTree::Match match = tree.insert(r);
  do {
    if (match.length > len) match.length = len;
    if (match.length <= kThreshold) {
      match.length = 1;
      code[0] |= mask;
      code[codePtr++] = tree.byte(r);
    } else {
      code[codePtr++] = static_cast<uint8_t>(match.place);
      code[codePtr++] =
          static_cast<uint8_t>(((match.place >> 4) & 0xF0) | (match.length - (kThreshold + 1)));
    }
    mask = static_cast<uint8_t>(mask << 1);
    if (mask == 0) {
      if (!emit(out, code, codePtr, size)) return giveUp(source);
      code[0] = 0;
      codePtr = 1;
      mask = 1;
    }
    const int lastMatchLength = match.length;
    int i = 0;
    for (; i < lastMatchLength && in < size; ++i) {
      tree.remove(s);
      tree.setByte(s, source[in++]);
      s = (s + 1) & (N - 1);
      r = (r + 1) & (N - 1);
      match = tree.insert(r);
    }
    while (i++ < lastMatchLength) {
      tree.remove(s);
      s = (s + 1) & (N - 1);
      r = (r + 1) & (N - 1);
      if (--len) match = tree.insert(r);
    }
  } while (len > 0);
  if (codePtr > 1 && !emit(out, code, codePtr, size)) return giveUp(source);
  result.compressed = true;
  return result;
}

// Mode 0 decoding straight into the destination: the window is the output itself. The byte at
// window place p was last written at output place op - d, d = (4078 + op - p) mod 4096 taken
// in 1..4096; places before the start of the output are the window's initial zeros.
size_t decodePlain(uint8_t* out, size_t cap, const uint8_t* in, size_t n) {
  size_t ip = 0;
  size_t op = 0;
  size_t junkEnd = 0;  // fixed-size copies may have written up to here past op
  while (ip < n && op < cap) {
    unsigned flags = in[ip++];
    if (ip >= n) break;  // a flag byte with nothing after it
    // Fast group: enough input for eight references and room for eight full copies.
    const bool roomy = ip + 16 <= n && op + 8 * F + F <= cap;
    for (int item = 0; item < 8; ++item, flags >>= 1) {
      if (flags & 1) {
        if (!roomy && ip >= n) goto done;
        out[op++] = in[ip++];
      } else {
        if (!roomy && ip + 1 >= n) goto done;
        const unsigned b0 = in[ip];
        const unsigned b1 = in[ip + 1];
        ip += 2;
        const unsigned place = b0 | ((b1 & 0xF0u) << 4);
        size_t length = (b1 & 0x0Fu) + 3;
        size_t d = (static_cast<size_t>(UxCompressLzssOrg::kFirstPlace) + op - place) & (N - 1);
        if (d == 0) d = N;
        if (roomy && d <= op && d >= static_cast<size_t>(F)) {
          std::memcpy(out + op, out + op - d, F);  // no overlap: the source ends before op
          junkEnd = std::max(junkEnd, op + F);
        } else {
          if (length > cap - op) length = cap - op;
          for (size_t k = 0; k < length; ++k) {
            out[op + k] = op + k >= d ? out[op + k - d] : 0;
          }
        }
        op += length;
      }
      if (op >= cap) goto done;
      if (!roomy && ip >= n) goto done;
    }
  }
done:
  // Bytes written past the end of the output by a fixed-size copy were never produced.
  if (junkEnd > op) std::memset(out + op, 0, std::min(junkEnd, cap) - op);
  return op;
}

// Modes 1 and 2: a separate window, so that skipped bytes still enter it.
size_t decodeSkipping(uint8_t* out, size_t cap, const uint8_t* in, size_t n, uint8_t skipped) {
  std::array<uint8_t, N> window{};
  unsigned place = UxCompressLzssOrg::kFirstPlace;
  size_t ip = 0;
  size_t op = 0;
  auto put = [&](uint8_t c) {
    if (c != skipped) out[op] = c;
    ++op;
    window[place] = c;
    place = (place + 1) & (N - 1);
  };
  while (ip < n && op < cap) {
    unsigned flags = in[ip++];
    if (ip >= n) break;
    for (int item = 0; item < 8 && op < cap; ++item, flags >>= 1) {
      if (flags & 1) {
        if (ip >= n) return op;
        put(in[ip++]);
      } else {
        if (ip + 1 >= n) return op;
        const unsigned b0 = in[ip];
        const unsigned b1 = in[ip + 1];
        ip += 2;
        const unsigned from = b0 | ((b1 & 0xF0u) << 4);
        const unsigned length = (b1 & 0x0Fu) + 3;
        for (unsigned k = 0; k < length && op < cap; ++k) put(window[(from + k) & (N - 1)]);
      }
    }
  }
  return op;
}

}  // namespace

CompressResult UxCompressLzssOrg::compress(std::span<const uint8_t> source, int mode) {
  if (mode == kLzssVariant2) return UxCompressLzss2().compress(source);
  auto tree = std::make_unique<LzssMatchTree>();  // about 170 KB: not on the stack
  return encodeClassic(source, *tree);
}

size_t UxCompressLzssOrg::decompress(std::span<uint8_t> destination,
                                     std::span<const uint8_t> source, int mode) {
  switch (mode) {
    case kLzssPlain:
      return decodePlain(destination.data(), destination.size(), source.data(), source.size());
    case kLzssSkipZero:
      return decodeSkipping(destination.data(), destination.size(), source.data(), source.size(),
                            0);
    case kLzssSkip254:
      return decodeSkipping(destination.data(), destination.size(), source.data(), source.size(),
                            254);
    case kLzssVariant2: return UxCompressLzss2().decompress(destination, source);
    default: return 0;
  }
}

CompressResult UxCompressLzssOrg::compress(std::span<const uint8_t> source) const {
  return compress(source, mode_);
}

size_t UxCompressLzssOrg::decompress(std::span<uint8_t> destination,
                                     std::span<const uint8_t> source) const {
  return decompress(destination, source, mode_);
}

}  // namespace yumetsu
