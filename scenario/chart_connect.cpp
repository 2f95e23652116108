/*
 * Edits the connections between chart nodes: joining two nodes, inserting one node before another,
 * removing links by mask, and the rows of the link-choice dialog and how they are applied. A
 * change that alters links marks the project modified. After a join, connectNodes may also run the
 * error check over the parent chart when an option bit asks for it. chooseLinksToRemove builds
 * rows, lets the dialog edit them, and removes only the rows that still match a connection the
 * node has.
 */
#include "scenario/chart_connect.h"

#include "editing_texts.h"
#include "scenario/chart_checks.h"
#include "scenario/chart_edit_context.h"
#include "scenario/chart_view_port.h"
#include "scenario/loomer_project.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

namespace {

// from → to without the checks.
bool join(UxChartNode& from, UxChartNode& to) {
  // An existing connection is not made twice; false then means nothing changed, so the caller
  // marks nothing modified.
  if (from.isConnectedTo(&to)) return false;
  return from.connect(&to);
}

}  // namespace

bool connectNodes(ChartEditContext& context, UxChartNode& from, UxChartNode* to) {
  if (to == nullptr || !join(from, *to)) return false;
  context.markModified();
  // The check covers the chart that holds from; a node without a parent is not checked.
  if ((context.optionBits() & kOptionCheckOnConnect) && from.parent != nullptr)
    errorCheck(*from.parent, &context.view());
  return true;
}

bool insertBefore(ChartEditContext& context, UxChartNode& node, UxChartNode& added) {
  // Putting a node in front of itself would make it lead to itself.
  if (node.has(kNodeStart) || &node == &added) return false;
  std::vector<UxChartNode*> leading;
  // The sources are gathered before unlink, because unlink empties node's incoming list.
  node.collectLinked(kLinkIncoming, leading);
  node.unlink(kLinkIncoming);
  for (UxChartNode* source : leading)
    if (source != &added) join(*source, added);
  join(added, node);
  context.markModified();
  return true;
}

void unlinkNode(ChartEditContext& context, UxChartNode& node, int mask) {
  // Read before unlink empties the lists; the project is marked modified only when something was
  // connected.
  const bool had = ((mask & kLinkIncoming) && !node.iNode.empty()) ||
                   ((mask & kLinkOutgoing) && !node.oNode.empty());
  node.unlink(mask);
  if (had) context.markModified();
  context.view().repaint(node);
}

std::vector<LinkChoiceRow> linkChoiceRows(const UxChartNode& node) {
  std::vector<LinkChoiceRow> rows;
  auto add = [&](UxChartNode* connection, bool incoming) {
    UxChartNode* end = connection;
    // For an arrow, the far end is the arrow's own first node in that direction; otherwise the
    // connection is itself the far node.
    if (connection->isArrow())
      end = incoming ? connection->iNode.first() : connection->oNode.first();
    rows.push_back(
        {connection, incoming,
         FCString(incoming ? editing_texts::kLinkIncoming : editing_texts::kLinkOutgoing),
         end != nullptr ? end->caption : FCString(), false});
  };
  for (UxChartNode* connection : node.iNode) add(connection, true);
  for (UxChartNode* connection : node.oNode) add(connection, false);
  return rows;
}

bool chooseLinksToRemove(ChartEditContext& context, UxChartNode& node, int mask,
                         LinkChoiceDialog& dialog) {
  std::vector<LinkChoiceRow> rows = linkChoiceRows(node);
  bool showIncoming = (mask & kLinkIncoming) != 0;
  bool showOutgoing = (mask & kLinkOutgoing) != 0;
  if (!dialog.run(rows, showIncoming, showOutgoing)) return false;
  bool removed = false;
  for (const LinkChoiceRow& row : rows) {
    // The user may change the two boxes in the dialog, so a checked row counts only if its
    // direction is still listed.
    if (!row.checked || !(row.incoming ? showIncoming : showOutgoing)) continue;
    // Only a connection the node still has: the dialog's rows are not trusted further.
    if (!(row.incoming ? node.iNode : node.oNode).contains(row.arrow)) continue;
    // An arrow with a parent is deleted as a child node; any other entry is taken out of both of
    // node's lists.
    if (row.arrow->isArrow() && row.arrow->parent != nullptr) {
      row.arrow->parent->deleteChild(row.arrow);
    } else {
      node.iNode.remove(row.arrow);
      node.oNode.remove(row.arrow);
    }
    removed = true;
  }
  if (removed) {
    node.clearSettledWarning();
    context.markModified();
  }
  context.view().redraw();
  return true;
}

}  // namespace yumetsu
