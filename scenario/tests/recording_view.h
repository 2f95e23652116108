#pragma once
// A chart view for tests: the headless view that also records what it was asked to show and
// answers the choice among linked nodes from a script.

#include <string>
#include <vector>

#include "core/encoding.h"
#include "scenario/chart_view_port.h"

namespace yumetsu {

class RecordingView : public ChartViewPort {
public:
  void repaint(UxChartNode& node) override { repainted.push_back(&node); }
  void redraw() override { ++redraws; }
  void showInfoAtNode(UxChartNode& node, const FCString& text) override {
    infoNode = &node;
    info = cp932ToUtf8(text.view()).text;
  }
  void showInfoCentred(const FCString& text) override { info = cp932ToUtf8(text.view()).text; }
  UxChartNode* chooseLinkedNode(const std::vector<UxChartNode*>& candidates) override {
    offered = candidates;
    return choice;
  }
  bool nodeListOpen() const override { return listOpen; }
  void showNodeList(const std::vector<UxChartNode*>& nodes) override {
    listed = nodes;
    ++listsShown;
  }
  void forgetNode(UxChartNode& node) override {
    forgotten.push_back(&node);
    ChartViewPort::forgetNode(node);
  }

  std::vector<UxChartNode*> repainted;
  int redraws = 0;
  UxChartNode* infoNode = nullptr;
  std::string info;               // UTF-8
  UxChartNode* choice = nullptr;  // the answer of chooseLinkedNode
  std::vector<UxChartNode*> offered;
  bool listOpen = false;
  std::vector<UxChartNode*> listed;
  int listsShown = 0;
  std::vector<UxChartNode*> forgotten;
};

}  // namespace yumetsu
