#pragma once
// Reading and writing the program's own ".ymg" pictures.
//
// Pixel data before compression is the picture's rows bottom-up, each padded to 4 bytes; the
// alpha plane is an 8-bit plane of the same size stored the same way. Every decoder is bounded
// by the picture it fills, and every size in the header is checked against the limits and
// against the bytes present, so a crafted file can neither write past a buffer nor make the
// reader allocate more than its stored data could fill.

#include <cstdint>
#include <span>
#include <vector>

#include "media/picture.h"
#include "media/ymg_header.h"

namespace yumetsu {

// A decoded .ymg file: the picture and what its header said.
struct YmgImage {
  YmgHeader header;
  Picture picture;
  std::vector<uint8_t> block;  // the 1024-byte block, carried unchanged; empty when none
};

// Reads and checks the header at the start of file: magic, depth, width and height within
// the limits. Throws PictureError.
YmgHeader readYmgHeader(std::span<const uint8_t> file);

// Decodes a whole .ymg file. A kind-1 (mask) alpha plane is returned as stored. Throws
// PictureError for anything malformed, truncated or unsupported.
YmgImage decodeYmg(std::span<const uint8_t> file);

// An encoded .ymg file: header and the parts that follow it.
struct EncodedYmg {
  YmgHeader header;
  std::vector<uint8_t> colourTable;
  std::vector<uint8_t> colourData;
  std::vector<uint8_t> alphaData;
  std::vector<uint8_t> block;

  // Header, colour table, colour data, alpha data and block as one file.
  std::vector<uint8_t> fileBytes() const;
};

// Builds the header and stores the data of picture. storage kYmgLzss / kYmgLzssAlt compress
// in classic LZSS, kYmgLzss2 in variant 2, kYmgRaw stores raw. When a compressed stream (colour
// or alpha) is not smaller than its raw data the whole file is stored raw with key -1. key -1
// never scrambles; key 0 draws a fresh key; data shorter than 256 compressed bytes is never
// scrambled (key -1), and variant 2 is never scrambled. block, when given, must be 1024 bytes.
EncodedYmg encodeYmg(const Picture& picture, int32_t key, uint32_t storage,
                     std::span<const uint8_t> block = {});

}  // namespace yumetsu
