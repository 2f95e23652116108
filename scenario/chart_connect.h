#pragma once
// Connecting and disconnecting nodes of a chart: connect, insert a node in front of another,
// unlink, and the link-choice dialog ("リンクの解除") that removes chosen connections.

#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

class ChartEditContext;
class UxChartNode;

// Connects from to to. Nothing when to is null or from already leads to it; otherwise from's
// outgoing connections go first unless it has MULTI-LINK. When the project's option asks for
// it, the chart is then checked for errors (warnings and pair marks cleared, isolation and
// pair checks). True when a connection was made.
bool connectNodes(ChartEditContext& context, UxChartNode& from, UxChartNode* to);

// Puts added in front of node: the nodes that lead to node lead to added instead, and added
// leads to node. Nothing for a start node. True when added was inserted.
bool insertBefore(ChartEditContext& context, UxChartNode& node, UxChartNode& added);

// Removes node's incoming (mask 2) and/or outgoing (mask 1) connections and repaints.
void unlinkNode(ChartEditContext& context, UxChartNode& node, int mask);

// One row of the link-choice dialog: a connection, its direction ("IN→" or "→OUT") and the
// caption of the node at its far end.
struct LinkChoiceRow {
  UxChartNode* arrow = nullptr;
  bool incoming = false;
  FCString direction;
  FCString name;
  bool checked = false;
};

class LinkChoiceDialog {
public:
  virtual ~LinkChoiceDialog() = default;
  // Shows rows (every connection of the node) with check boxes; showIncoming / showOutgoing
  // are the two boxes that choose which rows are listed. True on OK, with the checks and the
  // two boxes as the user left them.
  virtual bool run(std::vector<LinkChoiceRow>& rows, bool& showIncoming, bool& showOutgoing) = 0;
};

// The rows of node's connections, incoming first.
std::vector<LinkChoiceRow> linkChoiceRows(const UxChartNode& node);

// The link-choice dialog for node, listing at first the directions of mask. On OK every
// checked row of a listed direction is removed. True on OK.
bool chooseLinksToRemove(ChartEditContext& context, UxChartNode& node, int mask,
                         LinkChoiceDialog& dialog);

}  // namespace yumetsu
