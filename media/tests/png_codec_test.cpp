// PNG pictures: fixtures written with libpng itself decode to the expected bytes.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <vector>

#include "media/picture_error.h"
#include "media/png_codec.h"
#include "media/tests/picture_fixtures.h"

namespace yumetsu {

namespace {

using Bytes = std::vector<uint8_t>;

// Describes a picture for libpng to write. The palette and tRNS are emitted only when non-empty,
// and rows must number height and be laid out as PNG stores them.
struct PngFixture {
  PngFixture(int w, int h, int depth, int type, bool adam7 = false)
      : width(w), height(h), bitDepth(depth), colourType(type), interlaced(adam7) {}
  int width;
  int height;
  int bitDepth;
  int colourType;
  bool interlaced;
  std::vector<png_color> palette;
  Bytes transparency;       // tRNS of palette pictures
  std::vector<Bytes> rows;  // packed top-down rows as PNG stores them (16-bit big-endian)
};

// This is libpng's write callback. It appends each chunk of output to the Bytes registered as the
// io pointer in writeFixture.
void appendBytes(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

Bytes writeFixture(const PngFixture& f) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error functions set, libpng reports errors by longjmp to this point. The empty result
  // then makes the decode that follows fail in the test.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng could not write the fixture";
    return {};
  }
  // out is the local buffer returned at the end, so it outlives every callback.
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_IHDR(png, info, f.width, f.height, f.bitDepth, f.colourType,
               f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!f.palette.empty())
    png_set_PLTE(png, info, f.palette.data(), static_cast<int>(f.palette.size()));
  if (!f.transparency.empty()) {
    png_set_tRNS(png, info, f.transparency.data(), static_cast<int>(f.transparency.size()),
                 nullptr);
  }
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  // png_write_image takes non-const row pointers, hence the cast.
  for (const Bytes& r : f.rows) rows.push_back(const_cast<png_bytep>(r.data()));
  // png_write_image runs the Adam7 passes itself when the header asks for interlacing.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// The colour at (x, y) (top-down) of a 32-bit true-colour picture as 0x00BBGGRR.
uint32_t colourAt(const Picture& p, int x, int y) {
  // The picture is stored bottom-up, so top-down row y is stored row height − 1 − y. Bytes come
  // blue, green, red, zero, and the value is built as 0x00BBGGRR.
  const uint8_t* px = p.dib.storedRow(p.dib.height() - 1 - y) + 4 * x;
  EXPECT_EQ(px[3], 0);
  return uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2];
}

// The alpha plane is stored bottom-up as well, with a stride of alphaRowSize bytes.
uint8_t alphaAt(const Picture& p, int x, int y) {
  return p.alpha[p.alphaRowSize() * (p.dib.height() - 1 - y) + x];
}

TEST(PngCodec, ColourPictureDecodesTopLineLast) {
  PngFixture f{3, 2, 8, PNG_COLOR_TYPE_RGB};
  f.rows = {{255, 0, 0, 0, 255, 0, 0, 0, 255}, {10, 20, 30, 40, 50, 60, 70, 80, 90}};
  const Picture p = decodePng(writeFixture(f));
  // 24-bit RGB is widened to 32 bits per pixel, with the fourth byte left at 0.
  ASSERT_EQ(p.dib.bitsPerPixel(), 32);
  EXPECT_FALSE(p.hasAlpha());
  EXPECT_EQ(colourAt(p, 0, 0), 0x0000FFu);
  EXPECT_EQ(colourAt(p, 2, 0), 0xFF0000u);
  // The file pixel (40, 50, 60) reads back as 0x3C3228: blue 60 = 0x3C, green 50 = 0x32, red 40 =
  // 0x28.
  EXPECT_EQ(colourAt(p, 1, 1), 0x3C3228u);
  // The stored bottom row is the file's second row.
  EXPECT_EQ(p.dib.bits[0], 30);
  // readPngInfo reports the file's own 24 bits even though decoding yields 32.
  EXPECT_EQ(readPngInfo(writeFixture(f)).bitsPerPixel(), 24);
}

TEST(PngCodec, ColourWithAlphaPlainAndInterlaced) {
  // 21 wide: a 16-pixel step of the alpha split and a tail.
  for (bool interlaced : {false, true}) {
    PngFixture f{21, 9, 8, PNG_COLOR_TYPE_RGB_ALPHA, interlaced};
    for (int y = 0; y < 9; ++y) {
      Bytes row;
      for (int x = 0; x < 21; ++x)
        row.insert(row.end(),
                   {uint8_t(x * 12), uint8_t(y * 20), uint8_t(x + y), uint8_t(x * 12 + y)});
      f.rows.push_back(row);
    }
    const Picture p = decodePng(writeFixture(f));
    ASSERT_TRUE(p.hasAlpha());
    EXPECT_EQ(p.alphaKind, AlphaKind::Full);
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 21; ++x) {
        EXPECT_EQ(colourAt(p, x, y),
                  uint32_t(x + y) << 16 | uint32_t(y * 20) << 8 | uint32_t(x * 12))
            << x << "," << y << (interlaced ? " interlaced" : "");
        EXPECT_EQ(alphaAt(p, x, y), x * 12 + y);
      }
    }
  }
}

TEST(PngCodec, PaletteKeptOrExpanded) {
  PngFixture f{3, 1, 4, PNG_COLOR_TYPE_PALETTE};
  f.palette = {{0, 0, 0}, {200, 100, 50}, {1, 2, 3}};
  f.rows = {{0x12, 0x00}};  // indices 1, 2, 0
  const Bytes file = writeFixture(f);
  // KeepPalette widens the 4-bit indices to one byte per pixel and keeps only the three palette
  // entries the file has.
  const Picture kept = decodePng(file, PngLayout::KeepPalette);
  ASSERT_EQ(kept.dib.bitsPerPixel(), 8);
  EXPECT_EQ(kept.dib.bits[0], 1);
  EXPECT_EQ(kept.dib.bits[1], 2);
  EXPECT_EQ(kept.dib.bits[2], 0);
  ASSERT_EQ(kept.dib.colours.size(), 3u);
  // The file colour (200, 100, 50) is stored blue first: {50, 100, 200, 0}.
  EXPECT_EQ(kept.dib.colours[1], (RgbQuad{50, 100, 200, 0}));
  const Picture expanded = decodePng(file);
  // Expanding index 1 gives red 200 = 0xC8, green 100 = 0x64 and blue 50 = 0x32.
  EXPECT_EQ(colourAt(expanded, 0, 0), 0x3264C8u);
  EXPECT_EQ(colourAt(expanded, 1, 0), 0x030201u);
}

TEST(PngCodec, PaletteTransparencyBecomesAlpha) {
  PngFixture f{2, 1, 8, PNG_COLOR_TYPE_PALETTE};
  f.palette = {{9, 9, 9}, {255, 255, 255}};
  // Index 0 becomes fully transparent and index 1 gets alpha 128.
  f.transparency = {0, 128};
  f.rows = {{0, 1}};
  const Picture p = decodePng(writeFixture(f), PngLayout::KeepPalette);  // alpha: true colour
  ASSERT_TRUE(p.hasAlpha());
  EXPECT_EQ(p.dib.bitsPerPixel(), 32);
  EXPECT_EQ(alphaAt(p, 0, 0), 0);
  EXPECT_EQ(alphaAt(p, 1, 0), 128);
  EXPECT_EQ(colourAt(p, 1, 0), 0xFFFFFFu);
}

TEST(PngCodec, SixteenBitGreyIsScaledAndGreyAlphaSplit) {
  PngFixture grey{3, 1, 16, PNG_COLOR_TYPE_GRAY};
  // These three big-endian samples decode to white, 0x80 grey and black.
  grey.rows = {{0xFF, 0xFF, 0x80, 0x80, 0x00, 0x00}};
  const Picture g = decodePng(writeFixture(grey));
  EXPECT_EQ(colourAt(g, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(colourAt(g, 1, 0), 0x808080u);
  EXPECT_EQ(colourAt(g, 2, 0), 0u);
  // Kept as 8-bit grey, the picture gets a palette whose entry n is the grey (n, n, n).
  const Picture kept = decodePng(writeFixture(grey), PngLayout::KeepPalette);
  EXPECT_EQ(kept.dib.bitsPerPixel(), 8);
  EXPECT_EQ(kept.dib.bits[1], 0x80);
  EXPECT_EQ(kept.dib.colours[0x80], (RgbQuad{0x80, 0x80, 0x80, 0}));

  PngFixture ga{1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA};
  ga.rows = {{100, 50}};
  const Picture a = decodePng(writeFixture(ga));
  // The grey 100 = 0x64 fills all three channels, and the alpha 50 goes to the separate plane.
  EXPECT_EQ(colourAt(a, 0, 0), 0x646464u);
  EXPECT_EQ(alphaAt(a, 0, 0), 50);
}

TEST(PngCodec, OneBitGreyIsWidenedToFullScale) {
  PngFixture f{10, 1, 1, PNG_COLOR_TYPE_GRAY};
  // Ten 1-bit pixels: pixel 0 comes from the top bit of byte 0, pixel 8 is 0 and pixel 9 is 1 from
  // byte 1. Each bit is widened to 255 or 0.
  f.rows = {{0b10000000, 0b01000000}};
  const Picture p = decodePng(writeFixture(f), PngLayout::KeepPalette);
  EXPECT_EQ(p.dib.bits[0], 255);
  EXPECT_EQ(p.dib.bits[1], 0);
  EXPECT_EQ(p.dib.bits[9], 255);
}

TEST(PngCodec, EncodedPicturesReadBack) {
  const Picture palette = patternPicture(11, 5, 4);
  const Picture back = decodePng(encodePng(palette), PngLayout::KeepPalette);
  ASSERT_EQ(back.dib.bitsPerPixel(), 8);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 11; ++x) {
      // The source packs two 4-bit indices per byte, high nibble first. The decoded rows hold one
      // index per byte in the same stored row order.
      const uint8_t packed = palette.dib.storedRow(y)[x / 2];
      EXPECT_EQ(back.dib.storedRow(y)[x], (x & 1) ? (packed & 0xF) : (packed >> 4));
    }
  }
  const Picture colour = patternPicture(7, 3, 24, false, true);
  const Picture rgba = decodePng(encodePng(colour));
  EXPECT_EQ(rgba.alpha, colour.alpha);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) {
      const uint8_t* c = colour.dib.storedRow(y) + 3 * x;
      const uint8_t* d = rgba.dib.storedRow(y) + 4 * x;
      // 24-bit pixels come back as 32-bit ones with the same blue, green and red bytes.
      EXPECT_TRUE(c[0] == d[0] && c[1] == d[1] && c[2] == d[2]) << x << "," << y;
    }
  }
}

TEST(PngCodec, PicturesTooLargeForTheirFileAreRefused) {
  PngFixture f{1, 1, 8, PNG_COLOR_TYPE_RGB};
  f.rows = {{1, 2, 3}};
  Bytes file = writeFixture(f);
  // Width 30000, height 30000 in the header (its CRC no longer matters: the size check
  // comes first once libpng has accepted the header, so fix the CRC too).
  file[16] = 0, file[17] = 0, file[18] = 0x75, file[19] = 0x30;
  // Bytes 16 to 23 are the IHDR width and height in big-endian, and 0x7530 is 30000.
  file[20] = 0, file[21] = 0, file[22] = 0x75, file[23] = 0x30;
  // The CRC covers the chunk type at offset 12 plus the 13 IHDR data bytes, which is 17 bytes. It
  // is stored big-endian at offsets 29 to 32.
  const uint32_t crc = static_cast<uint32_t>(crc32(0, file.data() + 12, 17));
  file[29] = uint8_t(crc >> 24), file[30] = uint8_t(crc >> 16), file[31] = uint8_t(crc >> 8),
  file[32] = uint8_t(crc);
  EXPECT_THROW(decodePng(file), PictureError);
}

}  // namespace

}  // namespace yumetsu
