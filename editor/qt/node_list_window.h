#pragma once
// The node list window: modeless, over the main window. A filter box under "ノード名", the
// NodeListForm's rows in a list with the columns "分類" and "ノード名" and grid lines (the
// current node's row on its highlight colour), and the buttons 閉じる, OK and 編集 (always
// disabled). Typing in the filter lists the form's rows again; selecting a row (click or
// keyboard), or OK with a row selected, shows its node in the chart view (showNode) and
// signals nodeShown. Closing hides the window and forgets its nodes and current node.

#include <QDialog>

#include "editor/model/node_list_form.h"

class QLineEdit;
class QTreeWidget;

namespace yumetsu {

class ChartNavigation;

class NodeListWindow : public QDialog {
  Q_OBJECT

public:
  // navigation shows the chosen nodes and must outlive the window.
  explicit NodeListWindow(ChartNavigation& navigation, QWidget* parent = nullptr);

  NodeListForm& form() { return form_; }

  // Shows the window, restored when minimised, without taking it off the main window.
  void open();
  // Lists nodes with current highlighted; a non-empty title becomes the window's title.
  void showNodes(const FCString& title, std::vector<UxChartNode*> nodes, UxChartNode* current);
  // A node that is deleted leaves the list.
  void forget(const UxChartNode* node);

  QLineEdit* filterBox() const { return filter_; }
  QTreeWidget* list() const { return list_; }

  void done(int result) override;

Q_SIGNALS:
  // A chosen node was shown: the chart view has something to repaint.
  void nodeShown();

private:
  void fill();

  NodeListForm form_;
  QLineEdit* filter_ = nullptr;
  QTreeWidget* list_ = nullptr;
};

}  // namespace yumetsu
