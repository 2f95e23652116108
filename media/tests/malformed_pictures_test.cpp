// Malformed picture files are rejected cleanly: a clear PictureError, never a crash, an
// overflow or an allocation the file could not fill (run under the sanitizers).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "media/bmp_codec.h"
#include "media/picture_error.h"
#include "media/picture_loader.h"
#include "media/png_codec.h"
#include "media/tests/picture_fixtures.h"
#include "media/ymg_codec.h"

namespace yumetsu {

namespace {

using Bytes = std::vector<uint8_t>;

// Writes v little-endian into four bytes starting at index at, lowest byte first, so 0x80000018
// becomes 18 00 00 80. Indexing is unchecked, so at + 3 must lie inside b.
void setU32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Encodes a 23×9 24-bit pattern picture with the chosen storage and, by default, a full alpha
// plane, and returns the complete file. Every damaged case below starts from this file.
Bytes validYmg(uint32_t storage, bool alpha = true) {
  return encodeYmg(patternPicture(23, 9, 24, false, alpha), -1, storage).fileBytes();
}

// Pairs a label, which is printed when a case fails, with a mutation that edits the file bytes in
// place.
struct Malformed {
  const char* name;
  std::function<void(Bytes&)> damage;
};

TEST(MalformedYmg, EachDamagedHeaderIsRejected) {
  const Malformed cases[] = {
      {"bad magic", [](Bytes& b) { b[0] = 'X'; }},
      {"header cut short", [](Bytes& b) { b.resize(20); }},
      {"depth 7", [](Bytes& b) { setU32(b, 12, 7); }},
      {"depth 0x80000018", [](Bytes& b) { setU32(b, 12, 0x80000018); }},
      {"width 0", [](Bytes& b) { setU32(b, 16, 0); }},
      {"width 2^31", [](Bytes& b) { setU32(b, 16, 0x80000000); }},
      {"height beyond the limit", [](Bytes& b) { setU32(b, 20, 40000); }},
      {"colour size past the end", [](Bytes& b) { setU32(b, 24, 0xFFFFFFF0); }},
      {"alpha size past the end", [](Bytes& b) { setU32(b, 28, 0x7FFFFFFF); }},
      {"unknown storage", [](Bytes& b) { b[7] = 0x10; }},
      {"block flagged but missing", [](Bytes& b) { b[4] |= 0x40; }},
      {"picture larger than its data can fill",
       [](Bytes& b) {
         // Raising both dimensions together makes the header ask for far more pixels than the
         // compressed colour data of a 23×9 picture can produce.
         setU32(b, 16, 30000);
         setU32(b, 20, 30000);
       }},
      {"raw data shorter than the picture", [](Bytes& b) { b[7] = 0x01; }},
      {"a size within the limits that the stored data cannot fill",
       [](Bytes& b) {
         // Unlike the 40000-high case, this size stays within the limits. Rejection therefore has
         // to come from comparing the size with what the stored data can fill.
         setU32(b, 16, 8000);
         setU32(b, 20, 8000);
       }},
      {"alpha data that cannot fill its plane", [](Bytes& b) { setU32(b, 28, 3); }},
  };
  // A fresh file is built for each case, so each mutation is the only damage that decodeYmg sees.
  for (const Malformed& c : cases) {
    Bytes file = validYmg(kYmgLzssAlt);
    c.damage(file);
    EXPECT_THROW(decodeYmg(file), PictureError) << c.name;
  }
}

TEST(MalformedYmg, TruncatedLzssStreamGivesAPartialPicture) {
  // The stored size is cut together with the stream: decoding ends early, the rest stays 0.
  const Picture picture = patternPicture(40, 20, 24);
  // EncodedYmg keeps the header and colour data apart. The test can edit both before fileBytes
  // assembles the file.
  EncodedYmg encoded = encodeYmg(picture, -1, kYmgLzssAlt);
  encoded.colourData.resize(encoded.colourData.size() / 2);
  // The header size is kept in step with the shortened stream, so the size check passes. The
  // decoder then runs out of input partway through the picture.
  encoded.header.colourSize = static_cast<uint32_t>(encoded.colourData.size());
  const YmgImage image = decodeYmg(encoded.fileBytes());
  const Bytes& bits = image.picture.dib.bits;
  EXPECT_EQ(bits.back(), 0);
  // The picture is 40×20 at 24 bits, so a stored row is 120 bytes. The first 100 bytes all come
  // from the first row, which is rebuilt from the kept half of the stream.
  EXPECT_TRUE(std::equal(bits.begin(), bits.begin() + 100, picture.dib.bits.begin()));
}

// Every prefix and every single-byte change of the first bytes of a valid file either decodes
// or throws PictureError.
void sweep(const Bytes& valid, const std::function<void(const Bytes&)>& decode, size_t flipLimit) {
  // Prefix lengths run from 0, the empty buffer, up to one byte short of the whole file. Any
  // exception other than PictureError escapes and fails the test.
  for (size_t length = 0; length < valid.size(); ++length) {
    const Bytes cut(valid.begin(), valid.begin() + length);
    try {
      decode(cut);
    } catch (const PictureError&) {
    }
  }
  // Only the first flipLimit bytes, the header area, are changed. Each byte is set to five values
  // around the zero, signed and all-ones boundaries, which gives 5 × flipLimit decodes.
  for (size_t at = 0; at < std::min(flipLimit, valid.size()); ++at) {
    for (uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      // The copy is taken afresh for each value, so exactly one byte differs from the valid file.
      Bytes changed = valid;
      changed[at] = value;
      try {
        decode(changed);
      } catch (const PictureError&) {
      }
    }
  }
}

TEST(MalformedFiles, PrefixesAndByteChangesNeverCrash) {
  // KeepPalette skips the palette expansion step. The RGBA PNG below uses the default layout
  // instead.
  auto picture = [](const Bytes& b) { decodePicture(b, PngLayout::KeepPalette); };
  // The same picture is swept under all three YMG storage kinds.
  for (uint32_t storage : {kYmgRaw, kYmgLzssAlt, kYmgLzss2}) sweep(validYmg(storage), picture, 64);
  sweep(encodeYmg(patternPicture(30, 30, 8), 99, kYmgLzssAlt).fileBytes(), picture, 40);
  // These two cover a 4-bit bitmap and a 16-bit bitmap with 5-6-5 bit-field masks.
  sweep(encodeBmp(patternPicture(9, 4, 4).dib), picture, 80);
  sweep(encodeBmp(patternPicture(5, 3, 16, true).dib), picture, 70);
  sweep(
      encodePng(patternPicture(6, 5, 24, false, true)), [](const Bytes& b) { decodePicture(b); },
      60);
  sweep(encodePng(patternPicture(6, 5, 8)), picture, 60);
}

TEST(MalformedFiles, KindsWithoutADecoderAreRefusedClearly) {
  const Bytes mcg = {'M', 'C', 'G', ' ', 0, 0, 0, 0};
  const Bytes mpeg = {0, 0, 1, 0xBA, 0x21, 0, 0, 0};
  const Bytes other = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  // Each buffer starts with another format's signature. Refusing it must throw PictureError with a
  // message of more than ten characters.
  for (const Bytes* b : {&mcg, &mpeg, &other}) {
    try {
      decodePicture(*b);
      // This line is reached only when decodePicture returns instead of throwing.
      ADD_FAILURE() << "accepted";
    } catch (const PictureError& e) {
      EXPECT_GT(std::string(e.what()).size(), 10u);
    }
  }
  EXPECT_EQ(detectPictureKind(mpeg), PictureKind::Mpeg1);
  // This buffer has the same four-byte start code as mpeg but differs in its fifth byte and its
  // length, and it is not reported as Mpeg1.
  EXPECT_EQ(detectPictureKind(Bytes{0, 0, 1, 0xBA, 0x44}), PictureKind::Unknown);
  // The two signature bytes alone are enough to be detected as Bitmap.
  EXPECT_EQ(detectPictureKind(Bytes{'B', 'M'}), PictureKind::Bitmap);
}

TEST(MalformedBmp, DamagedHeadersAreRejected) {
  const Malformed cases[] = {
      {"pixel bits past the end", [](Bytes& b) { setU32(b, 10, 0xFFFFFF00); }},
      {"bits overlapping the headers", [](Bytes& b) { setU32(b, 10, 20); }},
      {"header size 20", [](Bytes& b) { setU32(b, 14, 20); }},
      {"width negative", [](Bytes& b) { setU32(b, 18, 0xFFFFFFF0); }},
      {"height INT_MIN", [](Bytes& b) { setU32(b, 22, 0x80000000); }},
      {"depth 3", [](Bytes& b) { b[28] = 3; }},
      {"bit fields on 8 bits", [](Bytes& b) { b[30] = 3; }},
      {"huge picture in a small file",
       [](Bytes& b) {
         // 20000×20000 at 8 bits needs far more pixel bytes than the small file holds.
         setU32(b, 18, 20000);
         setU32(b, 22, 20000);
       }},
  };
  for (const Malformed& c : cases) {
    // Each case damages its own 6×4 8-bit bitmap. The header offsets used are the ones named by
    // the cases.
    Bytes file = encodeBmp(patternPicture(6, 4, 8).dib);
    c.damage(file);
    EXPECT_THROW(decodeBmp(file), PictureError) << c.name;
  }
}

}  // namespace

}  // namespace yumetsu
