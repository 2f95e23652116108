// Bitmap files: hand-made files decode to the expected bytes; write → read round trips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/debug_channel.h"
#include "media/bmp_codec.h"
#include "media/dib_pixels.h"
#include "media/picture_error.h"
#include "media/tests/picture_fixtures.h"

namespace yumetsu {

namespace {

using Bytes = std::vector<uint8_t>;

// These writers put the low byte first, the byte order of the bitmap file fields.
void put16(Bytes& b, uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); }
void put32(Bytes& b, uint32_t v) {
  b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}

// A bitmap file with a 40-byte information header; extra is put between header and bits
// (masks, colour table), bits follow directly.
Bytes bitmapFile(int32_t width, int32_t height, int depth, uint32_t compression, const Bytes& extra,
                 const Bytes& bits, uint32_t sizeImage) {
  // A 14-byte file header and the 40-byte information header come first, so the bits start at 54 +
  // extra. After the depth come the compression, the image size, two resolution fields and two
  // colour counts left at 0.
  Bytes f = {'B', 'M'};
  put32(f, static_cast<uint32_t>(54 + extra.size() + bits.size()));
  put32(f, 0);
  put32(f, static_cast<uint32_t>(54 + extra.size()));
  put32(f, 40);
  put32(f, static_cast<uint32_t>(width));
  put32(f, static_cast<uint32_t>(height));
  put16(f, 1);
  put16(f, static_cast<uint32_t>(depth));
  put32(f, compression);
  put32(f, sizeImage);
  put32(f, 2835);
  put32(f, 2835);
  put32(f, 0);
  put32(f, 0);
  f.insert(f.end(), extra.begin(), extra.end());
  f.insert(f.end(), bits.begin(), bits.end());
  return f;
}

std::vector<uint32_t> colours(const FCDib& dib) {
  std::vector<uint32_t> out;
  // The row conversion gives four bytes per pixel, and byte 0 lands in the top byte of each packed
  // value.
  std::vector<uint8_t> row(static_cast<size_t>(dib.width()) * 4);
  for (int y = 0; y < dib.height(); ++y) {
    dibRowToBgr0(dib, y, row.data());
    for (int x = 0; x < dib.width(); ++x) {
      out.push_back(uint32_t(row[4 * x]) << 16 | uint32_t(row[4 * x + 1]) << 8 | row[4 * x + 2]);
    }
  }
  return out;  // bottom line first, as 0x00BBGGRR
}

TEST(BmpCodec, TwentyFourBitFileDecodesToItsRows) {
  // 2 × 2, bottom line first: blue, green | red, white; rows padded from 6 to 8 bytes.
  const Bytes bits = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
  // The image size of 16 is the true one: two rows of 8 bytes.
  const FCDib dib = decodeBmp(bitmapFile(2, 2, 24, 0, {}, bits, 16));
  EXPECT_EQ(dib.bits, bits);
  EXPECT_EQ(colours(dib), (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
}

TEST(BmpCodec, TopDownFilesAreTurnedBottomUp) {
  const Bytes bits = {1, 2, 3, 0, 4, 5, 6, 0};  // 1 × 2, top line first
  // A negative height marks a top-down file. The decoder stores its rows reversed, so the second
  // line read comes first.
  const FCDib dib = decodeBmp(bitmapFile(1, -2, 24, 0, {}, bits, 8));
  EXPECT_EQ(dib.height(), 2);
  EXPECT_EQ(dib.bits, (Bytes{4, 5, 6, 0, 1, 2, 3, 0}));
}

TEST(BmpCodec, NarrowOneBitPictureKeepsItsPixels) {
  // 3 pixels wide: one byte of pixels per row, padded to 4.
  const Bytes table = {0, 0, 0, 0, 255, 255, 255, 0};
  // Bits 1, 0, 1 at the top of the byte pick table entries 1, 0, 1, which are white, black, white.
  // The low five bits are padding.
  const Bytes bits = {0b10100000, 0, 0, 0};
  const FCDib dib = decodeBmp(bitmapFile(3, 1, 1, 0, table, bits, 4));
  EXPECT_EQ(colours(dib), (std::vector<uint32_t>{0xFFFFFF, 0x000000, 0xFFFFFF}));
}

TEST(BmpCodec, SixteenBitFieldsUseTheirMasks) {
  Bytes masks;
  put32(masks, 0xF800);
  put32(masks, 0x07E0);
  put32(masks, 0x001F);
  // 0xF800 stored low byte first is the full red field and 0x07E0 the full green one. Compression
  // 3 makes the decoder take the three masks.
  const Bytes bits = {0x00, 0xF8, 0xE0, 0x07};  // red, green (little-endian words)
  const FCDib dib = decodeBmp(bitmapFile(2, 1, 16, 3, masks, bits, 4));
  EXPECT_TRUE(dib.bitFields);
  EXPECT_EQ(colours(dib), (std::vector<uint32_t>{0x0000FF, 0x00FF00}));
}

// This builds an old 12-byte core header with 16-bit width and height and three-byte colour
// entries. The decoder widens it to the 40-byte header and four-byte entries.
TEST(BmpCodec, CoreHeaderIsConverted) {
  Bytes f = {'B', 'M'};
  put32(f, 0);
  put32(f, 0);
  put32(f, 14 + 12 + 6);  // bits after the two colour entries
  put32(f, 12);
  put16(f, 2);  // width
  put16(f, 1);  // height
  put16(f, 1);
  put16(f, 1);                                  // 1 bit
  f.insert(f.end(), {10, 20, 30, 40, 50, 60});  // two RGB triples (blue, green, red)
  // Bits 0 and 1 pick entries 0 and 1. Entry 0 is blue 10, green 20, red 30, which reads back as
  // 0x0A141E.
  f.insert(f.end(), {0b01000000, 0, 0, 0});
  const FCDib dib = decodeBmp(f);
  EXPECT_EQ(dib.info.size, 40u);
  ASSERT_EQ(dib.colours.size(), 2u);
  EXPECT_EQ(dib.colours[1], (RgbQuad{40, 50, 60, 0}));
  EXPECT_EQ(colours(dib), (std::vector<uint32_t>{0x0A141E, 0x28323C}));
}

TEST(BmpCodec, WrongImageSizeIsCorrectedWithADebugLine) {
  std::vector<std::string> lines;
  setDebugSink([&](std::string_view line) { lines.emplace_back(line); });
  // Three 24-bit pixels take 9 bytes padded to 12, so the stated 999 is replaced by 12 and
  // reported once.
  const FCDib dib = decodeBmp(bitmapFile(3, 1, 24, 0, {}, Bytes(12, 7), 999));
  setDebugSink({});
  EXPECT_EQ(dib.info.sizeImage, 12u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "FCDib::correctHeaderImageSize: ORG:999 CALC:12");
}

TEST(BmpCodec, RunLengthBitmapsAreRefused) {
  // Compression 1 is run-length coding. The 1024 extra bytes stand in the place of a full
  // 256-entry table for depth 8.
  EXPECT_THROW(decodeBmp(bitmapFile(2, 2, 8, 1, Bytes(1024, 0), Bytes(8, 0), 8)), PictureError);
}

TEST(BmpCodec, WriteThenReadGivesTheSamePicture) {
  // A width of 13 leaves padding at the end of each row at every depth but 32.
  for (int depth : {1, 4, 8, 16, 24, 32}) {
    const Picture p = patternPicture(13, 7, depth, depth == 16);
    const FCDib back = decodeBmp(encodeBmp(p.dib));
    EXPECT_EQ(back.bits, p.dib.bits) << depth;
    EXPECT_TRUE(back.colours == p.dib.colours) << depth;
    EXPECT_EQ(back.bitFields, p.dib.bitFields) << depth;
    EXPECT_EQ(colours(back), colours(p.dib)) << depth;
  }
}

}  // namespace

}  // namespace yumetsu
