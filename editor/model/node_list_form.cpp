/*
 * Holds the node list window's state: the contents given by show, the filter text and the
 * highlighted node. Every change rebuilds the rows from the contents through the caption-prefix
 * filter. Rows and contents hold raw node pointers, so a deleted node must go through forget
 * before the rows are used again.
 */
#include "editor/model/node_list_form.h"

#include <algorithm>

#include "core/cp932_walk.h"
#include "scenario/ux_chart_node.h"
#include "shell_texts.h"

namespace yumetsu {

namespace {

// Only A to Z are folded; every other byte, including double-byte halves, is left as it is.
unsigned char lowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

}  // namespace

FCString nodeListKind(const UxChartNode& node) {
  // The parent test comes first, so a node without a parent is labelled root even if it is a
  // scene.
  if (node.parent == nullptr) return FCString(shell_texts::kNodeListRoot);
  if (node.isScene()) return FCString(shell_texts::kNodeListScene);
  return node.parent->caption;
}

bool captionStartsWith(const FCString& caption, const FCString& prefix) {
  const std::string_view text = caption.view();
  const std::string_view start = prefix.view();
  if (start.size() > text.size()) return false;
  for (size_t i = 0; i < start.size(); ++i) {
    const auto a = static_cast<unsigned char>(text[i]);
    const auto b = static_cast<unsigned char>(start[i]);
    // A lead byte that is the prefix's last byte falls to the single-byte branch; because lead
    // bytes lie outside A to Z, that comparison is exact too.
    if (isCp932LeadByte(b) && i + 1 < start.size()) {
      // A double-byte character: both bytes as they are (its trail may look like a letter).
      if (a != b || text[i + 1] != start[i + 1]) return false;
      ++i;
    } else if (lowerAscii(a) != lowerAscii(b)) {
      return false;
    }
  }
  return true;
}

NodeListForm::NodeListForm() : title_(shell_texts::kNodeListTitle) {}

std::vector<FCString> NodeListForm::columns() {
  return {FCString(shell_texts::kNodeListKindColumn), FCString(shell_texts::kNodeListNameColumn)};
}

void NodeListForm::show(const FCString& title, std::vector<UxChartNode*> nodes,
                        UxChartNode* current) {
  if (!title.empty()) title_ = title;
  contents_ = std::move(nodes);
  current_ = current;
  relist();
}

void NodeListForm::setFilter(const FCString& text) {
  filter_ = text;
  relist();
}

void NodeListForm::forget(const UxChartNode* node) {
  // Every occurrence of the node is removed, not only the first.
  contents_.erase(std::remove(contents_.begin(), contents_.end(), node), contents_.end());
  if (current_ == node) current_ = nullptr;
  relist();
}

void NodeListForm::choose(size_t row) {
  // Nothing happens when showNode has not been set.
  if (row < rows_.size() && showNode) showNode(rows_[row].node);
}

void NodeListForm::relist() {
  rows_.clear();
  // Highlighting is decided here by pointer comparison, so the current node is marked only if it
  // passes the filter.
  for (UxChartNode* node : contents_)
    if (captionStartsWith(node->caption, filter_))
      rows_.push_back(NodeListRow{node, nodeListKind(*node), node->caption, node == current_});
}

}  // namespace yumetsu
