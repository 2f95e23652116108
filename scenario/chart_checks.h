#pragma once
// The error checks of one chart, which put warnings on the nodes they find: nodes that are not
// connected (isolation check), pair commands whose partner is not connected (pair check), and
// a chain of first connections that comes back on itself (loop walk).
//
// Each check can also report every finding to a sink, so that a caller sees all of them even
// where a later check's warning replaces an earlier one on the same node. The pair check costs
// what its walks pass, once per node and kind of walk: walks that meet a node another walk of
// the same kind already passed take that walk's result.

#include <functional>

#include "core/fc_string.h"

namespace yumetsu {

class ChartViewPort;
class UxChartNode;

enum class CheckFinding {
  NoInput,   // isolation check: nothing leads to the node
  NoOutput,  // isolation check: the node leads nowhere
  Isolated,  // isolation check: both
  Unpaired,  // pair check: the partner command is not connected
  Loop,      // loop walk: the chain of first connections comes back to the node
};

// Hears one finding: the node, what was found and the warning put on the node.
using FindingSink =
    std::function<void(UxChartNode& node, CheckFinding finding, const FCString& note)>;

// Isolation check of chart's scene and command nodes (link, start and invalid nodes are
// passed over): no incoming connection gives "どこからも繋がっていません", no outgoing one
// "どこにも繋がっていません" (not for scene moves, choice branches, title screens and nodes
// captioned "終了"), both "独立しています". Returns the number of nodes warned.
int isolationCheck(UxChartNode& chart, const FindingSink& sink = {});

// Pair check of chart's command nodes: a layout move that needs an end, a layout move end, a
// sound played or stopped on a channel, each without its partner, gets its warning. Returns
// the number of nodes warned.
int pairCheck(UxChartNode& chart, const FindingSink& sink = {});

// The error check: clears the warnings and pair marks of chart, runs the isolation check and
// the pair check, and redraws the view (which may be null). Returns the number of findings.
int errorCheck(UxChartNode& chart, ChartViewPort* view, const FindingSink& sink = {});

// Follows the first outgoing connections from node. The first node met a second time gets the
// warning "ノードの接続がループしています", cleared again by the next settling change of its
// connections, and is the result; null when the chain ends.
UxChartNode* loopWalk(UxChartNode& node, const FindingSink& sink = {});

}  // namespace yumetsu
