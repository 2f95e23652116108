#pragma once
// The node list window ("ノードの選択"): a filter box, a list with the columns "分類" and
// "ノード名", and OK/close. Callers fill it with nodes and the one to highlight; typing in
// the filter keeps the nodes whose caption begins with the filter text, letter case ignored;
// choosing a row shows that node in the chart view.

#include <functional>
#include <optional>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

class UxChartNode;

// "分類": "ROOT" for the node without parent, "SCENE" for a scene, otherwise its parent's
// caption.
FCString nodeListKind(const UxChartNode& node);

// True when caption begins with prefix, ASCII letters compared without regard to case and
// double-byte characters byte for byte. An empty prefix matches every caption.
bool captionStartsWith(const FCString& caption, const FCString& prefix);

struct NodeListRow {
  UxChartNode* node = nullptr;
  FCString kind;         // "分類"
  FCString caption;      // "ノード名"
  bool current = false;  // drawn on the background 0xA0F0F0 (0x00BBGGRR)
};

class NodeListForm {
public:
  static constexpr int32_t kCurrentRowColour = 0xA0F0F0;
  static constexpr int kKindColumnWidth = 80;

  NodeListForm();

  // The window title: "ノードの選択" until show() is given another.
  const FCString& title() const { return title_; }
  // The two column titles.
  static std::vector<FCString> columns();

  // Lists nodes (which become the window's contents) with current highlighted; a non-empty
  // title becomes the window's title. The filter box keeps its text and applies to the list.
  void show(const FCString& title, std::vector<UxChartNode*> nodes, UxChartNode* current);
  // The filter box changed: the contents are listed again, keeping the matching nodes.
  void setFilter(const FCString& text);
  const FCString& filter() const { return filter_; }
  // A node that was deleted leaves the contents, the rows and the highlight.
  void forget(const UxChartNode* node);

  const std::vector<NodeListRow>& rows() const { return rows_; }
  UxChartNode* current() const { return current_; }

  // Choosing a row (click, keyboard, or OK with the row selected) shows its node through
  // showNode; a row outside the list does nothing.
  void choose(size_t row);
  std::function<void(UxChartNode* node)> showNode;

private:
  void relist();

  FCString title_;
  FCString filter_;
  std::vector<UxChartNode*> contents_;
  UxChartNode* current_ = nullptr;
  std::vector<NodeListRow> rows_;
};

}  // namespace yumetsu
