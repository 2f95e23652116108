/*
 * Re-implements the two LZSS encoders as a fixed reference. compressClassic drives LzssEncoder,
 * whose binary search trees (one per first byte) over a ring-buffer window find each longest
 * match; it writes flag-byte groups of literals and two-byte place references. compressVariant2
 * finds matches through hash chains and writes a big-endian length header, then MSB-first bit
 * tokens through BitWriter. Both give up and return the input unchanged, marked not compressed,
 * once the output would reach the input's size.
 */
#include "media/tests/lzss_reference_encoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "media/ux_compress_lzss2.h"
#include "media/ux_compress_lzss_org.h"

namespace yumetsu::lzss_reference {

namespace {

constexpr int N = UxCompressLzssOrg::kWindowSize;
constexpr int F = UxCompressLzssOrg::kMaxMatch;
constexpr int kThreshold = 2;  // matches of this length or shorter are sent as literals
// One past the last window place; dad_ has a slot at this index, so stores through a nil link land
// there instead of in a window place.
constexpr int kNil = N;

// The classic encoder's binary search trees over the window places (one tree per first
// byte), finding the longest match of the look-ahead among the last N - F places.
class LzssEncoder {
public:
  // Slides a look-ahead of up to F bytes through the window. Each step codes the match found by
  // the last insertNode, then advances that many places.
  CompressResult run(std::span<const uint8_t> source) {
    CompressResult result;
    const size_t size = source.size();
    std::vector<uint8_t>& out = result.bytes;
    out.reserve(size);
    if (size == 0) {
      return result;  // nothing to store: the empty output is not smaller; caller stores raw
    }
    // Slots N + 1 to N + 256 are the tree roots, one per first byte value, all empty.
    for (int i = N + 1; i <= N + 256; ++i) rson_[i] = kNil;
    for (int i = 0; i < N; ++i) dad_[i] = kNil;
    // The places before r start as zeros, and the inserts below let the first bytes match against
    // them.
    std::memset(text_.data(), 0, text_.size());

    uint8_t code[17];
    int codePtr = 1;
    uint8_t mask = 1;
    code[0] = 0;
    int s = 0;
    // The first byte lands at place N - F: 4078 for the place encoding that
    // ReferencesUseThePlaceEncoding expects.
    int r = N - F;
    size_t in = 0;
    int len = 0;
    for (; len < F && in < size; ++len) text_[r + len] = source[in++];
    for (int i = 1; i <= F; ++i) insertNode(r - i);
    // Inserting r itself sets matchPosition_ and matchLength_ for the first step.
    insertNode(r);
    do {
      // Near the end a match may run past the remaining bytes. For example, with 2 bytes left an
      // 18-byte match is clamped to 2 and becomes a literal.
      if (matchLength_ > len) matchLength_ = len;
      if (matchLength_ <= kThreshold) {
        matchLength_ = 1;
        code[0] |= mask;
        // matchLength_ 1 makes the advance loop move a single place.
        code[codePtr++] = text_[r];
      } else {
        // The place's low 8 bits, then its top 4 bits above length minus 3. For example, place
        // 4078 (0xFEE) with length 18 gives 0xEE, 0xFF.
        code[codePtr++] = static_cast<uint8_t>(matchPosition_);
        code[codePtr++] = static_cast<uint8_t>(((matchPosition_ >> 4) & 0xF0) |
                                               (matchLength_ - (kThreshold + 1)));
      }
      mask = static_cast<uint8_t>(mask << 1);
      // After eight items the mask shifts out. code holds the flag byte plus at most 16 bytes.
      if (mask == 0) {
        if (!emit(out, code, codePtr, size)) return giveUp(source);
        code[0] = 0;
        codePtr = 1;
        mask = 1;
      }
      // Copied because each insertNode below overwrites matchLength_.
      const int lastMatchLength = matchLength_;
      int i = 0;
      for (; i < lastMatchLength && in < size; ++i) {
        // Place s is about to be overwritten, so its string must leave the tree first.
        deleteNode(s);
        const uint8_t c = source[in++];
        text_[s] = c;
        // Places below F - 1 are mirrored past N, so comparisons reading text_[p + i] near the end
        // see the wrapped bytes without masking.
        if (s < F - 1) text_[s + N] = c;
        s = (s + 1) & (N - 1);
        r = (r + 1) & (N - 1);
        insertNode(r);
      }
      // After the input runs out the window keeps sliding and len shrinks; at 0 nothing more is
      // inserted and the loop ends.
      while (i++ < lastMatchLength) {
        deleteNode(s);
        s = (s + 1) & (N - 1);
        r = (r + 1) & (N - 1);
        if (--len) insertNode(r);
      }
    } while (len > 0);
    // A partly filled final group is flushed under the same size limit.
    if (codePtr > 1 && !emit(out, code, codePtr, size)) return giveUp(source);
    result.compressed = true;
    return result;
  }

private:
  // Appends one group; false once the output has reached the input's size.
  static bool emit(std::vector<uint8_t>& out, const uint8_t* code, int count, size_t limit) {
    // An output equal to the input's size also counts as failure.
    if (out.size() + static_cast<size_t>(count) >= limit) return false;
    out.insert(out.end(), code, code + count);
    return true;
  }

  static CompressResult giveUp(std::span<const uint8_t> source) {
    return CompressResult{std::vector<uint8_t>(source.begin(), source.end()), false};
  }

  // Descends r's first-byte tree, comparing bytes 1 to F - 1, since every node there shares byte
  // 0. It attaches r where the walk ends and records the longest match seen.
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
      // Only a strictly longer match replaces the best, so among equal lengths the node met first
      // on the descent wins.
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

  // Standard binary search tree removal; places never inserted, or already replaced, have a nil
  // parent and are skipped.
  void deleteNode(int p) {
    if (dad_[p] == kNil) return;
    int q;
    if (rson_[p] == kNil) {
      q = lson_[p];
    } else if (lson_[p] == kNil) {
      q = rson_[p];
    } else {
      // With two children, q is the rightmost node of the left subtree, which takes p's place.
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
  // The extra 256 slots past N + 1 hold the tree roots.
  std::array<int, N + 257> rson_{};
  std::array<int, N + 1> dad_{};
  int matchPosition_ = 0;
  int matchLength_ = 0;
};

// A reference stores distance minus 1 in 14 bits and length minus 1 in 8, costing 23 bits with its
// flag; a literal costs 9.
constexpr int kDistanceBits = 14;
constexpr int kLengthBits = 8;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 64;  // candidates tried per place: bounds the encoder's time

// Bits written from the most significant bit of each byte.
class BitWriter {
public:
  // For example, put(1, 1) then put(0x41, 8) writes 0xA0, 0x80; the unused low bits of the last
  // byte stay zero.
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void put(unsigned value, int bits) {
    for (int b = bits - 1; b >= 0; --b) {
      if (used_ == 0) out_.push_back(0);
      if ((value >> b) & 1u) out_.back() |= static_cast<uint8_t>(0x80u >> used_);
      used_ = (used_ + 1) & 7;
    }
  }

private:
  std::vector<uint8_t>& out_;
  int used_ = 0;
};

unsigned hash3(const uint8_t* p) {
  // The product's top kHashBits bits select a bucket from the first three bytes.
  return ((p[0] << 16 | p[1] << 8 | p[2]) * 2654435761u) >> (32 - kHashBits);
}

}  // namespace

CompressResult compressClassic(std::span<const uint8_t> source) {
  // The encoder's arrays are allocated on the heap, not the stack.
  auto encoder = std::make_unique<LzssEncoder>();
  return encoder->run(source);
}

CompressResult compressVariant2(std::span<const uint8_t> source) {
  const size_t size = source.size();
  CompressResult result;
  std::vector<uint8_t>& out = result.bytes;
  out.reserve(size);
  // The header is written before any check, so empty input yields only these four bytes, marked
  // compressed.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(size >> shift));
  // Sizes beyond 32 bits cannot be stored in the header.
  if (size > 0xFFFFFFFFu)
    return CompressResult{std::vector<uint8_t>(source.begin(), source.end()), false};

  // Hash chains over the places seen so far: head per hash, previous place per place.
  std::vector<int64_t> head(size_t{1} << kHashBits, -1);
  std::vector<int64_t> previous(size, -1);
  BitWriter bits(out);
  const uint8_t* data = source.data();
  size_t pos = 0;
  auto insert = [&](size_t at) {
    // Places with fewer than kMinMatch bytes left are never chained.
    if (at + UxCompressLzss2::kMinMatch > size) return;
    const unsigned h = hash3(data + at);
    previous[at] = head[h];
    head[h] = static_cast<int64_t>(at);
  };
  while (pos < size) {
    size_t bestLength = 0;
    size_t bestDistance = 0;
    if (pos + UxCompressLzss2::kMinMatch <= size) {
      const size_t limit = std::min<size_t>(UxCompressLzss2::kMaxMatch, size - pos);
      int64_t candidate = head[hash3(data + pos)];
      // Chains run newest first, so candidates are tried in order of growing distance.
      for (int tries = 0; candidate >= 0 && tries < kMaxChain; ++tries) {
        const size_t distance = pos - static_cast<size_t>(candidate);
        // Every later candidate is farther still.
        if (distance > static_cast<size_t>(UxCompressLzss2::kWindowSize)) break;
        size_t length = 0;
        while (length < limit && data[candidate + length] == data[pos + length]) ++length;
        // Ties keep the nearer candidate.
        if (length > bestLength) {
          bestLength = length;
          bestDistance = distance;
          if (length == limit) break;
        }
        candidate = previous[candidate];
      }
    }
    if (bestLength >= static_cast<size_t>(UxCompressLzss2::kMinMatch)) {
      bits.put(0, 1);
      bits.put(static_cast<unsigned>(bestDistance - 1), kDistanceBits);
      bits.put(static_cast<unsigned>(bestLength - 1), kLengthBits);
      // Every covered place joins its chain so later searches can reach it.
      for (size_t k = 0; k < bestLength; ++k) insert(pos + k);
      pos += bestLength;
    } else {
      bits.put(1, 1);
      bits.put(data[pos], 8);
      insert(pos);
      ++pos;
    }
    // Checked after each token, header included.
    if (out.size() >= size) {
      return CompressResult{std::vector<uint8_t>(source.begin(), source.end()), false};
    }
  }
  result.compressed = true;
  return result;
}

}  // namespace yumetsu::lzss_reference
