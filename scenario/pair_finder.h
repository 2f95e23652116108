#pragma once

namespace yumetsu {

// The pair finder: the partner of a pair command (music played and stopped, a layout move and
// its end, a sound played and stopped on a channel), found by walking the command's chart,
// marked on both nodes; and the effect range, the nodes between the two, shown in the view.

class ChartViewPort;
class UxChartNode;

struct PairSearch {
  bool applies = false;            // the node is a valid, non-link pair command
  UxChartNode* partner = nullptr;  // its partner, or null when none is connected
};

// Finds node's partner. Nothing happens for invalid or link nodes and for commands that have
// no partner. Otherwise the pair marks (and, withRange, the walk marks) of the chart are
// cleared first, and withRange the nodes the walk passes get the walk mark. With mark: a
// partner found and node lose their warning and get the pair mark (and the walk mark
// withRange); without a partner node gets the warning "ペアになるコマンドが繋がっていません".
// view (may be null) is redrawn withRange, else the nodes concerned are repainted.
PairSearch findPair(UxChartNode& node, bool mark, bool withRange, ChartViewPort* view);

// The effect range of node: findPair with mark and range, then the information box at node
// tells whether the range ends at a partner or at the cause of an error.
PairSearch showEffectRange(UxChartNode& node, ChartViewPort& view);

}  // namespace yumetsu
