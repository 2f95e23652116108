// The LZSS encoders' stored bytes: pinned digests of varied inputs, and a randomized
// cross-check against the reference encoders (the first implementation, kept in this folder).
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "media/tests/lzss_reference_encoder.h"
#include "media/ux_compress_lzss2.h"
#include "media/ux_compress_lzss_org.h"

namespace yumetsu {

namespace {

using Bytes = std::vector<uint8_t>;

Bytes noise(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes data(size);
  for (uint8_t& b : data) b = static_cast<uint8_t>(random());
  return data;
}

// A block of `period` noise bytes repeated: every match lies exactly `period` bytes back.
Bytes repeatedBlock(size_t period) {
  const Bytes block = noise(period, 11);
  Bytes data;
  while (data.size() < 3 * period + 100) data.insert(data.end(), block.begin(), block.end());
  data.resize(3 * period + 100);
  return data;
}

// Rows of 24-bit pixels, colour(x, y) giving blue, green, red.
template <typename Colour>
Bytes pixels24(int width, int height, Colour colour) {
  Bytes data;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto [b, g, r] = colour(x, y);
      data.insert(data.end(),
                  {static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r)});
    }
  }
  return data;
}

struct Tuple3 {
  int b, g, r;
};

Bytes verticalGradient() {
  return pixels24(256, 160, [](int, int y) { return Tuple3{200 - y / 2, 40 + y, 90}; });
}
// Along each row one channel stays constant and the others climb: the classic trees' worst
// shape (keys arriving in ascending order).
Bytes horizontalGradient() {
  return pixels24(640, 40, [](int x, int y) { return Tuple3{x * 255 / 640, y * 6, (x + y) / 3}; });
}
Bytes photoLike() {
  std::mt19937 random(5);
  return pixels24(300, 120, [&](int x, int y) {
    const double v = 128 + 60 * std::sin(x * 0.03) * std::cos(y * 0.05);
    const int n = static_cast<int>(random() % 9) - 4;
    return Tuple3{static_cast<int>(v) + n, static_cast<int>(v * 0.8) + n / 2,
                  255 - static_cast<int>(v)};
  });
}

// Two letters at random: a great many matches of equal length to choose among.
Bytes twoLetters(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes data(size);
  for (uint8_t& b : data) b = random() % 2 ? 'a' : 'b';
  return data;
}

// Runs, copies from up to 20000 bytes back and noise, mixed at random (small alphabets keep
// many candidates alive).
Bytes mixed(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  const unsigned alphabet = 2 + random() % 255;
  Bytes data;
  while (data.size() < size) {
    switch (random() % 4) {
      case 0:
        data.insert(data.end(), random() % 40 + 1, static_cast<uint8_t>(random() % alphabet));
        break;
      case 1:
        if (!data.empty()) {
          const size_t back = random() % std::min<size_t>(data.size(), 20000) + 1;
          const size_t length = random() % 300 + 1;
          for (size_t i = 0; i < length; ++i) data.push_back(data[data.size() - back]);
        }
        break;
      default:
        for (int i = random() % 20; i > 0; --i)
          data.push_back(static_cast<uint8_t>(random() % alphabet));
    }
  }
  data.resize(size);
  return data;
}

struct PinnedInput {
  const char* name;
  Bytes (*make)();
};

const PinnedInput kPinnedInputs[] = {
    {"empty", [] { return Bytes{}; }},
    {"one byte", [] { return Bytes{7}; }},
    {"three bytes",
     [] {
       return Bytes{'a', 'a', 'a'};
     }},
    {"17 bytes", [] { return Bytes(17, 'q'); }},
    {"18 bytes", [] { return Bytes(18, 'q'); }},
    {"19 bytes", [] { return Bytes(19, 'q'); }},
    {"flat zeros", [] { return Bytes(100000, 0); }},
    {"flat colour",
     [] { return pixels24(200, 100, [](int, int) {
            return Tuple3{10, 200, 30};
          }); }},
    {"noise", [] { return noise(6000, 1); }},
    {"vertical gradient", verticalGradient},
    {"horizontal gradient", horizontalGradient},
    {"photo-like", photoLike},
    {"two letters", [] { return twoLetters(30000, 3); }},
    {"repeat 4077 back", [] { return repeatedBlock(4077); }},
    {"repeat 4078 back", [] { return repeatedBlock(4078); }},
    {"repeat 4079 back", [] { return repeatedBlock(4079); }},
    {"repeat 16384 back", [] { return repeatedBlock(16384); }},
    {"repeat 16385 back", [] { return repeatedBlock(16385); }},
    {"mixed", [] { return mixed(60000, 9); }},
};

struct Pinned {
  size_t length;
  uint32_t crc;
  bool compressed;
};

uint32_t crcOf(const Bytes& bytes) {
  return static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// What the first encoders stored for each input, classic stream and variant 2.
const Pinned kClassic[] = {
    {0, 0x00000000, false},      // empty
    {1, 0x4C667A2E, false},      // one byte
    {3, 0xF007732D, false},      // three bytes
    {4, 0xCF3AEADD, true},       // 17 bytes
    {4, 0x5633BB67, true},       // 18 bytes
    {4, 0x21348BF1, true},       // 19 bytes
    {11807, 0xFD93440F, true},   // flat zeros
    {7089, 0x87BAAD26, true},    // flat colour
    {6000, 0x0DC84AC1, false},   // noise
    {14892, 0x0809254B, true},   // vertical gradient
    {50315, 0x72630675, true},   // horizontal gradient
    {75764, 0x31892A85, true},   // photo-like
    {5275, 0x8277082C, true},    // two letters
    {5562, 0x90C7D85D, true},    // repeat 4077 back
    {5564, 0xEF8FF805, true},    // repeat 4078 back
    {12337, 0x942CF340, false},  // repeat 4079 back
    {49252, 0x5403FC1D, false},  // repeat 16384 back
    {49255, 0x771ADD43, false},  // repeat 16385 back
    {17088, 0x11DA4320, true},   // mixed
};
const Pinned kVariant2[] = {
    {4, 0x2144DF1C, true},       // empty
    {1, 0x4C667A2E, false},      // one byte
    {3, 0xF007732D, false},      // three bytes
    {8, 0x91EE013F, true},       // 17 bytes
    {8, 0x5B46761A, true},       // 18 bytes
    {8, 0x11216F3C, true},       // 19 bytes
    {1130, 0x58D4A4C0, true},    // flat zeros
    {683, 0xE9972E74, true},     // flat colour
    {6000, 0x0DC84AC1, false},   // noise
    {1656, 0xF9EB58EF, true},    // vertical gradient
    {59253, 0x6844FE15, true},   // horizontal gradient
    {83735, 0xF9EC396E, true},   // photo-like
    {9251, 0x527544F9, true},    // two letters
    {4686, 0x330DE258, true},    // repeat 4077 back
    {4687, 0xE3339FC2, true},    // repeat 4078 back
    {4688, 0xC3BF7AD1, true},    // repeat 4079 back
    {18803, 0xAC4F78DB, true},   // repeat 16384 back
    {49255, 0x771ADD43, false},  // repeat 16385 back
    {9551, 0xDD65E88F, true},    // mixed
};

void expectPinned(const CompressResult& result, const Pinned& pinned, const char* what) {
  EXPECT_EQ(result.bytes.size(), pinned.length) << what;
  EXPECT_EQ(crcOf(result.bytes), pinned.crc) << what;
  EXPECT_EQ(result.compressed, pinned.compressed) << what;
}

TEST(LzssEncoding, StoresThePinnedBytes) {
  static_assert(std::size(kClassic) == std::size(kPinnedInputs));
  static_assert(std::size(kVariant2) == std::size(kPinnedInputs));
  for (size_t i = 0; i < std::size(kPinnedInputs); ++i) {
    const Bytes data = kPinnedInputs[i].make();
    const char* name = kPinnedInputs[i].name;
    expectPinned(UxCompressLzssOrg::compress(data, kLzssPlain), kClassic[i], name);
    // The skip modes decode the same stream, so they store the same bytes.
    expectPinned(UxCompressLzssOrg::compress(data, kLzssSkipZero), kClassic[i], name);
    expectPinned(UxCompressLzssOrg::compress(data, kLzssVariant2), kVariant2[i], name);
  }
}

// Random inputs like the pinned ones (mixed, noise, ties, gradients, repeats from each window's
// far end) at random small sizes: each encoder must store exactly what its reference stores.
TEST(LzssEncoding, ChoosesTheReferenceMatchesOnRandomInputs) {
  std::mt19937 random(2024);
  for (int round = 0; round < 600; ++round) {
    size_t size = random() % (round < 300 ? 300 : 12000);
    Bytes data;
    switch (round % 6) {
      case 0: data = mixed(size, random()); break;
      case 1: data = noise(size, random()); break;
      case 2: data = twoLetters(size, random()); break;
      case 5: {
        // Rows of 24-bit pixels climbing along x, now and then off by one.
        const int width = 1 + static_cast<int>(random() % 400);
        const int step = 1 + static_cast<int>(random() % 8);
        data = pixels24(width, static_cast<int>(size / 3 / width) + 1, [&](int x, int y) {
          return Tuple3{x / step, 40 + y, (x + y) / 3 + (random() % 4 == 0)};
        });
        data.resize(size);
        break;
      }
      default: {
        // Noise repeated from near the far end of the classic window, or of variant 2's.
        const size_t back = round % 6 == 3 ? 4070 + random() % 16 : 16376 + random() % 16;
        size = back + random() % 3000;
        data = noise(size, random());
        for (size_t i = back; i < size; ++i) data[i] = data[i - back];
      }
    }
    const std::string what = "round " + std::to_string(round) + ", size " + std::to_string(size);
    const CompressResult classic = UxCompressLzssOrg::compress(data, kLzssPlain);
    const CompressResult classicReference = lzss_reference::compressClassic(data);
    ASSERT_EQ(classic.compressed, classicReference.compressed) << what;
    ASSERT_EQ(classic.bytes, classicReference.bytes) << what;
    const CompressResult variant2 = UxCompressLzss2().compress(data);
    const CompressResult variant2Reference = lzss_reference::compressVariant2(data);
    ASSERT_EQ(variant2.compressed, variant2Reference.compressed) << what;
    ASSERT_EQ(variant2.bytes, variant2Reference.bytes) << what;
  }
}

}  // namespace

}  // namespace yumetsu
