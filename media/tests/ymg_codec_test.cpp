// .ymg pictures: write → read round trips, storage and key rules, header layout.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "media/fc_dib.h"
#include "media/picture_error.h"
#include "media/tests/picture_fixtures.h"
#include "media/ymg_codec.h"

namespace yumetsu {

namespace {

// The masks are compared only for bit-field pictures. Otherwise their value does not describe the
// picture.
void expectSamePicture(const Picture& a, const Picture& b, const std::string& what) {
  EXPECT_EQ(a.dib.width(), b.dib.width()) << what;
  EXPECT_EQ(a.dib.height(), b.dib.height()) << what;
  EXPECT_EQ(a.dib.bitsPerPixel(), b.dib.bitsPerPixel()) << what;
  EXPECT_TRUE(a.dib.bits == b.dib.bits) << what;
  EXPECT_TRUE(a.dib.colours == b.dib.colours) << what;
  EXPECT_EQ(a.dib.bitFields, b.dib.bitFields) << what;
  if (a.dib.bitFields) EXPECT_EQ(a.dib.masks, b.dib.masks) << what;
  EXPECT_TRUE(a.alpha == b.alpha) << what;
  EXPECT_EQ(a.alphaKind, b.alphaKind) << what;
}

// Rows are padded to 4 bytes: 24 bits × 3 is 9 bytes, rounded to 12; 1 bit × 33 is 5 bytes,
// rounded to 8; 4 bits × 9 is 36 bits, 5 bytes, rounded to 8.
TEST(YmgRowSize, IsComputedFromBits) {
  struct Case {
    int depth;
    int width;
    int64_t row;
  } cases[] = {{24, 3, 12}, {24, 1, 4}, {32, 3, 12}, {16, 3, 8}, {8, 5, 8},
               {4, 3, 4},   {4, 9, 8},  {1, 3, 4},   {1, 33, 8}, {1, 32, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(dibRowSize(c.depth, c.width), c.row) << c.depth << "/" << c.width;
}

// Every depth is tried with each of the four storages and two keys: 64 round trips in all.
TEST(YmgCodec, RoundTripsEveryDepthStorageAndKey) {
  struct Depth {
    int depth;
    bool masks;
    bool alpha;
  } depths[] = {{1, false, false}, {4, false, true},  {8, false, true},   {16, false, false},
                {16, true, true},  {24, false, true}, {24, false, false}, {32, false, true}};
  for (const Depth& d : depths) {
    // 61 wide: rows of 1- and 4-bit pictures end inside a byte.
    const Picture picture = patternPicture(61, 40, d.depth, d.masks, d.alpha);
    for (uint32_t storage : {kYmgRaw, kYmgLzss, kYmgLzssAlt, kYmgLzss2}) {
      // A key of -1 asks for no scrambling; 0x1234567 asks for scrambling with that key.
      for (int32_t key : {-1, 0x1234567}) {
        const std::string what = std::to_string(d.depth) + (d.masks ? "m" : "") +
                                 (d.alpha ? "a" : "") + " storage " + std::to_string(storage) +
                                 " key " + std::to_string(key);
        const EncodedYmg encoded = encodeYmg(picture, key, storage);
        const std::vector<uint8_t> file = encoded.fileBytes();
        const YmgImage decoded = decodeYmg(file);
        expectSamePicture(decoded.picture, picture, what);
        EXPECT_EQ(decoded.header.storage(), encoded.header.storage()) << what;
        // The key is kept only when one was given, the storage is kYmgLzss or kYmgLzssAlt, the
        // encoder did not fall back to raw, and the compressed colour data reaches 256 bytes. In
        // every other case the header carries -1, and kYmgLzss2 is never scrambled.
        const bool scrambles = key != -1 && (storage == kYmgLzss || storage == kYmgLzssAlt) &&
                               encoded.header.storage() != kYmgRaw &&
                               encoded.colourData.size() >= 256;
        EXPECT_EQ(decoded.header.key, scrambles ? key : -1) << what;
      }
    }
  }
}

TEST(YmgCodec, ScramblingChangesTheStoredBytes) {
  const Picture picture = patternPicture(64, 64, 24, false, true);
  const EncodedYmg plain = encodeYmg(picture, -1, kYmgLzssAlt);
  const EncodedYmg scrambled = encodeYmg(picture, 987654, kYmgLzssAlt);
  ASSERT_GE(plain.colourData.size(), 256u);
  EXPECT_EQ(scrambled.header.key, 987654);
  EXPECT_NE(plain.colourData, scrambled.colourData);
  EXPECT_NE(plain.alphaData, scrambled.alphaData);
  // Read without the key, the stream is not the picture any more.
  std::vector<uint8_t> file = scrambled.fileBytes();
  // Bytes 8 to 11 hold the key; setting them all to 0xFF reads as -1, so the scrambled stream is
  // decoded as if it were plain.
  file[8] = file[9] = file[10] = file[11] = 0xFF;
  EXPECT_NE(decodeYmg(file).picture.dib.bits, picture.dib.bits);
}

// Key 0 asks the encoder to draw a key of its own, which must be neither 0 nor -1 and must still
// decode.
TEST(YmgCodec, KeyZeroDrawsAFreshKey) {
  const EncodedYmg encoded = encodeYmg(patternPicture(64, 64, 24), 0, kYmgLzssAlt);
  EXPECT_NE(encoded.header.key, 0);
  EXPECT_NE(encoded.header.key, -1);
  EXPECT_EQ(decodeYmg(encoded.fileBytes()).picture.dib.bits, patternPicture(64, 64, 24).dib.bits);
}

// An all-black 16×16 picture compresses to far fewer than 256 bytes, below the size at which
// scrambling applies, so the requested key is dropped.
TEST(YmgCodec, ShortCompressedDataIsNeverScrambled) {
  Picture flat;
  flat.dib.create(16, 16, 24);  // all black: a few dozen compressed bytes
  const EncodedYmg encoded = encodeYmg(flat, 4242, kYmgLzssAlt);
  EXPECT_EQ(encoded.header.storage(), static_cast<uint32_t>(kYmgLzssAlt));
  EXPECT_LT(encoded.colourData.size(), 256u);
  EXPECT_EQ(encoded.header.key, -1);
}

// Random bytes do not compress, so the encoder stores them raw. The key is dropped and colourData
// is exactly the pixel bytes.
TEST(YmgCodec, IncompressiblePictureIsStoredRawWithoutKey) {
  Picture noise;
  noise.dib.create(32, 32, 24);
  std::mt19937 random(5);
  for (auto& b : noise.dib.bits) b = static_cast<uint8_t>(random());
  const EncodedYmg encoded = encodeYmg(noise, 31337, kYmgLzssAlt);
  EXPECT_EQ(encoded.header.storage(), static_cast<uint32_t>(kYmgRaw));
  EXPECT_EQ(encoded.header.key, -1);
  EXPECT_EQ(encoded.colourData, noise.dib.bits);
}

TEST(YmgCodec, HeaderLayoutAndTheExtraBlock) {
  Picture picture = patternPicture(5, 3, 8, false, true);
  picture.alphaKind = AlphaKind::Mask;
  // Each byte is i × 13 truncated to 8 bits, so the block's content depends on its position and a
  // misplaced read shows.
  std::vector<uint8_t> block(1024);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 13);
  const std::vector<uint8_t> file = encodeYmg(picture, -1, kYmgRaw, block).fileBytes();
  const uint8_t magic[] = {0x47, 0x59, 0x55, 0x1A};
  EXPECT_TRUE(std::equal(magic, magic + 4, file.begin()));
  // flags: alpha (bit 0, kind 1 so bit 1 clear), block (bits 6-7 = 1), raw storage (0x01 << 24).
  EXPECT_EQ(file[4], 0x41);
  EXPECT_EQ(file[7], 0x01);
  EXPECT_EQ(file[12], 8);   // bits per pixel
  EXPECT_EQ(file[16], 5);   // width
  EXPECT_EQ(file[20], 3);   // height
  // Five 8-bit pixels take 5 bytes, padded to an 8-byte row; three rows make 24.
  EXPECT_EQ(file[24], 24);  // colour data: 8-byte rows × 3
  EXPECT_EQ(file[28], 24);  // alpha data
  // Header, 256 palette entries, colour, alpha, block.
  EXPECT_EQ(file.size(), 32u + 1024 + 24 + 24 + 1024);
  // The palette starts at byte 32 with 4 bytes per entry, blue first, so entry 2's blue is at byte
  // 40.
  EXPECT_EQ(file[32 + 4 * 2], picture.dib.colours[2].blue);
  const YmgImage decoded = decodeYmg(file);
  EXPECT_EQ(decoded.block, block);
  EXPECT_EQ(decoded.picture.alphaKind, AlphaKind::Mask);
}

}  // namespace

}  // namespace yumetsu
