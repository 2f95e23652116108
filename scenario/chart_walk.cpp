/*
 * Matches command nodes against (code, value) entries and walks a chart one connection at a time:
 * walkChart steps with walkStep, asks its trail whether a node was met before, then tests the
 * wanted entries before the stopping ones.
 */
#include "scenario/chart_walk.h"

#include "core/integer_text.h"
#include "scenario/command_band.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

namespace {

// The clean-up flag bit of a fade-out that a value asks for; 0 when the value asks for none.
int32_t fadeOutBit(int32_t value) {
  switch (value) {
    case 51: return 0x1;    // music
    case 53: return 0x2;    // environment sound
    case 55: return 0x4;    // effect sound
    case 219: return 0x20;  // frame
    default: return 0;
  }
}

}  // namespace

int32_t firstParameterNumber(const UxChartNode& node) {
  if (!node.command) return 0;
  const std::string_view params = node.command->params.view();
  // With no comma, find gives npos and substr keeps the whole text as the one field.
  return readInteger32(params.substr(0, params.find(',')));
}

bool commandMatches(const UxChartNode& node, const WalkEntry& entry) {
  if (!node.command || node.has(kNodeLink) || !node.isCommand()) return false;
  const int32_t code = node.command->code;
  if (code != entry.code) return false;
  switch (code) {
    case CMD_FADEOUTEVENT: {
      const int32_t bit = fadeOutBit(entry.value);
      // A value outside the table gives bit 0, so every fade-out node matches.
      return bit == 0 || (firstParameterNumber(node) & bit) != 0;
    }
    case CMD_ENTERLAYOUT:
      if (entry.value == kWalkLayoutNeedingEnd) return isMoveWithEnd(code, node.command->id);
      if (entry.value == kWalkLayoutWithoutEnd) return !isMoveWithEnd(code, node.command->id);
      return true;
    case CMD_PLAYSOUND:
    case CMD_STOPSOUND: return firstParameterNumber(node) == entry.value;
    default: return true;
  }
}

bool commandMatchesAny(const UxChartNode& node, std::span<const WalkEntry> entries) {
  for (const WalkEntry& entry : entries)
    if (commandMatches(node, entry)) return true;
  return false;
}

UxChartNode* walkStep(const UxChartNode& node, WalkDirection direction) {
  return node.follow(direction == WalkDirection::Forward ? kLinkOutgoing : kLinkIncoming, true);
}

bool chainsJoinAt(const UxChartNode& node, WalkDirection direction) {
  // Forward, chains merge through incoming connections; backward, through outgoing ones.
  return (direction == WalkDirection::Forward ? node.iNode.count() : node.oNode.count()) > 1;
}

UxChartNode* walkChart(const UxChartNode& start, const ChartWalk& walk) {
  WalkTrail trail(start, walk.direction);
  for (UxChartNode* node = walkStep(start, walk.direction); node != nullptr;
       node = walkStep(*node, walk.direction)) {
    // Example with markPassed: A→B→A from A marks B, then meets A, the start, and gives null.
    if (trail.metBefore(*node)) return nullptr;  // a loop
    // Wanted is tested first, so a node in both lists is returned; the found node and a stopping
    // node never get the walk mark.
    if (commandMatchesAny(*node, walk.wanted)) return node;
    if (commandMatchesAny(*node, walk.stopping)) return nullptr;
    if (walk.markPassed) node->flags |= kFlagWalkMark;
  }
  return nullptr;
}

UxChartNode* chartStartNode(const UxChartNode& chart) {
  for (UxChartNode* child : chart.subList)
    if (child->has(kNodeStart) && !child->has(kNodeLink) && !child->isArrow()) return child;
  return nullptr;
}

}  // namespace yumetsu
