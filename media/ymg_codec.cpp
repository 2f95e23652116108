/*
 * Reads and writes .ymg pictures. A file holds a fixed header, a colour table, the colour stream,
 * the alpha stream when the alpha flag is set, and an optional 1024-byte block, in that order.
 * decodeYmg derives each section's offset from the header's sizes and checks every range. It also
 * checks whether the stored bytes could fill the picture before allocating, then decodes each
 * stream. encodeYmg builds the header flags and compresses both streams with one storage method,
 * falling back to raw storage when either will not compress, and scrambles classic LZSS data with
 * a key; fileBytes joins the sections in reading order.
 */
#include "media/ymg_codec.h"

#include <cstring>
#include <string>

#include "media/byte_reader.h"
#include "media/dib_pixels.h"
#include "media/picture_error.h"
#include "media/picture_limits.h"
#include "media/ux_compress_lzss2.h"
#include "media/ux_compress_lzss_org.h"
#include "media/ymg_scramble.h"

namespace yumetsu {

namespace {

// The most output one stored byte can yield, by storage method: classic LZSS turns 17 bytes
// (a flag byte and eight references) into at most 144; variant 2 turns 23 bits into 256.
uint64_t mostOutput(uint32_t storage, uint64_t stored) {
  // As a bound, 100 stored classic LZSS bytes yield at most 900 bytes, and 10 variant-2 bytes at
  // most 1156; an unknown method gives 0.
  switch (storage) {
    case kYmgRaw: return stored;
    case kYmgLzss:
    case kYmgLzssAlt: return stored * 9;
    case kYmgLzss2: return stored * 90 + 256;
    default: return 0;
  }
}

bool knownStorage(uint32_t storage) {
  return storage == kYmgRaw || storage == kYmgLzss || storage == kYmgLzssAlt ||
         storage == kYmgLzss2;
}

// Refuses stored data that could not fill `size` bytes of picture, before anything of that
// size is allocated.
void checkStoredSize(std::span<const uint8_t> stored, uint32_t storage, uint64_t size,
                     const char* what) {
  // A 40 000-byte picture under classic LZSS needs at least 4445 stored bytes, since 4444 × 9 is
  // only 39 996.
  if (mostOutput(storage, stored.size()) < size) {
    throw PictureError(std::string("the stored ") + what + " data is too short for the picture");
  }
}

// Decodes one stored stream (colour or alpha) into out, which the caller has zeroed.
void decodeStream(std::span<const uint8_t> stored, uint32_t storage, int32_t key,
                  std::span<uint8_t> out, const char* what) {
  checkStoredSize(stored, storage, out.size(), what);
  switch (storage) {
    // Raw storage passes the size check only when stored holds at least out.size() bytes, so this
    // copy stays in bounds.
    case kYmgRaw: std::memcpy(out.data(), stored.data(), out.size()); return;
    case kYmgLzss:
    case kYmgLzssAlt:
      // The stored span is read-only, so scrambled data is unscrambled into a copy before
      // decoding; any byte the stream does not produce keeps the caller's zero.
      if (ymgKeyScrambles(key, stored.size())) {
        std::vector<uint8_t> plain(stored.begin(), stored.end());
        unscrambleYmgData(plain, key);
        UxCompressLzssOrg::decompress(out, plain, kLzssPlain);
      } else {
        UxCompressLzssOrg::decompress(out, stored, kLzssPlain);
      }
      return;
    // Variant-2 data is never scrambled, matching encodeYmg, which gives it kNoKey.
    case kYmgLzss2: UxCompressLzss2().decompress(out, stored); return;
    default: throw PictureError("unknown storage method");
  }
}

void putColourTable(const FCDib& dib, bool bitFields, std::vector<uint8_t>& out) {
  // Paletted depths always get 2^depth entries of blue, green, red and 0, with missing colours
  // written as zeroed quads, so a 4-bit picture gets 64 bytes.
  if (dib.bitsPerPixel() <= 8) {
    const size_t entries = size_t{1} << dib.bitsPerPixel();
    for (size_t i = 0; i < entries; ++i) {
      const RgbQuad q = i < dib.colours.size() ? dib.colours[i] : RgbQuad{};
      out.insert(out.end(), {q.blue, q.green, q.red, 0});
    }
  } else if (bitFields) {
    for (uint32_t m : dib.masks) putU32(out, m);
  }
}

}  // namespace

uint32_t YmgHeader::colourTableSize() const {
  // An 8-bit picture has a 1024-byte table and a 1-bit one 8 bytes; masks take 12.
  if (bitsPerPixel <= 8) return 4u << bitsPerPixel;
  return hasBitFields() ? 12 : 0;
}

void YmgHeader::writeTo(std::vector<uint8_t>& out) const {
  // The eight fields are written in the order readYmgHeader reads them, from offset 0 to offset
  // 28.
  for (uint32_t v : {kMagic, flags, static_cast<uint32_t>(key), bitsPerPixel, width, height,
                     colourSize, alphaSize}) {
    putU32(out, v);
  }
}

YmgHeader readYmgHeader(std::span<const uint8_t> file) {
  const ByteReader in(file);
  if (in.u32(0, "header") != YmgHeader::kMagic)
    throw PictureError("not a .ymg picture (bad magic)");
  YmgHeader h;
  h.flags = in.u32(4, "header");
  h.key = in.i32(8, "header");
  h.bitsPerPixel = in.u32(12, "header");
  h.width = in.u32(16, "header");
  h.height = in.u32(20, "header");
  h.colourSize = in.u32(24, "header");
  h.alphaSize = in.u32(28, "header");
  // Checking the range first keeps the cast to int meaningful.
  if (h.bitsPerPixel > 32 || !isDibDepth(static_cast<int>(h.bitsPerPixel))) {
    throw PictureError("unsupported bits per pixel " + std::to_string(h.bitsPerPixel));
  }
  if (!pictureFitsLimits(h.width, h.height, static_cast<int>(h.bitsPerPixel))) {
    throw PictureError("picture size " + std::to_string(h.width) + " x " +
                       std::to_string(h.height) + " is out of range");
  }
  if (!knownStorage(h.storage())) {
    throw PictureError("unknown storage method " + std::to_string(h.storage()));
  }
  return h;
}

YmgImage decodeYmg(std::span<const uint8_t> file) {
  const ByteReader in(file);
  YmgImage image;
  YmgHeader& h = image.header;
  h = readYmgHeader(file);
  const int depth = static_cast<int>(h.bitsPerPixel);
  // Offsets are 64-bit, so summing 32-bit section sizes cannot overflow.
  const uint64_t tableAt = YmgHeader::kSize;
  const uint64_t colourAt = tableAt + h.colourTableSize();
  const uint64_t alphaAt = colourAt + h.colourSize;
  // Without the alpha flag, the alpha size field is ignored and the block follows the colour data
  // directly.
  const uint64_t alphaSize = h.hasAlpha() ? h.alphaSize : 0;
  const uint64_t blockAt = alphaAt + alphaSize;
  // This range check covers the direct indexing of the palette in file below.
  in.need(tableAt, h.colourTableSize(), "colour table");
  const auto colourData = in.bytes(colourAt, h.colourSize, "colour data");
  const auto alphaData = in.bytes(alphaAt, alphaSize, "alpha data");
  if (h.hasBlock()) {
    const auto block = in.bytes(blockAt, YmgHeader::kBlockSize, "1024-byte block");
    image.block.assign(block.begin(), block.end());
  }

  // Both stored sizes are checked before dib.create allocates a picture that the data could never
  // fill.
  checkStoredSize(colourData, h.storage(),
                  static_cast<uint64_t>(dibRowSize(depth, h.width)) * h.height, "colour");
  if (h.hasAlpha()) {
    checkStoredSize(alphaData, h.storage(),
                    static_cast<uint64_t>(dibRowSize(8, h.width)) * h.height, "alpha");
  }

  Picture& picture = image.picture;
  FCDib& dib = picture.dib;
  dib.create(static_cast<int>(h.width), static_cast<int>(h.height), depth);
  if (depth <= 8) {
    for (size_t i = 0; i < dib.colours.size(); ++i) {
      const uint64_t e = tableAt + 4 * i;
      dib.colours[i] = RgbQuad{file[e], file[e + 1], file[e + 2], 0};
    }
    dib.info.clrUsed = static_cast<uint32_t>(dib.colours.size());
  } else if (h.hasBitFields()) {
    dib.masks = {in.u32(tableAt, "colour masks"), in.u32(tableAt + 4, "colour masks"),
                 in.u32(tableAt + 8, "colour masks")};
    dib.bitFields = true;
    dib.info.compression = BitmapInfoHeader::kBitFields;
  }
  decodeStream(colourData, h.storage(), h.key, dib.bits, "colour");
  if (h.hasAlpha()) {
    picture.alphaKind = (h.flags & YmgHeader::kFlagAlphaKind2) ? AlphaKind::Full : AlphaKind::Mask;
    // The alpha plane is zero-filled before decoding, as decodeStream requires.
    picture.alpha.assign(static_cast<size_t>(picture.alphaRowSize() * h.height), 0);
    decodeStream(alphaData, h.storage(), h.key, picture.alpha, "alpha");
  }
  return image;
}

std::vector<uint8_t> EncodedYmg::fileBytes() const {
  std::vector<uint8_t> out;
  out.reserve(YmgHeader::kSize + colourTable.size() + colourData.size() + alphaData.size() +
              block.size());
  header.writeTo(out);
  // Sections are appended in the order decodeYmg reads them.
  out.insert(out.end(), colourTable.begin(), colourTable.end());
  out.insert(out.end(), colourData.begin(), colourData.end());
  out.insert(out.end(), alphaData.begin(), alphaData.end());
  out.insert(out.end(), block.begin(), block.end());
  return out;
}

EncodedYmg encodeYmg(const Picture& picture, int32_t key, uint32_t storage,
                     std::span<const uint8_t> block) {
  if (!knownStorage(storage))
    throw PictureError("unknown storage method " + std::to_string(storage));
  if (picture.dib.empty()) throw PictureError("an empty picture cannot be stored");
  if (picture.hasAlpha() &&
      picture.alpha.size() != static_cast<size_t>(picture.alphaRowSize() * picture.dib.height())) {
    throw PictureError("the alpha plane does not match the picture's size");
  }
  // The extra block is all or nothing: either empty or exactly 1024 bytes.
  if (!block.empty() && block.size() != YmgHeader::kBlockSize) {
    throw PictureError("the extra block of a .ymg picture must be 1024 bytes");
  }
  // 32-bit pixels with masks have no .ymg form: store their colour as plain 24-bit pixels.
  FCDib converted;
  const FCDib* dib = &picture.dib;
  if (dib->bitsPerPixel() == 32 && dib->bitFields) {
    // Each row is unpacked into a buffer of four bytes per pixel, then repacked as a 24-bit
    // picture.
    std::vector<uint8_t> bgr0(static_cast<size_t>(dib->width()) * 4 * dib->height());
    for (int y = 0; y < dib->height(); ++y)
      dibRowToBgr0(*dib, y, bgr0.data() + static_cast<size_t>(y) * dib->width() * 4);
    converted = dib24FromBgr0(bgr0.data(), dib->width(), dib->height());
    dib = &converted;
  }
  // Only 16-bit pictures keep masks; a 32-bit masked picture has already been converted above.
  const bool bitFields = dib->bitsPerPixel() == 16 && dib->bitFields;

  EncodedYmg out;
  YmgHeader& h = out.header;
  h.bitsPerPixel = static_cast<uint32_t>(dib->bitsPerPixel());
  h.width = static_cast<uint32_t>(dib->width());
  h.height = static_cast<uint32_t>(dib->height());
  if (bitFields) h.flags |= YmgHeader::kFlagBitFields;
  if (picture.hasAlpha()) {
    h.flags |= YmgHeader::kFlagAlpha;
    if (picture.alphaKind != AlphaKind::Mask) h.flags |= YmgHeader::kFlagAlphaKind2;
  }
  if (!block.empty()) {
    h.flags |= YmgHeader::kFlagBlock;
    out.block.assign(block.begin(), block.end());
  }
  putColourTable(*dib, bitFields, out.colourTable);

  const size_t dataSize = static_cast<size_t>(dib->rowSize() * dib->height());
  const std::span<const uint8_t> colour(dib->bits.data(), dataSize);
  const std::span<const uint8_t> alpha(picture.alpha);
  bool raw = storage == kYmgRaw;
  if (!raw) {
    // kYmgLzss and kYmgLzssAlt compress identically; only variant 2 uses the other mode.
    const int mode = storage == kYmgLzss2 ? kLzssVariant2 : kLzssPlain;
    CompressResult c = UxCompressLzssOrg::compress(colour, mode);
    CompressResult a;
    if (picture.hasAlpha()) a = UxCompressLzssOrg::compress(alpha, mode);
    // One storage method covers both streams, so if either fails to compress, both are stored raw.
    raw = !c.compressed || (picture.hasAlpha() && !a.compressed);
    if (!raw) {
      out.colourData = std::move(c.bytes);
      out.alphaData = std::move(a.bytes);
    }
  }
  if (raw) {
    storage = kYmgRaw;
    // Raw data is never scrambled, so the key is cleared.
    key = YmgHeader::kNoKey;
    out.colourData.assign(colour.begin(), colour.end());
    out.alphaData.assign(alpha.begin(), alpha.end());
  } else if (storage == kYmgLzss2 || key == YmgHeader::kNoKey) {
    key = YmgHeader::kNoKey;
  } else {
    // A key of 0 asks for a drawn key; a key that would not scramble this colour data becomes
    // kNoKey.
    if (key == 0) key = drawYmgKey();
    if (!ymgKeyScrambles(key, out.colourData.size())) key = YmgHeader::kNoKey;
    scrambleYmgData(out.colourData, key);
    scrambleYmgData(out.alphaData, key);
  }
  h.key = key;
  // The storage method occupies the top byte of flags.
  h.flags |= storage << 24;
  h.colourSize = static_cast<uint32_t>(out.colourData.size());
  h.alphaSize = static_cast<uint32_t>(out.alphaData.size());
  return out;
}

}  // namespace yumetsu
