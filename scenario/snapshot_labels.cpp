/*
 * Builds undo snapshot labels by appending fixed texts from editing_texts to a caption, a count or
 * a numbering word.
 */
#include "scenario/snapshot_labels.h"

#include "editing_texts.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

FCString deleteLabel(const UxChartNode* node, int count) {
  FCString label;
  // A single node is labelled by its caption. With null, count is used instead; for example, 3
  // gives "3" followed by the nodes-deleted text.
  if (node != nullptr)
    label.append(node->caption).append(editing_texts::kLabelDeleted);
  else
    label.appendNumber(count).append(editing_texts::kLabelNodesDeleted);
  return label;
}

FCString unlinkLabel() { return FCString(editing_texts::kLabelUnlinked); }

FCString numberingLabel(bool fromScratch, NumberingScope scope) {
  FCString label(fromScratch ? editing_texts::kLabelRenumber : editing_texts::kLabelAddNumbering);
  switch (scope) {
    case NumberingScope::Whole: return label.append(editing_texts::kScopeWhole);
    case NumberingScope::Message: return label.append(editing_texts::kScopeMessage);
    case NumberingScope::Group: return label.append(editing_texts::kScopeGroup);
  }
  // This is reached only for a scope value outside the enum; the label then has no scope suffix.
  return label;
}

}  // namespace yumetsu
