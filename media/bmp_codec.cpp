/*
 * Converts ".bmp" files to and from FCDib. decodeBmp reads the file header, then either the
 * 12-byte core header or an information header of at least 40 bytes. It validates depth,
 * compression and size against the picture limits and checks that the colour table and pixel bits
 * lie inside the file. Only then does it create the FCDib and copy the table and rows. encodeBmp
 * writes a 40-byte information header whatever header was read.
 */
#include "media/bmp_codec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/debug_channel.h"
#include "media/byte_reader.h"
#include "media/fc_bitmap_file_header.h"
#include "media/picture_error.h"
#include "media/picture_limits.h"

namespace yumetsu {

// The 14 bytes in file order, little-endian: type, size, two reserved words, bits offset.
void FCBitmapFileHeader::writeTo(std::vector<uint8_t>& out) const {
  putU16(out, type);
  putU32(out, fileSize);
  putU16(out, reserved1);
  putU16(out, reserved2);
  putU32(out, bitsOffset);
}

namespace {

constexpr uint32_t kCoreHeaderSize = 12;

}  // namespace

FCDib decodeBmp(std::span<const uint8_t> file) {
  const ByteReader in(file);
  // "BM" read as a little-endian 16-bit value gives 0x4D42.
  if (in.u16(0, "file header") != 0x4D42) throw PictureError("not a bitmap file (no \"BM\")");
  const uint32_t bitsOffset = in.u32(10, "file header");
  const uint32_t headerSize = in.u32(14, "information header");
  // The information header starts right after the 14-byte file header.
  constexpr uint64_t at = FCBitmapFileHeader::kSize;

  FCDib dib;
  // Width and height are 64-bit, so negating the most negative 32-bit height and the later size
  // products cannot overflow.
  int64_t width = 0;
  int64_t height = 0;
  int depth = 0;
  uint32_t compression = BitmapInfoHeader::kRgb;
  uint32_t sizeImage = 0;
  uint32_t colourCount = 0;
  int colourEntrySize = 4;
  uint64_t tableOffset = 0;
  int32_t xPels = 0;
  int32_t yPels = 0;
  std::array<uint32_t, 3> masks{};
  if (headerSize == kCoreHeaderSize) {
    // Core header: 16-bit width, signed 16-bit height, planes at +8, depth at +10. Its 3-byte
    // colour entries follow directly after it.
    width = in.u16(at + 4, "core header");
    height = static_cast<int16_t>(in.u16(at + 6, "core header"));
    depth = in.u16(at + 10, "core header");
    colourEntrySize = 3;
    tableOffset = at + kCoreHeaderSize;
  } else if (headerSize >= BitmapInfoHeader::kSize) {
    in.need(at, BitmapInfoHeader::kSize, "information header");
    width = in.i32(at + 4, "information header");
    height = in.i32(at + 8, "information header");
    depth = in.u16(at + 14, "information header");
    compression = in.u32(at + 16, "information header");
    sizeImage = in.u32(at + 20, "information header");
    colourCount = in.u32(at + 32, "information header");
    xPels = in.i32(at + 24, "information header");
    yPels = in.i32(at + 28, "information header");
    // The colour table follows the whole header, whatever length it declares.
    tableOffset = at + headerSize;
    if (compression == BitmapInfoHeader::kBitFields) {
      // The masks follow a 40-byte header and lie inside the longer ones.
      masks = {in.u32(at + 40, "colour masks"), in.u32(at + 44, "colour masks"),
               in.u32(at + 48, "colour masks")};
      // Only a 40-byte header has the masks after it, so the table starts 12 bytes later: 14 + 40
      // + 12 = 66.
      if (headerSize == BitmapInfoHeader::kSize) tableOffset += 12;
    }
  } else {
    throw PictureError("unknown bitmap header size " + std::to_string(headerSize));
  }

  if (!isDibDepth(depth)) throw PictureError("unsupported bits per pixel " + std::to_string(depth));
  if (compression == BitmapInfoHeader::kBitFields) {
    if (depth != 16 && depth != 32) throw PictureError("bit fields need 16 or 32 bits per pixel");
  } else if (compression != BitmapInfoHeader::kRgb) {
    throw PictureError("compressed bitmaps (method " + std::to_string(compression) +
                       ") are not supported");
  }
  // A negative height marks top-down rows; after negation, height is the row count.
  const bool topDown = height < 0;
  if (topDown) height = -height;
  // This also rejects zero or negative sizes, since the limits require at least one pixel each
  // way.
  if (!pictureFitsLimits(width, height, depth)) {
    throw PictureError("picture size " + std::to_string(width) + " x " + std::to_string(height) +
                       " is out of range");
  }

  if (depth <= 8) {
    const uint32_t full = 1u << depth;
    // A count of 0 or one above 2^depth means the full table: an 8-bit file with 0 or 300 colours
    // gets 256 entries, one with 16 gets 16.
    colourCount = colourCount == 0 || colourCount > full ? full : colourCount;
  } else {
    colourCount = 0;  // a table after true-colour headers is only an optimisation hint
  }
  const int64_t rowSize = dibRowSize(depth, width);
  const int64_t dataSize = rowSize * height;
  // tableOffset is where the headers and any masks end, so the bits may not start before it.
  if (bitsOffset < tableOffset) throw PictureError("the pixel bits overlap the headers");
  // Both ranges are checked here, before the direct file[] reads below, so those reads stay inside
  // the buffer.
  in.need(tableOffset, static_cast<uint64_t>(colourCount) * colourEntrySize, "colour table");
  in.need(bitsOffset, static_cast<uint64_t>(dataSize), "pixel bits");

  dib.create(static_cast<int>(width), static_cast<int>(height), depth);
  dib.info.compression = compression;
  dib.info.xPelsPerMeter = xPels;
  dib.info.yPelsPerMeter = yPels;
  dib.bitFields = compression == BitmapInfoHeader::kBitFields;
  dib.masks = masks;
  dib.info.clrUsed = depth <= 8 ? colourCount : 0;
  dib.colours.assign(colourCount, RgbQuad{});
  for (uint32_t i = 0; i < colourCount; ++i) {
    const uint64_t e = tableOffset + static_cast<uint64_t>(i) * colourEntrySize;
    // The entry's fourth byte is replaced by 0; core entries have only three bytes.
    dib.colours[i] = RgbQuad{file[e], file[e + 1], file[e + 2], 0};
  }
  const uint8_t* bits = file.data() + bitsOffset;
  for (int64_t y = 0; y < height; ++y) {
    // Stored row 0 is the bottom line, so a top-down file's last row becomes row 0; bottom-up rows
    // are copied in order.
    const int64_t from = topDown ? height - 1 - y : y;
    std::memcpy(dib.storedRow(static_cast<int>(y)), bits + from * rowSize,
                static_cast<size_t>(rowSize));
  }
  // Core headers carry no image size, so only information headers are compared; the stored size is
  // always the computed one.
  if (headerSize != kCoreHeaderSize && sizeImage != static_cast<uint64_t>(dataSize)) {
    writeDebugLine("FCDib::correctHeaderImageSize: ORG:" + std::to_string(sizeImage) +
                   " CALC:" + std::to_string(dataSize));
  }
  dib.info.sizeImage = static_cast<uint32_t>(dataSize);
  return dib;
}

std::vector<uint8_t> encodeBmp(const FCDib& dib) {
  const uint32_t maskBytes = dib.bitFields ? 12 : 0;
  // Every table entry is written as 4 bytes, even for a picture decoded from a core header.
  const uint32_t tableBytes = static_cast<uint32_t>(dib.colours.size() * 4);
  FCBitmapFileHeader file;
  // An 8-bit picture with 256 colours gets bits at 14 + 40 + 0 + 1024 = 1078.
  file.bitsOffset = FCBitmapFileHeader::kSize + BitmapInfoHeader::kSize + maskBytes + tableBytes;
  file.fileSize = file.bitsOffset + static_cast<uint32_t>(dib.bits.size());
  std::vector<uint8_t> out;
  out.reserve(file.fileSize);
  file.writeTo(out);
  putU32(out, BitmapInfoHeader::kSize);
  putU32(out, static_cast<uint32_t>(dib.info.width));
  // info.height is written as stored, which is positive after decoding, so written files are
  // bottom-up like the bits.
  putU32(out, static_cast<uint32_t>(dib.info.height));
  putU16(out, 1);
  putU16(out, dib.info.bitCount);
  putU32(out, dib.bitFields ? BitmapInfoHeader::kBitFields : BitmapInfoHeader::kRgb);
  putU32(out, static_cast<uint32_t>(dib.bits.size()));
  putU32(out, static_cast<uint32_t>(dib.info.xPelsPerMeter));
  putU32(out, static_cast<uint32_t>(dib.info.yPelsPerMeter));
  // The colour count is written only for palette depths; true colour gets 0.
  putU32(out, dib.info.bitCount <= 8 ? static_cast<uint32_t>(dib.colours.size()) : 0);
  putU32(out, 0);
  if (dib.bitFields) {
    for (uint32_t m : dib.masks) putU32(out, m);
  }
  for (const RgbQuad& q : dib.colours) {
    out.insert(out.end(), {q.blue, q.green, q.red, 0});
  }
  out.insert(out.end(), dib.bits.begin(), dib.bits.end());
  return out;
}

}  // namespace yumetsu
