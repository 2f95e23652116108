#pragma once
// ChartViewPort: what the chart checks and editing operations need from the chart view that
// shows one chart at a time: which chart is shown, the current node and the selection, the
// repaints, the information box, the choice among linked nodes and the node list window.
//
// The base class is a headless view: it keeps the shown chart, the current node and the
// selection, draws nothing and chooses nothing. The editor's view overrides what it shows;
// the command line and the tests use the base (or a recording subclass) as it is.

#include <cstdint>
#include <vector>

#include "core/fc_point.h"
#include "core/fc_rect.h"
#include "core/fc_string.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

class ChartViewPort {
public:
  virtual ~ChartViewPort() = default;

  // --- state ----------------------------------------------------------------------------------
  // The node whose chart is shown (the root or a scene), or null.
  virtual UxChartNode* shownChart() const { return shownChart_; }
  // Shows the chart of node (null clears the view): the current node and the selection go.
  virtual void showChart(UxChartNode* chart) {
    shownChart_ = chart;
    currentNode_ = nullptr;
    selection_.clear();
  }
  virtual UxChartNode* currentNode() const { return currentNode_; }
  virtual void setCurrentNode(UxChartNode* node) { currentNode_ = node; }
  // The selected nodes of the shown chart, in the order they were selected. Each also carries
  // kNodeSelected in its kind.
  virtual std::vector<UxChartNode*>& selection() { return selection_; }
  // Selects node (adds it to the selection and sets its selected bit).
  virtual void select(UxChartNode& node) {
    if (!node.has(kNodeSelected)) {
      node.kind |= kNodeSelected;
      selection_.push_back(&node);
    }
  }
  // Every selected node loses its selected bit; the selection is emptied.
  virtual void clearSelection() {
    for (UxChartNode* node : selection_) node->kind &= ~kNodeSelected;
    selection_.clear();
  }
  // node is about to be deleted: the view lets go of it (current node, selection, lists).
  virtual void forgetNode(UxChartNode& node) {
    if (currentNode_ == &node) currentNode_ = nullptr;
    std::erase(selection_, &node);
  }

  // --- drawing --------------------------------------------------------------------------------
  virtual void repaint(UxChartNode& node) {}
  virtual void redraw() {}
  // Moves node so that its top-left corner is (left, top), through the view's placement rules.
  virtual void placeNode(UxChartNode& node, int32_t left, int32_t top) {
    node.moveBy(left - node.rect.left, top - node.rect.top);
  }
  // The point where a node created at point is placed (the placement grid).
  virtual FCPoint snap(FCPoint point) { return point; }
  // A node was added at area: the chart's extent grows to contain it.
  virtual void extendChart(const FCRect& area) {}

  // --- boxes and choices ----------------------------------------------------------------------
  // Shows text in the information box next to node.
  virtual void showInfoAtNode(UxChartNode& node, const FCString& text) {}
  // Shows text in the information box in the middle of the view.
  virtual void showInfoCentred(const FCString& text) {}
  // The user picks one of candidates (nodes linked to a node); null when none was picked.
  virtual UxChartNode* chooseLinkedNode(const std::vector<UxChartNode*>& candidates) {
    return nullptr;
  }
  // The node list window: whether it is open, and showing a list of nodes in it (an empty
  // list empties it).
  virtual bool nodeListOpen() const { return false; }
  virtual void showNodeList(const std::vector<UxChartNode*>& nodes) {}

private:
  UxChartNode* shownChart_ = nullptr;
  UxChartNode* currentNode_ = nullptr;
  std::vector<UxChartNode*> selection_;
};

}  // namespace yumetsu
