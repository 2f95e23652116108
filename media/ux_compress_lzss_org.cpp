#include "media/ux_compress_lzss_org.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "media/ux_compress_lzss2.h"

namespace yumetsu {

namespace {

constexpr int N = UxCompressLzssOrg::kWindowSize;
constexpr int F = UxCompressLzssOrg::kMaxMatch;
constexpr int kThreshold = 2;  // matches of this length or shorter are sent as literals
constexpr int kNil = N;

// The classic encoder's binary search trees over the window places (one tree per first
// byte), finding the longest match of the look-ahead among the last N - F places.
class LzssEncoder {
public:
  CompressResult run(std::span<const uint8_t> source) {
    CompressResult result;
    const size_t size = source.size();
    std::vector<uint8_t>& out = result.bytes;
    out.reserve(size);
    if (size == 0) {
      return result;  // nothing to store: the empty output is not smaller; caller stores raw
    }
    for (int i = N + 1; i <= N + 256; ++i) rson_[i] = kNil;
    for (int i = 0; i < N; ++i) dad_[i] = kNil;
    std::memset(text_.data(), 0, text_.size());

    uint8_t code[17];
    int codePtr = 1;
    uint8_t mask = 1;
    code[0] = 0;
    int s = 0;
    int r = N - F;
    size_t in = 0;
    int len = 0;
    for (; len < F && in < size; ++len) text_[r + len] = source[in++];
    for (int i = 1; i <= F; ++i) insertNode(r - i);
    insertNode(r);
    do {
      if (matchLength_ > len) matchLength_ = len;
      if (matchLength_ <= kThreshold) {
        matchLength_ = 1;
        code[0] |= mask;
        code[codePtr++] = text_[r];
      } else {
        code[codePtr++] = static_cast<uint8_t>(matchPosition_);
        code[codePtr++] = static_cast<uint8_t>(((matchPosition_ >> 4) & 0xF0) |
                                               (matchLength_ - (kThreshold + 1)));
      }
      mask = static_cast<uint8_t>(mask << 1);
      if (mask == 0) {
        if (!emit(out, code, codePtr, size)) return giveUp(source);
        code[0] = 0;
        codePtr = 1;
        mask = 1;
      }
      const int lastMatchLength = matchLength_;
      int i = 0;
      for (; i < lastMatchLength && in < size; ++i) {
        deleteNode(s);
        const uint8_t c = source[in++];
        text_[s] = c;
        if (s < F - 1) text_[s + N] = c;
        s = (s + 1) & (N - 1);
        r = (r + 1) & (N - 1);
        insertNode(r);
      }
      while (i++ < lastMatchLength) {
        deleteNode(s);
        s = (s + 1) & (N - 1);
        r = (r + 1) & (N - 1);
        if (--len) insertNode(r);
      }
    } while (len > 0);
    if (codePtr > 1 && !emit(out, code, codePtr, size)) return giveUp(source);
    result.compressed = true;
    return result;
  }

private:
  // Appends one group; false once the output has reached the input's size.
  static bool emit(std::vector<uint8_t>& out, const uint8_t* code, int count, size_t limit) {
    if (out.size() + static_cast<size_t>(count) >= limit) return false;
    out.insert(out.end(), code, code + count);
    return true;
  }

  static CompressResult giveUp(std::span<const uint8_t> source) {
    return CompressResult{std::vector<uint8_t>(source.begin(), source.end()), false};
  }

  void insertNode(int r) {
    int cmp = 1;
    const uint8_t* key = &text_[r];
    int p = N + 1 + key[0];
    rson_[r] = lson_[r] = kNil;
    matchLength_ = 0;
    for (;;) {
      if (cmp >= 0) {
        if (rson_[p] != kNil) {
          p = rson_[p];
        } else {
          rson_[p] = r;
          dad_[r] = p;
          return;
        }
      } else {
        if (lson_[p] != kNil) {
          p = lson_[p];
        } else {
          lson_[p] = r;
          dad_[r] = p;
          return;
        }
      }
      int i = 1;
      for (; i < F; ++i) {
        cmp = key[i] - text_[p + i];
        if (cmp != 0) break;
      }
      if (i > matchLength_) {
        matchPosition_ = p;
        matchLength_ = i;
        if (matchLength_ >= F) break;
      }
    }
    // A full-length match: r replaces p in the tree.
    dad_[r] = dad_[p];
    lson_[r] = lson_[p];
    rson_[r] = rson_[p];
    dad_[lson_[p]] = r;
    dad_[rson_[p]] = r;
    if (rson_[dad_[p]] == p) {
      rson_[dad_[p]] = r;
    } else {
      lson_[dad_[p]] = r;
    }
    dad_[p] = kNil;
  }

  void deleteNode(int p) {
    if (dad_[p] == kNil) return;
    int q;
    if (rson_[p] == kNil) {
      q = lson_[p];
    } else if (lson_[p] == kNil) {
      q = rson_[p];
    } else {
      q = lson_[p];
      if (rson_[q] != kNil) {
        do {
          q = rson_[q];
        } while (rson_[q] != kNil);
        rson_[dad_[q]] = lson_[q];
        dad_[lson_[q]] = dad_[q];
        lson_[q] = lson_[p];
        dad_[lson_[p]] = q;
      }
      rson_[q] = rson_[p];
      dad_[rson_[p]] = q;
    }
    dad_[q] = dad_[p];
    if (rson_[dad_[p]] == p) {
      rson_[dad_[p]] = q;
    } else {
      lson_[dad_[p]] = q;
    }
    dad_[p] = kNil;
  }

  std::array<uint8_t, N + F - 1> text_{};
  std::array<int, N + 1> lson_{};
  std::array<int, N + 257> rson_{};
  std::array<int, N + 1> dad_{};
  int matchPosition_ = 0;
  int matchLength_ = 0;
};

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
  auto encoder = std::make_unique<LzssEncoder>();  // about 70 KB of trees: not on the stack
  return encoder->run(source);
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
