#pragma once
// The colour band drawn on the right of a command node in the chart: its palette of 24
// colours and where the strip lies inside the node box.

#include <cstdint>
#include <optional>

namespace yumetsu {

// A rectangle in view coordinates: top-left corner and size.
struct BandStrip {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const BandStrip&, const BandStrip&) = default;
};

inline constexpr int kBandCount = 24;

// The colour (0x00BBGGRR) of band index 0-23; nothing for any other index.
std::optional<uint32_t> bandColour(int index);

// True for CMD_ENTERLAYOUT (226) in the form with a matching CMD_LEAVELAYOUT: id bit 2 set.
bool isMoveWithEnd(int code, int32_t id);

// The band index of a command node of this code and record id: the catalog band, + 3 for the
// move-with-end form of CMD_ENTERLAYOUT; -1 when the node draws no band (also for an index
// that would lie above 23).
int nodeBandIndex(int code, int32_t id);

// The strip of a command node whose box has its top-left corner at (x, y): 8 wide at x + 80;
// from y + 28, 18 high for a command that opens a pair (50, 52, 230, 226 with end); from
// y + 2, 18 high for one that closes a pair (51, 53, 227, 231); from y + 2, 44 high for all
// others. An invalid node gets a line 2 wide, 44 high at (x + 86, y + 2).
BandStrip bandStrip(int code, int32_t id, bool invalidNode, int x, int y);

}  // namespace yumetsu
