// The classic LZSS stream and its second variant: hand-made streams, round trips, bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "media/ux_compress_lzss2.h"
#include "media/ux_compress_lzss_org.h"

namespace yumetsu {

namespace {

using Bytes = std::vector<uint8_t>;

// Pre-fills the destination with fill so bytes the skip modes leave untouched show, then trims to
// the count decompress returns.
Bytes decode(const Bytes& stream, size_t capacity, int mode = kLzssPlain, uint8_t fill = 0) {
  Bytes out(capacity, fill);
  out.resize(UxCompressLzssOrg::decompress(out, stream, mode) + (mode == kLzssPlain ? 0 : 0));
  return out;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Mixed data: runs, repeats far back in the window, noise.
Bytes sampleData(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes data;
  while (data.size() < size) {
    switch (random() % 4) {
      case 0: data.insert(data.end(), random() % 40 + 1, static_cast<uint8_t>(random())); break;
      case 1:
        if (data.size() > 20) {
          const size_t back = random() % std::min<size_t>(data.size(), 20000) + 1;
          const size_t length = random() % 30 + 3;
          for (size_t i = 0; i < length; ++i) data.push_back(data[data.size() - back]);
        }
        break;
      default:
        for (int i = random() % 20; i > 0; --i) data.push_back(static_cast<uint8_t>(random()));
    }
  }
  data.resize(size);
  return data;
}

struct StreamCase {
  const char* name;
  Bytes stream;
  Bytes expected;
};

TEST(LzssClassic, HandMadeStreams) {
  // Each group opens with a flag byte read from its lowest bit: 1 is a literal, 0 a reference
  // whose bytes hold the place's low 8 bits, then its top 4 bits above length minus 3. For
  // example, 0xEE, 0xF2 is place 4078, length 5: after 'A' there it copies its own output into six
  // A's. In the flag-bits case, 0x00, 0x00 copies three zeros from place 0.
  const StreamCase cases[] = {
      {"eight literals", {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"reference to 4078 at the start gives zeros", {0x00, 0xEE, 0xF0}, {0, 0, 0}},
      {"overlapping copy repeats its own output", {0x01, 'A', 0xEE, 0xF2}, text("AAAAAA")},
      {"flags are used from the lowest bit", {0x05, 'x', 0x00, 0x00, 'y'}, {'x', 0, 0, 0, 'y'}},
      {"a copy from the place just written repeats it",
       {0x05, 'x', 0xEE, 0xF0, 'y'},
       text("xxxxy")},
      {"longest reference is 18 bytes", {0x01, 7, 0xEE, 0xFF}, Bytes(19, 7)},
      {"end of input inside a group", {0xFF, 'a', 'b'}, text("ab")},
      {"flag byte as the last byte",
       {0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF},
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {"reference missing its second byte", {0x01, 'z', 0xEE}, text("z")},
      {"empty stream", {}, {}},
  };
  // Capacity 64 exceeds every expected output, so only the stream's end stops decoding.
  for (const StreamCase& c : cases) {
    EXPECT_EQ(decode(c.stream, 64), c.expected) << c.name;
  }
}

TEST(LzssClassic, DecodingNeverPassesTheDestination) {
  // 18-byte references from a long stream into a 10-byte destination.
  Bytes stream = {0x01, 9};
  // Flag 0x01 marks only the first item a literal, so these are seven references of 18 bytes (15 +
  // 3) from place 4078: 1 + 7 * 18 = 127 bytes.
  for (int i = 0; i < 7; ++i) stream.insert(stream.end(), {0xEE, 0xFF});
  for (size_t capacity : {0u, 1u, 10u, 19u, 200u}) {
    // decompress sees only the first capacity bytes; the eight 0xAB guards must survive.
    Bytes out(capacity + 8, 0xAB);  // guard bytes after the destination
    const size_t produced =
        UxCompressLzssOrg::decompress(std::span(out.data(), capacity), stream, kLzssPlain);
    // Capacity 0 gives 0 bytes, 200 gives all 127.
    EXPECT_EQ(produced, std::min<size_t>(capacity, 1 + 7 * 18));
    for (size_t i = capacity; i < out.size(); ++i)
      ASSERT_EQ(out[i], 0xAB) << "capacity " << capacity;
  }
}

TEST(LzssClassic, SkipModesKeepTheDestinationBytes) {
  // Flag 0x0F makes all four items literals. The test expects the destination's 0x77 to remain
  // where the literal is 0 in skip-zero mode and where it is 254 in skip-254 mode.
  const Bytes stream = {0x0F, 1, 0, 3, 254};
  EXPECT_EQ(decode(stream, 4, kLzssSkipZero, 0x77), (Bytes{1, 0x77, 3, 254}));
  EXPECT_EQ(decode(stream, 4, kLzssSkip254, 0x77), (Bytes{1, 0, 3, 0x77}));
}

TEST(LzssClassic, RoundTripsAndAgreesWithTheWindowDecoder) {
  for (size_t size : {1u, 17u, 18u, 19u, 300u, 4096u, 5000u, 70000u}) {
    for (unsigned seed : {1u, 2u}) {
      const Bytes data = sampleData(size, seed);
      const CompressResult packed = UxCompressLzssOrg::compress(data, kLzssPlain);
      // On giving up, the encoder must hand back the input verbatim.
      if (!packed.compressed) {
        EXPECT_EQ(packed.bytes, data) << size;
        continue;
      }
      // A compressed result must be strictly smaller.
      EXPECT_LT(packed.bytes.size(), data.size());
      EXPECT_EQ(decode(packed.bytes, size), data) << size << "/" << seed;
      // The skip-zero decoder keeps its own window: into zeros it must give the same bytes.
      EXPECT_EQ(decode(packed.bytes, size, kLzssSkipZero, 0), data) << size << "/" << seed;
    }
  }
}

TEST(LzssClassic, IncompressibleInputIsReturnedUnchanged) {
  std::mt19937 random(7);
  Bytes noise(1000);
  for (auto& b : noise) b = static_cast<uint8_t>(random());
  const CompressResult packed = UxCompressLzssOrg::compress(noise, kLzssPlain);
  EXPECT_FALSE(packed.compressed);
  EXPECT_EQ(packed.bytes, noise);
  EXPECT_FALSE(UxCompressLzssOrg::compress(Bytes{}, kLzssPlain).compressed);
}

TEST(LzssClassic, ReferencesUseThePlaceEncoding) {
  // 20 equal bytes: one literal, then a reference to place 4078 (b0 0xEE, b1 0xF0 | length-3).
  const CompressResult packed = UxCompressLzssOrg::compress(Bytes(20, 'k'), kLzssPlain);
  ASSERT_TRUE(packed.compressed);
  EXPECT_EQ(packed.bytes[0] & 1, 1);
  EXPECT_EQ(packed.bytes[1], 'k');
  EXPECT_EQ(packed.bytes[2], 0xEE);
  EXPECT_EQ(packed.bytes[3] & 0xF0, 0xF0);
}

TEST(LzssVariant2, RoundTripsWithBigEndianLength) {
  // Three bytes cannot beat the four-byte length header, so they stay uncompressed.
  EXPECT_FALSE(UxCompressLzssOrg::compress(Bytes{1, 2, 3}, kLzssVariant2).compressed);
  for (size_t size : {300u, 20000u, 100000u}) {
    const Bytes data = sampleData(size, 3);
    const CompressResult packed = UxCompressLzssOrg::compress(data, kLzssVariant2);
    ASSERT_TRUE(packed.compressed) << size;
    // The header is the size big-endian: byte 0 holds the top 8 bits, byte 3 the lowest.
    EXPECT_EQ(packed.bytes[0], (size >> 24) & 0xFF);
    EXPECT_EQ(packed.bytes[3], size & 0xFF);
    EXPECT_EQ(packed.bytes[2], (size >> 8) & 0xFF);
    Bytes out(size);
    EXPECT_EQ(UxCompressLzssOrg::decompress(out, packed.bytes, kLzssVariant2), size);
    EXPECT_EQ(out, data);
  }
}

TEST(LzssVariant2, StopsAtTheStoredLengthTheDestinationAndTheInput) {
  const Bytes data = sampleData(5000, 4);
  const Bytes packed = UxCompressLzss2().compress(data).bytes;
  // Decoding stops at the end of the 100-byte destination, which must hold the data's first 100
  // bytes.
  Bytes small(100);
  EXPECT_EQ(UxCompressLzss2().decompress(small, packed), 100u);
  EXPECT_TRUE(std::equal(small.begin(), small.end(), data.begin()));
  // In a 9000-byte destination the stored length of 5000 stops decoding first.
  Bytes big(9000, 0);
  EXPECT_EQ(UxCompressLzss2().decompress(big, packed), 5000u);
  // Half the stream: decoding stops at the input's end and leaves a correct prefix.
  const Bytes cut(packed.begin(), packed.begin() + packed.size() / 2);
  const size_t produced = UxCompressLzss2().decompress(big, cut);
  EXPECT_LT(produced, 5000u);
  EXPECT_TRUE(std::equal(big.begin(), big.begin() + produced, data.begin()));
  // Two bytes cannot hold the four-byte header, so nothing is decoded.
  EXPECT_EQ(UxCompressLzss2().decompress(big, Bytes{0, 0}), 0u);
}

}  // namespace

}  // namespace yumetsu
