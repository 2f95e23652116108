#pragma once
// Walks along a chart: from a node, node after node along the first outgoing (forward) or the
// first incoming (backward) connection, stepping over arrows, until a wanted command, a
// stopping command, a node without that connection, or a node met before (a loop).
//
// Wanted and stopping commands are (code, value) entries matched by commandMatches. A walk
// keeps what it met in a trail of its own: it never clears or marks the whole chart first, so
// its cost is that of the nodes it passes.

#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

namespace yumetsu {

class UxChartNode;

// One entry of a wanted or stopping list.
// The values of a CMD_ENTERLAYOUT entry that pick one form of the command.
inline constexpr int32_t kWalkLayoutNeedingEnd = 1;
inline constexpr int32_t kWalkLayoutWithoutEnd = 2;

struct WalkEntry {
  int32_t code;
  int32_t value;
};

// True when node is a command node (not a link; invalid nodes count) whose record has entry's
// code and meets its value:
//   78 CMD_FADEOUTEVENT: value 51, 53, 55, 219 needs bit 0x1, 0x2, 0x4, 0x20 of the first
//      parameter number (music, environment sound, effect sound, frame); others match all;
//   226 CMD_ENTERLAYOUT: 0 and -1 match all, kWalkLayoutNeedingEnd (1) the form that needs an
//      end, kWalkLayoutWithoutEnd (2) the other form;
//   230, 231 (sound play and stop): value is the channel, the first parameter number;
//   any other code: every node of the code.
[[nodiscard]] bool commandMatches(const UxChartNode& node, const WalkEntry& entry);
// True when commandMatches one of entries.
[[nodiscard]] bool commandMatchesAny(const UxChartNode& node, std::span<const WalkEntry> entries);

// The first parameter number of a command node's record (0 without one).
[[nodiscard]] int32_t firstParameterNumber(const UxChartNode& node);

enum class WalkDirection { Backward, Forward };

struct ChartWalk {
  WalkDirection direction = WalkDirection::Forward;
  std::span<const WalkEntry> wanted;
  std::span<const WalkEntry> stopping;
  bool markPassed = false;  // the nodes passed get kFlagWalkMark
};

// The next node of a walk from node: the far end of its first outgoing or incoming arrow.
UxChartNode* walkStep(const UxChartNode& node, WalkDirection direction);

// True when two chains of a walk in direction can run into node: forward, node has several
// incoming connections; backward, several outgoing ones.
bool chainsJoinAt(const UxChartNode& node, WalkDirection direction);

// What one walk met, to tell when it comes back to a node. A node met a second time is either
// the start or a node where two chains join (it has two different predecessors on the walk),
// so only those are remembered: a walk along a plain chain remembers nothing.
class WalkTrail {
public:
  WalkTrail(const UxChartNode& start, WalkDirection direction)
      : start_(&start), direction_(direction) {}
  // True when the walk met node before; otherwise node is noted as met.
  bool metBefore(const UxChartNode& node) {
    if (&node == start_) return true;
    return chainsJoinAt(node, direction_) && !joins_.insert(&node).second;
  }

private:
  const UxChartNode* start_;
  WalkDirection direction_;
  std::unordered_set<const UxChartNode*> joins_;
};

// Walks from start (start itself is not tested; meeting it again is a loop). Returns the first
// node that matches a wanted entry; null when a stopping entry matches first, the connection
// runs out, or the walk comes back to a node it passed.
UxChartNode* walkChart(const UxChartNode& start, const ChartWalk& walk);

// The start node of chart: its first child with kNodeStart that is not a link; null when none.
UxChartNode* chartStartNode(const UxChartNode& chart);

}  // namespace yumetsu
