#pragma once
// Walking CP932 text: the lead-byte test, and a fast walk that finds character boundaries and
// codes 64 bytes at a time.
//
// A lead byte takes the byte after it as its trail, whatever that byte is; a lead byte that is
// the last byte of the text is a one-byte character. Bytes that are not lead-byte values always
// end a character, so inside a run of lead-byte values the characters pair up from the start of
// the run, and the parity of each run decides which bytes are trails.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace yumetsu {

// True when byte starts a double-byte character of CP932 (0x81-0x9F, 0xE0-0xFC). With bit 5
// flipped the two ranges become the one range 0xA1-0xDC, so the test is a single comparison.
constexpr bool isCp932LeadByte(unsigned char byte) {
  return static_cast<unsigned char>((byte ^ 0x20) - 0xA1) < 0x3C;
}

// Scans 64 bytes: returns the lead bits (bit k set when block[k] is a lead-byte value) and
// fills codes[k] with the code of the character that would start at k: the byte, or
// lead << 8 | next byte. Reads 65 bytes (the last one only as a possible trail).
inline uint64_t cp932ScanBlock(const unsigned char* block, uint16_t* codes) {
#if defined(__SSE2__)
  const __m128i flip = _mm_set1_epi8(0x20), base = _mm_set1_epi8(static_cast<char>(0xA1)),
                last = _mm_set1_epi8(0x3B);
  uint64_t bits = 0;
  for (int part = 0; part < 4; ++part) {
    const unsigned char* at = block + 16 * part;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
    const __m128i shifted = _mm_sub_epi8(_mm_xor_si128(v, flip), base);
    const __m128i lead = _mm_cmpeq_epi8(_mm_min_epu8(shifted, last), shifted);  // <= 0x3B
    bits |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(lead))) << (16 * part);
    // Low byte: the trail after a lead, else the byte; high byte: the lead, else 0.
    const __m128i low = _mm_or_si128(_mm_and_si128(lead, next), _mm_andnot_si128(lead, v));
    const __m128i high = _mm_and_si128(lead, v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(codes + 16 * part), _mm_unpacklo_epi8(low, high));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(codes + 16 * part + 8),
                     _mm_unpackhi_epi8(low, high));
  }
  return bits;
#else
  uint64_t bits = 0;
  for (int k = 0; k < 64; ++k) {
    const bool lead = isCp932LeadByte(block[k]);
    bits |= static_cast<uint64_t>(lead) << k;
    codes[k] = lead ? static_cast<uint16_t>(block[k] << 8 | block[k + 1]) : block[k];
  }
  return bits;
#endif
}

// Bit k is set when byte k of a block is the trail byte of a double-byte character, given the
// block's lead bits. carry is 1 when byte 0 is a trail (its lead ended the previous block) and
// receives the same for the next block.
inline uint64_t cp932TrailBits(uint64_t leadBits, uint64_t& carry) {
  constexpr uint64_t kEvenBits = 0x5555555555555555ULL;
  const uint64_t leads = leadBits & ~carry;       // a trail byte starts nothing
  const uint64_t afterLead = leads << 1 | carry;  // the bytes that may be trails
  // Adding the first bit of every run that starts on an odd bit carries through those runs and
  // clears them: what stays set are the runs that start on an even bit. A carry out of bit 63
  // means an odd-start run reaches the next block, whose first byte is then a trail.
  const uint64_t oddStarts = leads & ~kEvenBits & ~afterLead;
  const uint64_t evenRuns = leads + oddStarts;
  carry = evenRuns < leads ? 1 : 0;
  // Trails sit at odd distances from the start of their run: on odd bits after an even-start
  // run, on even bits after an odd-start run.
  return (kEvenBits ^ (evenRuns << 1)) & afterLead;
}

// Calls visit(code, offset) for every character of text from byte from (a character boundary)
// to the end, in order: code is the byte, or lead << 8 | trail for a double-byte character.
// Stops when visit returns false and returns that character's offset; otherwise returns the
// length of the text.
//
// Works 64 bytes at a time: the boundaries and codes of a block are found without a branch per
// byte, and then only the character starts are visited, lowest first.
template <class Visit>
size_t forEachCp932Char(std::string_view text, Visit visit, size_t from = 0) {
  constexpr size_t kBlock = 64;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t length = text.size();
  uint64_t carry = 0;
  uint16_t codes[kBlock];
  for (size_t block = from; block < length; block += kBlock) {
    const size_t count = length - block < kBlock ? length - block : kBlock;
    // The scan reads one byte past the block: near the end it reads a zero-padded copy.
    unsigned char tail[kBlock + 1];
    const unsigned char* src = bytes + block;
    if (length - block <= kBlock) {
      std::memset(tail, 0, sizeof tail);
      std::memcpy(tail, src, count);
      src = tail;
    }
    uint64_t starts = ~cp932TrailBits(cp932ScanBlock(src, codes), carry);
    if (count < kBlock) starts &= (uint64_t{1} << count) - 1;
    if (block + count == length) codes[count - 1] = src[count - 1];  // a final lead stands alone
    while (starts != 0) {
      const unsigned k = static_cast<unsigned>(__builtin_ctzll(starts));
      starts &= starts - 1;
      if (!visit(codes[k], block + k)) return block + k;
    }
  }
  return length;
}

}  // namespace yumetsu
