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
    _mm_storeu_si128(reinterpret_cast<__m128i*>(codes + 16 * part + 8), _mm_unpackhi_epi8(low, high));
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

namespace cp932_detail {

// For each byte value: the indices of its set bits, lowest first, one per byte of the word.
struct SetBitPositions {
  uint64_t positions[256];
  uint8_t counts[256];
};

constexpr SetBitPositions makeSetBitPositions() {
  SetBitPositions table{};
  for (int value = 0; value < 256; ++value) {
    int count = 0;
    for (int bit = 0; bit < 8; ++bit)
      if ((value >> bit) & 1) table.positions[value] |= static_cast<uint64_t>(bit) << (8 * count++);
    table.counts[value] = static_cast<uint8_t>(count);
  }
  return table;
}

inline constexpr SetBitPositions kSetBitPositions = makeSetBitPositions();

}  // namespace cp932_detail

// Calls visit(code, offset) for every character of text from byte from (a character boundary)
// to the end, in order: code is the byte, or lead << 8 | trail for a double-byte character.
// Stops when visit returns false and returns that character's offset; otherwise returns the
// length of the text.
//
// Works in chunks of 256 bytes: the boundaries and codes of a chunk are found without a
// branch per character, its character offsets listed, and only then visited, so a walk costs
// little more than the visitor's own work.
template <class Visit>
size_t forEachCp932Char(std::string_view text, Visit visit, size_t from = 0) {
  constexpr size_t kChunk = 256;  // offsets inside a chunk fit in a byte
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t length = text.size();
  uint64_t carry = 0;
  for (size_t chunk = from; chunk < length; chunk += kChunk) {
    const size_t count = length - chunk < kChunk ? length - chunk : kChunk;
    const bool last = chunk + count == length;
    // The last chunk is copied with zeros after it, so that every scan may read one byte on.
    unsigned char tail[kChunk + 1];
    const unsigned char* src = bytes + chunk;
    if (last) {
      std::memset(tail, 0, sizeof tail);
      std::memcpy(tail, src, count);
      src = tail;
    }
    uint16_t codes[kChunk];
    uint8_t starts[kChunk + 8];  // offsets of the characters, in order (8 spare for the copies)
    size_t total = 0;
    for (size_t block = 0; block < count; block += 64) {
      uint64_t startBits = ~cp932TrailBits(cp932ScanBlock(src + block, codes + block), carry);
      if (count - block < 64) startBits &= (uint64_t{1} << (count - block)) - 1;
      for (size_t part = 0; part < 8; ++part) {
        const unsigned byte = static_cast<unsigned>(startBits >> (8 * part)) & 0xFF;
        const uint64_t offsets = cp932_detail::kSetBitPositions.positions[byte] +
                                 0x0101010101010101ULL * (block + 8 * part);
        std::memcpy(starts + total, &offsets, 8);
        total += cp932_detail::kSetBitPositions.counts[byte];
      }
    }
    if (last) codes[count - 1] = src[count - 1];  // a lead byte ending the text stands alone
    for (size_t n = 0; n < total; ++n) {
      const size_t at = chunk + starts[n];
      if (!visit(codes[starts[n]], at)) return at;
    }
  }
  return length;
}
