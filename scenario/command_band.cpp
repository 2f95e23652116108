/*
 * Turns a command code and record id into a band index and palette colour, and into the strip's
 * rectangle inside the node box; the move-with-end form of 226 counts as a pair opener and takes a
 * band shifted by three.
 */
#include "scenario/command_band.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "scenario/command_catalog.h"

namespace yumetsu {

namespace {

constexpr uint32_t kBandColours[kBandCount] = {
    0xD4EBE2, 0x9CE3B8, 0x77DD86, 0x5ACC5D, 0x71AF7D, 0x6A9C7B, 0x6CC2FD, 0x5DB1FB,
    0x51A2F9, 0x428CF6, 0x3F7DCA, 0x41729D, 0xC69EFF, 0xB282FF, 0xA06FF9, 0x8454EC,
    0x764FD0, 0x6D4FAC, 0xE5E8AF, 0xDED869, 0xD1C92C, 0xAB9C00, 0x8B8000, 0x746D02,
};

constexpr int kEnterLayout = 226;
constexpr int32_t kMoveWithEndBit = 0x2;
constexpr int kMoveWithEndBandShift = 3;

// Codes that open and close a pair (CMD_ENTERLAYOUT opens one only in its move-with-end form).
constexpr int kPairOpeners[] = {50, 52, 230};
constexpr int kPairClosers[] = {51, 53, 227, 231};

template <size_t N>
bool contains(const int (&codes)[N], int code) {
  return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// The strip's offsets inside the node box.
constexpr int kStripX = 80, kStripWidth = 8;
constexpr int kTopY = 2, kLowerY = 28, kHalfHeight = 18, kFullHeight = 44;
constexpr int kInvalidX = 86, kInvalidWidth = 2;

}  // namespace

std::optional<uint32_t> bandColour(int index) {
  if (index < 0 || index >= kBandCount) return std::nullopt;
  return kBandColours[index];
}

bool isMoveWithEnd(int code, int32_t id) {
  return code == kEnterLayout && (id & kMoveWithEndBit) != 0;
}

int nodeBandIndex(int code, int32_t id) {
  int band = CommandCatalog::bandOf(code);
  if (band < 0) return -1;
  // Example: catalog band 5 becomes 8; band 22 would become 25, past the palette, so -1.
  if (isMoveWithEnd(code, id)) band += kMoveWithEndBandShift;
  return band < kBandCount ? band : -1;
}

BandStrip bandStrip(int code, int32_t id, bool invalidNode, int x, int y) {
  // Invalidity decides first, whatever the code.
  if (invalidNode) return {x + kInvalidX, y + kTopY, kInvalidWidth, kFullHeight};
  // Example at (10, 20): an opener gets {90, 48, 8, 18}, a closer {90, 22, 8, 18}, any other code
  // {90, 22, 8, 44}; 226 without the end bit is neither and gets the full strip.
  if (contains(kPairOpeners, code) || isMoveWithEnd(code, id))
    return {x + kStripX, y + kLowerY, kStripWidth, kHalfHeight};
  if (contains(kPairClosers, code)) return {x + kStripX, y + kTopY, kStripWidth, kHalfHeight};
  return {x + kStripX, y + kTopY, kStripWidth, kFullHeight};
}

}  // namespace yumetsu
